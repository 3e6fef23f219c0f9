// export and import: a position's animation as pictures, and back.
#include <algorithm>
#include <atomic>

#include "cli/cliSupport.h"
#include "cli/cliTransferView.h"
#include "cli/importOptions.h"
#include "cli/signalHandlers.h"
#include "cli/verbs.h"
#include "formats/animationExport.h"
#include "formats/animationImport.h"
#include "formats/nativePath.h"
#include "formats/pictureImport.h"
#include "model/displayFile.h"
#include "model/frameTime.h"
#include "text/effectCost.h"

namespace lumivane::cli {

namespace {

// The frames of an export or import done so far, as a bar redrawn in place
// on a terminal (nothing when standard error goes elsewhere); the first
// Ctrl+C stops the work, which then leaves nothing behind.
class TerminalProgress {
public:
    // stopOnSignals_ is handed stop_, which must therefore be declared before it: members are
    // built in the order of their declaration and destroyed in reverse.
    explicit TerminalProgress(QString what) : what_(std::move(what)), stopOnSignals_(stop_) {}
    // Not copyable, because the callback holds this object's address and a copy would have a stop
    // flag of its own.
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    // The returned function captures this object, so the object has to outlive the work that calls
    // it. Its result tells the worker whether to go on: true until stop_ is set.
    TFrameProgress Callback()
    {
        return [this](int done, int total) {
            // A total of 0 counts as 0 percent, which avoids a division by zero, and the clamp
            // keeps the bar within its width if done runs past total.
            const int percent = total > 0 ? std::clamp(done * 100 / total, 0, 100) : 0;
            // Redraws only when the whole percentage changes. With 300 frames, done = 1 and 2 both
            // give 0 and only 3 gives 1, so long jobs do not flood the terminal.
            if (terminal_ && percent != shownPercent_) {
                PrintErr(
                    QLatin1Char('\r') +
                    ProgressText(QStringLiteral("%1 %2 frames").arg(what_).arg(total), 100, percent, true));
                shownPercent_ = percent;
            }
            return !stop_.load();
        };
    }
    // Ends the bar's line.
    void End()
    {
        // shownPercent_ is still -1 if no bar was drawn, and then there is no line to end. Setting
        // it back to -1 makes a second call harmless.
        if (shownPercent_ >= 0)
            PrintErr(QStringLiteral("\n"));
        shownPercent_ = -1;
    }

private:
    QString what_;
    // Atomic, as it is set from outside the normal flow of the work while the callback reads it.
    std::atomic<bool> stop_{false};
    AbortOnSignals stopOnSignals_;
    const bool terminal_ = StandardErrorIsTerminal();
    // The percentage on screen, or -1 for no bar. As -1 differs from 0, the first call draws a bar
    // even at 0 percent.
    int shownPercent_ = -1;
};

}  // namespace

// Checks the command line completely before it opens the display file, then looks for files in the
// way, and only then exports. Usage errors therefore show up without any file being read.
int RunExport(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes a position's animation as an animated GIF that loops for ever, or as PNG pictures:\n"
        "OUT_000.png, OUT_001.png, ... one a frame, or with --strip all frames side by side in OUT.png."));
    parser.addPositionalArgument(QStringLiteral("FILE.gdf"), QStringLiteral("The display file."));
    const QCommandLineOption position = PositionOption();
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The picture to write, .gif or .png."),
                                    QStringLiteral("OUT.gif|OUT.png"));
    const QCommandLineOption scale(QStringLiteral("scale"),
                                   QStringLiteral("Picture pixels a lamp across, %1 to %2 (default 1).")
                                       .arg(kMinExportScale)
                                       .arg(kMaxExportScale),
                                   QStringLiteral("K"));
    const QCommandLineOption lamps(QStringLiteral("lamps"),
                                   QStringLiteral("Draw the lamps as the editor does, not black on white."));
    const QCommandLineOption strip(QStringLiteral("strip"), QStringLiteral("PNG: one strip of all frames."));
    const QCommandLineOption force(
        QStringLiteral("force"),
        QStringLiteral("Replace pictures of the same names that are already there."));
    parser.addOptions({position, output, scale, lamps, strip, force});
    int positionNumber = 0;
    // The helpers return an exit code of 0 or more when the verb is to end here, 0 included, and a
    // negative number to carry on.
    if (const int code = ParsePositionVerb(parser, args, position, output, positionNumber); code >= 0)
        return code;
    const QString outName = parser.value(output);
    // The name's ending picks the format, so the kind has to be known before --strip can be
    // judged.
    const std::optional<TPictureKind> kind = PictureKindOf(outName);
    if (!kind)
        return UsageError(parser, QStringLiteral("-o %1: the name ends in .gif or .png").arg(outName));
    TExportOptions options;
    options.look = parser.isSet(lamps) ? TPictureLook::Lamps : TPictureLook::Plain;
    options.strip = parser.isSet(strip);
    if (options.strip && *kind != TPictureKind::Png)
        return UsageError(parser, QStringLiteral("--strip writes a PNG, not %1").arg(outName));
    if (parser.isSet(scale)) {
        bool ok = false;
        options.scale = parser.value(scale).toInt(&ok);
        // ok is tested along with the range, since toInt() gives 0 for a text that is no number.
        if (!ok || options.scale < kMinExportScale || options.scale > kMaxExportScale) {
            return UsageError(parser, QStringLiteral("--scale %1: expected %2 to %3")
                                          .arg(parser.value(scale))
                                          .arg(kMinExportScale)
                                          .arg(kMaxExportScale));
        }
    }

    const QString fileName = parser.positionalArguments().at(0);
    DisplayFileContent opened;
    if (const int code = OpenPositionFrames(fileName, positionNumber, opened); code >= 0)
        return code;
    // A reference into opened, which therefore has to stay alive until the export is done.
    const TmyAnim& anim = opened.project->positions[static_cast<size_t>(positionNumber)];
    // Only --force replaces what is there: a PNG a frame writes files the
    // user never named.
    const QStringList existing = ExistingFiles(ExportFileNames(outName, anim.Count(), options));
    if (!existing.isEmpty() && !parser.isSet(force)) {
        // With five files in the way the message names the first and adds "(and 4 more of the
        // files to write)"; with just one it adds nothing.
        const QString more =
            existing.size() > 1
                ? QStringLiteral(" (and %1 more of the files to write)").arg(existing.size() - 1)
                : QString();
        return Fail(QStringLiteral("%1:already there%2; --force replaces it").arg(existing.first(), more));
    }
    TerminalProgress progress(QStringLiteral("Exporting"));
    const TExportResult written = ExportAnimation(anim, outName, options, progress.Callback());
    // Ends the bar before any message is printed, so that an error starts on a line of its own.
    progress.End();
    // A stop by the user is told apart from a failure and reported first, but it fails the verb as
    // well.
    if (written.cancelled)
        return Fail(QStringLiteral("%1:export stopped; no file was written").arg(outName));
    if (!written.error.empty())
        return Fail(QString::fromStdString(written.error));
    return kExitOk;
}

