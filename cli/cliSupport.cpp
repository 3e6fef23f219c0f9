#include "cli/cliSupport.h"

#include <QFile>
#include <cstdio>

#include "cli/verbs.h"

namespace lumivane::cli {

void PrintOut(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

void PrintErr(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

bool ReadInputFile(const QString& fileName, const QString& what, QByteArray& bytes, QString& error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1:%2").arg(fileName, file.errorString());
        return false;
    }
    // One byte more than allowed tells a file that is too large without
    // trusting size(), which is 0 for pipes and devices.
    bytes = file.read(kMaxInputBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("%1:%2").arg(fileName, file.errorString());
        return false;
    }
    if (bytes.size() > kMaxInputBytes) {
        bytes.clear();
        error = QStringLiteral("%1:too large for %2 (more than %3 MiB)")
                    .arg(fileName, what)
                    .arg(kMaxInputBytes >> 20);
        return false;
    }
    return true;
}

int Fail(const QString& message)
{
    PrintErr(QStringLiteral("lumivane-cli: %1\n").arg(message));
    return kExitFailure;
}

int UsageError(const QCommandLineParser& parser, const QString& message)
{
    PrintErr(QStringLiteral("lumivane-cli: %1\n\n").arg(message));
    PrintErr(parser.helpText());
    return kExitUsage;
}

int ParseVerb(QCommandLineParser& parser, const QStringList& args, int positionalCount)
{
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    parser.addOption(help);
    if (!parser.parse(args))
        return UsageError(parser, parser.errorText());
    if (parser.isSet(help)) {
        PrintOut(parser.helpText());
        return kExitOk;
    }
    const qsizetype given = parser.positionalArguments().size();
    if (positionalCount >= 0 && given != positionalCount) {
        return UsageError(parser, given < positionalCount
                                      ? QStringLiteral("missing argument")
                                      : QStringLiteral("unexpected argument: %1")
                                            .arg(parser.positionalArguments().at(positionalCount)));
    }
    return -1;
}

}  // namespace lumivane::cli
