#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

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

// Writes a file, making its folder first; its path, for the arguments.
QString WriteTestFile(const QString& path, const QByteArray& bytes);

// Bytes as the QByteArray a file or a program's output is compared with.
inline QByteArray Bytes(const std::vector<uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

}  // namespace lumivane::testing
