// info, dump and build: display files and JSON projects.
#include <QJsonDocument>

#include "cli/cliSupport.h"
#include "cli/textScreens.h"
#include "cli/verbs.h"
#include "formats/nativePath.h"
#include "formats/projectJson.h"
#include "model/displayFile.h"
#include "model/memoryUse.h"

namespace lumivane::cli {

namespace {

// Opens a display file; prints the reason and gives nothing when it cannot.
std::optional<DisplayFileContent> OpenOrSay(const QString& fileName)
{
    DisplayFileContent opened = OpenDisplayFile(NativePath(fileName));
    // The message is printed here and Fail's result dropped, so a caller that gets nothing returns
    // kExitFailure without printing again.
    if (!opened.project) {
        Fail(QString::fromStdString(opened.error));
        return std::nullopt;
    }
    return opened;
}

// Why a project does not compile, with the numbers: the bytes it needs
// and how many that is over, or its screens against the 256.
QString DoesNotFit(const TmyProject& project)
{
    // Measures the project anew, because the compiling reports a misfit by a negative offset
    // alone.
    return QString::fromStdString(DoesNotFitText(MeasureMemory(project)));
}

}  // namespace

int RunInfo(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows what a display file holds."));
    parser.addPositionalArgument(QStringLiteral("FILE.gdf"), QStringLiteral("The display file."));
    if (const int code = ParseVerb(parser, args, 1); code >= 0)
        return code;
    const QString fileName = parser.positionalArguments().at(0);
    const std::optional<DisplayFileContent> opened = OpenOrSay(fileName);
    if (!opened)
        return kExitFailure;
    // Refers into opened, which has to outlive it.
    const TmyProject& project = *opened->project;

    QString text;
    text += QStringLiteral("file: %1\n").arg(fileName);
    text += QStringLiteral("format: %1 x %2\n").arg(project.dispWidth).arg(project.dispHeight);
    // Mode 0 has no entry in kModeNames, so the names are shifted by one: mode 1 is kModeNames[0].
    // The test for 0 keeps the index from becoming -1.
    text += QStringLiteral("mode: %1\n")
                .arg(project.mode == 0 ? QStringLiteral("none")
                                       : QString::fromLatin1(kModeNames[project.mode - 1]));
    for (int i = 0; i < kTextLineCount; ++i)
        text += QStringLiteral("text line %1: %2\n").arg(i).arg(QuotedText(project.lines[i]));
    text += QStringLiteral("screens: %1\n").arg(project.screens.size());
    text += QStringLiteral("frames:");
    // The position is padded to two digits: position 3 with 12 frames prints as " 03:12".
    for (int p = 0; p < kPositionCount; ++p)
        text += QStringLiteral(" %1:%2").arg(p, 2, 10, QLatin1Char('0')).arg(project.positions[p].Count());
    text += QLatin1Char('\n');
    // lastOffset is the offset of the last byte in use, counted from 0, so 99 means 100 bytes. The
    // -1 of a project that does not fit gives 0, which leaves out the size line and leads to the
    // failure at the end.
    const int size = opened->lastOffset + 1;
    if (size > 0) {
        // 100.0 makes this a floating-point division; with whole numbers the decimal would be
        // lost.
        text += QStringLiteral("size: %1 bytes, %2 % of %3\n")
                    .arg(size)
                    .arg(size * 100.0 / kMemSize, 0, 'f', 1)
                    .arg(kMemSize);
    }
    // Printed before the size is judged, so the user sees what the file holds even when the verb
    // then fails. The lines of that failure's reason are joined with "; " to keep it on one line.
    PrintOut(text);
    // An image whose records are shorter than their screens need (a length
    // byte too small) decodes, but its project may no longer fit.
    if (size <= 0)
        return Fail(QStringLiteral("%1:compiled again, %2")
                        .arg(fileName, DoesNotFit(project).replace(QLatin1Char('\n'), QStringLiteral("; "))));
    return kExitOk;
}

// JSON for a terminal: QJsonDocument escapes the controls below U+0020;
// DEL and the C1 controls (U+007F to U+009F, among them the one-byte control
// sequence introducer) become \u escapes too, which read back the same.
QString TerminalSafeJson(const QByteArray& json)
{
    const QString text = QString::fromUtf8(json);
    QString safe;
    safe.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() >= 0x7F && c.unicode() <= 0x9F)
            safe += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            safe += c;
    }
    return safe;
}

int RunDump(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Prints a display file's project as JSON."));
    parser.addPositionalArgument(QStringLiteral("FILE.gdf"), QStringLiteral("The display file."));
    if (const int code = ParseVerb(parser, args, 1); code >= 0)
        return code;
    const std::optional<DisplayFileContent> opened = OpenOrSay(parser.positionalArguments().at(0));
    if (!opened)
        return kExitFailure;
    // The escaping runs over the finished JSON, so names and texts taken from the display file are
    // covered wherever they stand in it.
    PrintOut(
        TerminalSafeJson(QJsonDocument(ProjectToJson(*opened->project)).toJson(QJsonDocument::Indented)));
    return kExitOk;
}

int RunBuild(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Compiles a JSON project into a display file."));
    parser.addPositionalArgument(QStringLiteral("PROJECT.json"), QStringLiteral("The project."));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The display file to write."), QStringLiteral("FILE.gdf"));
    const QCommandLineOption fonts(QStringLiteral("fonts"),
                                   QStringLiteral("Load the fonts of this folder alone."),
                                   QStringLiteral("DIR"));
    parser.addOption(output);
    parser.addOption(fonts);
    if (const int code = ParseVerb(parser, args, 1); code >= 0)
        return code;
    if (!parser.isSet(output))
        return UsageError(parser, QStringLiteral("missing -o FILE.gdf"));

    const QString projectName = parser.positionalArguments().at(0);
    QByteArray json;
    QString error;
    if (!ReadInputFile(projectName, QStringLiteral("a project"), json, error))
        return Fail(error);

    // The renderer is handed over without loading anything, so a wrong --fonts folder comes to
    // light when a screen is first drawn with it. Its message then reaches the user through the
    // reader's result, not from here.
    JsonProjectResult read = ProjectFromJson(json, MakeTextScreenRenderer(parser.value(fonts)));
    if (!read.project)
        return Fail(QStringLiteral("%1: %2").arg(projectName, read.error));

    TMemImage image;
    // A negative result means the project does not fit and image must not be written. Otherwise it
    // is the offset of the last byte in use, which the writing needs to know how much of the image
    // counts.
    const int lastOffset = CompileImage(*read.project, image);
    if (lastOffset < 0)
        return Fail(QString::fromStdString(
            DoesNotFitMessage(MeasureMemory(*read.project), projectName.toStdString())));
    // Reached once the project has been read and compiled, so an error in either leaves an earlier
    // output file untouched. An empty string means success; otherwise it is the message to print.
    const std::string written = WriteDisplayFile(NativePath(parser.value(output)), image, lastOffset);
    if (!written.empty())
        return Fail(QString::fromStdString(written));
    return kExitOk;
}

}  // namespace lumivane::cli
