#include "cli/cliSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <cstdio>

#include "cli/verbs.h"
#include "formats/nativePath.h"
#include "model/myAnim.h"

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

QCommandLineOption PositionOption()
{
    return QCommandLineOption(QStringLiteral("position"),
                              QStringLiteral("The program position, 0 to %1.").arg(kPositionCount - 1),
                              QStringLiteral("N"));
}

int ReadPositionOption(const QCommandLineParser& parser, const QCommandLineOption& option, int& position)
{
    if (!parser.isSet(option))
        return UsageError(parser, QStringLiteral("missing --position N"));
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,2}$"));
    const QString text = parser.value(option);
    position = pattern.match(text).hasMatch() ? text.toInt() : -1;
    if (position < 0 || position >= kPositionCount) {
        position = -1;
        return UsageError(
            parser, QStringLiteral("--position %1: expected 0 to %2").arg(text).arg(kPositionCount - 1));
    }
    return -1;
}

int OpenPositionFrames(const QString& fileName, int position, DisplayFileContent& opened)
{
    opened = OpenDisplayFile(NativePath(fileName));
    if (!opened.project)
        return Fail(QString::fromStdString(opened.error));
    if (opened.project->positions[static_cast<size_t>(position)].frames.empty())
        return Fail(QStringLiteral("%1:position %2 has no frames")
                        .arg(fileName)
                        .arg(position, 2, 10, QLatin1Char('0')));
    return -1;
}

int Fail(const QString& message)
{
    PrintErr(QStringLiteral("lumivane-cli: %1\n").arg(message));
    return kExitFailure;
}

namespace {

// The verb's own name, "lumivane-cli build", as main hands it to the verb.
QString verbName;

// QCommandLineParser's help begins with "Usage: " and the program's path; the
// verb's help shows the verb's name there: "Usage: lumivane-cli build
// [options] PROJECT.json".
QString VerbHelpText(const QCommandLineParser& parser)
{
    QString text = parser.helpText();
    const QString usage = QStringLiteral("Usage: ");
    const QString program = usage + QCoreApplication::arguments().value(0);
    if (!verbName.isEmpty() && text.startsWith(program))
        text.replace(0, program.size(), usage + verbName);
    return text;
}

// The first option given with an empty value ("--port ''", "-o ''"), which
// is never meant: an empty port or file name.
QString EmptyValueOption(const QCommandLineParser& parser)
{
    for (const QString& name : parser.optionNames()) {
        if (parser.values(name).contains(QString()))
            return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    }
    return {};
}

}  // namespace

int UsageError(const QCommandLineParser& parser, const QString& message)
{
    PrintErr(QStringLiteral("lumivane-cli: %1\n\n").arg(message));
    PrintErr(VerbHelpText(parser));
    return kExitUsage;
}

int ParseVerb(QCommandLineParser& parser, const QStringList& args, int positionalCount)
{
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    parser.addOption(help);
    verbName = args.value(0);
    if (!parser.parse(args))
        return UsageError(parser, parser.errorText());
    if (parser.isSet(help)) {
        PrintOut(VerbHelpText(parser));
        return kExitOk;
    }
    if (const QString option = EmptyValueOption(parser); !option.isEmpty())
        return UsageError(parser, QStringLiteral("%1 wants a value, not an empty text").arg(option));
    const qsizetype given = parser.positionalArguments().size();
    if (positionalCount >= 0 && given != positionalCount) {
        return UsageError(parser, given < positionalCount
                                      ? QStringLiteral("missing argument")
                                      : QStringLiteral("unexpected argument: %1")
                                            .arg(parser.positionalArguments().at(positionalCount)));
    }
    return -1;
}

int ParsePosition(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,2}$"));
    if (!pattern.match(text).hasMatch())
        return -1;
    const int position = text.toInt();
    return position < kPositionCount ? position : -1;
}

int ParsePositionVerb(QCommandLineParser& parser, const QStringList& args, const QCommandLineOption& option,
                      const QCommandLineOption& output, int& position)
{
    if (const int code = ParseVerb(parser, args, 1); code >= 0)
        return code;
    if (!parser.isSet(option))
        return UsageError(parser, QStringLiteral("missing --position N"));
    position = ParsePosition(parser.value(option));
    if (position < 0) {
        return UsageError(parser, QStringLiteral("--position %1: expected 0 to %2")
                                      .arg(parser.value(option))
                                      .arg(kPositionCount - 1));
    }
    if (!parser.isSet(output))
        return UsageError(parser, QStringLiteral("missing -o %1").arg(output.valueName()));
    return -1;
}

bool ParseNumber(const QString& text, int minimum, int maximum, int& value)
{
    bool ok = false;
    const int parsed = text.toInt(&ok);
    if (!ok || parsed < minimum || parsed > maximum)
        return false;
    value = parsed;
    return true;
}

QString FromBytes(const std::string& bytes)
{
    return FromPathBytes(bytes);
}

}  // namespace lumivane::cli