// Works in memory until the last step: the project is opened or made new, the frames are read,
// measured and added, and the image is compiled before anything is written. A failure before that
// leaves the output file as it was, and the file given with --into changes only if -o names it
// too.
int RunImport(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Appends pictures and videos to a position as frames and writes the display file. A picture\n"
        "(GIF, PNG, JPEG or any other the toolkit reads) gives its frames, each for its delay (or 0.70 s);\n"
        "a video (MP4, WebM, MKV, AVI, MOV, ...) a frame every --every ticks from --start to --end.\n"
        "Dark pixels light lamps, transparent ones do not; frames in a row that show the same lamps\n"
        "are one, and frames that show the same lamps share a screen. frame_%03d.png stands for the\n"
        "numbered pictures there are. What the frames cost and any warnings go to standard error;\n"
        "a video longer than the memory holds is cut where it is full."));
    parser.addPositionalArgument(QStringLiteral("PICTURE|VIDEO..."),
                                 QStringLiteral("The pictures and videos."));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The display file to write."), QStringLiteral("FILE.gdf"));
    const QCommandLineOption into(QStringLiteral("into"),
                                  QStringLiteral("Add to this display file's project instead of a new one."),
                                  QStringLiteral("EXISTING.gdf"));
    const QCommandLineOption position = PositionOption();
    const QCommandLineOption format(
        QStringLiteral("format"),
        QStringLiteral("A new project's format: %1 (default 72x10).").arg(FormatList()),
        QStringLiteral("WxH"));
    const QCommandLineOption dryRun(QStringLiteral("dry-run"),
                                    QStringLiteral("Say what the frames would cost and write nothing."));
    // Has to live as long as the parser is in use, as the same options are registered here and
    // looked up by Read() later.
    const ImportOptionSet conversion;
    parser.addOptions({output, into, position, format});
    parser.addOptions(conversion.All());
    parser.addOption(dryRun);
    // The -1 sets no fixed number of arguments, unlike the 1 that play passes for its single file;
    // the test that follows asks for at least one.
    if (const int code = ParseVerb(parser, args, -1); code >= 0)
        return code;
    if (parser.positionalArguments().isEmpty())
        return UsageError(parser, QStringLiteral("missing PICTURE or VIDEO"));
    int positionNumber = 0;
    if (const int code = ReadPositionOption(parser, position, positionNumber); code >= 0)
        return code;
    // A dry run needs no output name. If both are given, the dry run wins and nothing is written.
    if (!parser.isSet(output) && !parser.isSet(dryRun))
        return UsageError(parser, QStringLiteral("missing -o FILE.gdf (or --dry-run)"));
    // The size of a new project when --format is absent. With --into the opened project's own size
    // counts instead.
    int width = 72;
    int height = 10;
    if (parser.isSet(format) && !ParseFormat(parser.value(format), width, height)) {
        return UsageError(
            parser,
            QStringLiteral("--format %1: expected one of %2").arg(parser.value(format), FormatList()));
    }
    TImportOptions options;
    // Set before the command line is read; Read() leaves this field alone.
    options.defaultTime = kDefaultFrameTicks;
    if (QString error; !conversion.Read(parser, options, error))
        return UsageError(parser, error);

    TmyProject project;
    if (parser.isSet(into)) {
        DisplayFileContent opened = OpenDisplayFile(NativePath(parser.value(into)));
        if (!opened.project)
            return Fail(QString::fromStdString(opened.error));
        // Moved out, because opened ends with this block while the project is needed to the end of
        // the verb.
        project = std::move(*opened.project);
        // With --into, --format does not convert anything but checks that the project has the size
        // the user expects. The isSet() test matters: without it the default 72x10 would refuse a
        // project of any other size.
        if (parser.isSet(format) && (project.dispWidth != width || project.dispHeight != height)) {
            return Fail(QStringLiteral("%1:its format is %2x%3, not %4")
                            .arg(parser.value(into))
                            .arg(project.dispWidth)
                            .arg(project.dispHeight)
                            .arg(parser.value(format)));
        }
    } else {
        project.SetDisplayFormat(width, height);
    }

    std::string expandError;
    // Names are expanded before the progress bar exists, so a bad pattern is reported without one.
    const QStringList files = ExpandPictureNames(parser.positionalArguments(), expandError);
    if (!expandError.empty())
        return Fail(QString::fromStdString(expandError));
    TerminalProgress progress(QStringLiteral("Importing"));
    // The pictures are fitted to the project's size, whether it came from --into or from --format,
    // and the room is worked out from the project as it stands before the new frames.
    const TImportedFrames read = ReadImport(files, project.dispWidth, project.dispHeight, options,
                                            RoomFor(project, positionNumber), progress.Callback());
    progress.End();
    if (!read.error.empty())
        return Fail(QString::fromStdString(read.error));
    // A warning may have several lines, and each gets the program's prefix: "a\nb" comes out as
    // two lines that both begin with "lumivane-cli: warning: ".
    if (!read.warning.empty())
        PrintErr(QStringLiteral("lumivane-cli: warning: %1\n")
                     .arg(QString::fromStdString(read.warning)
                              .replace(QLatin1Char('\n'), QStringLiteral("\nlumivane-cli: warning: "))));
    // Measured against the project without the new frames, so this has to stay ahead of
    // AddImportedFrames().
    const TEffectCost cost = MeasureEffectCost(project, positionNumber, read.frames);
    PrintErr(QString::fromStdString(CostLine(cost)) + QLatin1Char('\n'));
    // Leaves before the project is changed or compiled, so a dry run reports the cost but does not
    // reach the memory check below.
    if (parser.isSet(dryRun))
        return kExitOk;

    AddImportedFrames(project, positionNumber, read);
    TMemImage image;
    // Compiles the whole project, other positions included. A negative result means that it does
    // not fit; any other is the last offset, which the writer needs together with the image.
    const int lastOffset = CompileImage(project, image);
    if (lastOffset < 0)
        return Fail(QStringLiteral("%1:the project no longer fits the sign's memory").arg(files.value(0)));
    // The writer returns its error as text, and an empty text means success.
    const std::string written = WriteDisplayFile(NativePath(parser.value(output)), image, lastOffset);
    if (!written.empty())
        return Fail(QString::fromStdString(written));
    return kExitOk;
}

}  // namespace lumivane::cli
