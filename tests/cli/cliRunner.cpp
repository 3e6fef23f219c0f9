/*
 * Runs lumivane-cli as a separate process for the tests and collects its exit code and both
 * outputs, and writes input files for it.
 */
#include "cliRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace lumivane::testing {

QString CliPath()
{
    return qEnvironmentVariable("LUMIVANE_BUILD_DIR") + QStringLiteral("/lumivane-cli");
}

CliResult RunCli(const QStringList& args, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(CliPath(), args);
    CliResult result;
    // A program that does not start leaves exitCode at -1, with Qt's reason in err.
    if (!process.waitForStarted(10000)) {
        result.err = process.errorString().toUtf8();
        return result;
    }
    // Ends the program's standard input, so a read from it meets the end instead of waiting.
    process.closeWriteChannel();
    process.waitForFinished(60000);
    // After a crash the exit code means nothing, so -1 stands for it.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

QString WriteTestFile(const QString& path, const QByteArray& bytes)
{
    // Opening a file for writing does not create missing folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

}  // namespace lumivane::testing
