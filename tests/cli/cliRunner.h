#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace lumivane::testing {

struct CliResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The built lumivane-cli ($LUMIVANE_BUILD_DIR/lumivane-cli).
QString CliPath();

// Runs lumivane-cli with the arguments and waits for it (at most a minute).
CliResult RunCli(const QStringList& args,
                 const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

}  // namespace lumivane::testing
