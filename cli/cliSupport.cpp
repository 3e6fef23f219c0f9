/*
 * Gives the command line's verbs their shared steps: checking arguments, reading input, printing
 * text and reporting errors. A step that can end the verb returns -1 to go on, or the exit code to
 * return at once, with the message already printed. ParseVerb comes first: it parses the arguments
 * and stores the verb's name, which the help text and later usage errors read from a variable
 * shared by the whole file. Position, format and number texts are checked here too, so a bad value
 * is refused before it is used.
 */
#include "cli/cliSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <cstdio>

#include "cli/verbs.h"
#include "formats/nativePath.h"
#include "model/myAnim.h"
#include "model/signFormats.h"
#include "text/oneByteText.h"

namespace lumivane::cli {

// Written by byte count and flushed at once, so that the text is out before anything printed to
// standard error after it.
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

// On failure, error holds the file's name and the reason. A file over the limit leaves bytes
// empty, but a read error can leave the part read so far, so use bytes only after true.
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
        // The shift by 20 turns bytes into MiB: 1,048,576 bytes would show as 1.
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

// A missing option leaves position as it was; a bad value sets it to -1. In both cases the usage
// exit code comes back, and -1 as the return value means position is good.
int ReadPositionOption(const QCommandLineParser& parser, const QCommandLineOption& option, int& position)
{
    if (!parser.isSet(option))
        return UsageError(parser, QStringLiteral("missing --position N"));
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,2}$"));
    const QString text = parser.value(option);
    // The pattern lets only one or two digits through to toInt, so "+5" and "007" are refused
    // although toInt would read them; "07" gives 7.
    position = pattern.match(text).hasMatch() ? text.toInt() : -1;
    if (position < 0 || position >= kPositionCount) {
        position = -1;
        return UsageError(
            parser, QStringLiteral("--position %1: expected 0 to %2").arg(text).arg(kPositionCount - 1));
    }
    return -1;
}

// The position must already be checked, as it indexes the positions directly. On success the
// project stays in opened for the caller, and the position has at least one frame.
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

// Returns the exit code so that a caller can report and leave in one statement.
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
    // Only a help text that begins with exactly this program path is changed; any other stays as
    // the parser made it.
    if (!verbName.isEmpty() && text.startsWith(program))
        text.replace(0, program.size(), usage + verbName);
    return text;
}

// The first option given with an empty value ("--port ''", "-o ''"), which
// is never meant: an empty port or file name.
QString EmptyValueOption(const QCommandLineParser& parser)
{
    for (const QString& name : parser.optionNames()) {
        // An option that takes no value has an empty list here, not an empty text, so plain
        // switches are never reported.
        if (parser.values(name).contains(QString()))
            return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    }
    return {};
}

// The first option given more than once ("--effect pages --effect blink"),
// with what it was given, unless it may be: of two values one would be
// dropped without a word.
QString RepeatedOption(const QCommandLineParser& parser, const QStringList& repeatable)
{
    const QStringList names = parser.optionNames();
    for (const QString& name : names) {
        // Names are compared as typed, so an option with a short and a long spelling needs both in
        // the list.
        if (repeatable.contains(name))
            continue;
        const QStringList values = parser.values(name);
        // Options with values are counted by their values, and switches, which have none, by how
        // often their name was given. "--effect pages --effect blink" gives two values and the
        // message "--effect is given twice (pages, blink)".
        if (values.size() > 1 || (values.isEmpty() && names.count(name) > 1)) {
            const QString option = (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
            const QString given = QStringLiteral("%1 is given twice").arg(option);
            return values.isEmpty() ? given
                                    : QStringLiteral("%1 (%2)").arg(given, values.join(QStringLiteral(", ")));
        }
    }
    return {};
}

}  // namespace

int UsageError(const QCommandLineParser& parser, const QString& message)
{
    // The reason and the usage line; the whole help is a --help away.
    const QString help = VerbHelpText(parser);
    // All three texts go in with one arg call, so a "%2" in something the user typed is printed as
    // it stands and not filled in.
    PrintErr(QStringLiteral("lumivane-cli: %1\n%2\n\"%3 --help\" lists the options.\n")
                 .arg(message, help.left(help.indexOf(QLatin1Char('\n'))), verbName));
    return kExitUsage;
}

// The caller adds its own options first, but not help, which is added here. args begins with the
// verb's name, which the parser skips as it would a program name. A negative positionalCount turns
// off the check on the number of arguments. Test the result with >= 0: help that was asked for
// ends the verb with kExitOk, while -1 means carry on.
int ParseVerb(QCommandLineParser& parser, const QStringList& args, int positionalCount,
              const QStringList& repeatable)
{
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    parser.addOption(help);
    verbName = args.value(0);
    // Stored before parsing, the verb's name is ready for the usage error that a failed parse
    // prints.
    if (!parser.parse(args))
        return UsageError(parser, parser.errorText());
    // Help comes before the checks below, so "--help" works even when the required arguments are
    // left out.
    if (parser.isSet(help)) {
        PrintOut(VerbHelpText(parser));
        return kExitOk;
    }
    if (const QString option = EmptyValueOption(parser); !option.isEmpty())
        return UsageError(parser, QStringLiteral("%1 wants a value, not an empty text").arg(option));
    if (const QString repeated = RepeatedOption(parser, repeatable); !repeated.isEmpty())
        return UsageError(parser, repeated + QStringLiteral(": give it once"));
    const qsizetype given = parser.positionalArguments().size();
    // For too many arguments the first one beyond the count is named: with a count of 1 and "a b",
    // that is "b".
    if (positionalCount >= 0 && given != positionalCount) {
        return UsageError(parser, given < positionalCount
                                      ? QStringLiteral("missing argument")
                                      : QStringLiteral("unexpected argument: %1")
                                            .arg(parser.positionalArguments().at(positionalCount)));
    }
    return -1;
}

// Gives -1 for anything but one or two digits below kPositionCount; signs, spaces and longer
// numbers fail the pattern before toInt sees them.
int ParsePosition(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,2}$"));
    if (!pattern.match(text).hasMatch())
        return -1;
    const int position = text.toInt();
    return position < kPositionCount ? position : -1;
}

// For verbs with one file argument, a position and an output. Both options must have been added to
// the parser by the caller. The output is only checked for being there; the caller reads its
// value, which ParseVerb has already refused if empty.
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

// Both limits are included. A text that is no number, or too large for an int, fails like one out
// of range, and value then keeps what it had, so a caller can put a default there first.
bool ParseNumber(const QString& text, int minimum, int maximum, int& value)
{
    bool ok = false;
    const int parsed = text.toInt(&ok);
    if (!ok || parsed < minimum || parsed > maximum)
        return false;
    value = parsed;
    return true;
}

QString QuotedText(const std::string& bytes)
{
    QString text(QLatin1Char('"'));
    for (const char byte : bytes) {
        const auto code = static_cast<uint8_t>(byte);
        const char32_t ch = OneByteChar(code);
        // Low control codes are tested on the byte, the range 0x7F to 0x9F on the character it
        // maps to, so a high byte that maps to a character outside that range is shown as that
        // character. A line feed becomes \x0a.
        if (code < 0x20 || (ch >= 0x7F && ch <= 0x9F)) {
            text += QStringLiteral("\\x%1").arg(code, 2, 16, QLatin1Char('0'));
            continue;
        }
        // Escaping the backslash as well keeps a typed \x0a, shown as \\x0a, apart from an escaped
        // line feed.
        if (byte == '"' || byte == '\\')
            text += QLatin1Char('\\');
        text += QString::fromUcs4(&ch, 1);
    }
    return text + QLatin1Char('"');
}

QString FromBytes(const std::string& bytes)
{
    return FromPathBytes(bytes);
}

// Takes "72x10" and "72 x 10" alike, then asks IsSignFormat whether such a sign exists. Width and
// height are written only on success.
bool ParseFormat(const QString& text, int& width, int& height)
{
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,3}) ?x ?([0-9]{1,3})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    if (!IsSignFormat(match.captured(1).toInt(), match.captured(2).toInt()))
        return false;
    width = match.captured(1).toInt();
    height = match.captured(2).toInt();
    return true;
}

// Each name is written in a form that ParseFormat reads back.
QString FormatList()
{
    QStringList names;
    for (const TSignFormat& format : kSignFormats)
        names << QStringLiteral("%1x%2").arg(format.width).arg(format.height);
    return names.join(QStringLiteral(", "));
}

}  // namespace lumivane::cli
