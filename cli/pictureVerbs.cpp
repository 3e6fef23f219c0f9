// export and import: a position's animation as pictures, and back.
#include <algorithm>
#include <atomic>

#include "cli/cliSupport.h"
#include "cli/cliTransferView.h"
#include "cli/signalHandlers.h"
#include "cli/verbs.h"
#include "formats/animationExport.h"
#include "formats/animationImport.h"
#include "formats/nativePath.h"
#include "model/displayFile.h"
#include "model/frameTime.h"

namespace lumivane::cli {

namespace {

// The frames of an export or import done so far, as a bar redrawn in place
// on a terminal (nothing when standard error goes elsewhere); the first
// Ctrl+C stops the work, which then leaves nothing behind.
class TerminalProgress {
public:
    explicit TerminalProgress(QString what) : what_(std::move(what)), stopOnSignals_(stop_) {}
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    TFrameProgress Callback()
    {
        return [this](int done, int total) {
            const int percent = total > 0 ? std::clamp(done * 100 / total, 0, 100) : 0;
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
        if (shownPercent_ >= 0)
            PrintErr(QStringLiteral("\n"));
        shownPercent_ = -1;
    }

private:
    QString what_;
    std::atomic<bool> stop_{false};
    AbortOnSignals stopOnSignals_;
    const bool terminal_ = StandardErrorIsTerminal();
    int shownPercent_ = -1;
};

}  // namespace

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
    if (const int code = ParsePositionVerb(parser, args, position, output, positionNumber); code >= 0)
        return code;
    const QString outName = parser.value(output);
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
    const TmyAnim& anim = opened.project->positions[static_cast<size_t>(positionNumber)];
    // Only --force replaces what is there: a PNG a frame writes files the
    // user never named.
    const QStringList existing = ExistingFiles(ExportFileNames(outName, anim.Count(), options));
    if (!existing.isEmpty() && !parser.isSet(force)) {
        const QString more =
            existing.size() > 1
                ? QStringLiteral(" (and %1 more of the files to write)").arg(existing.size() - 1)
                : QString();
        return Fail(QStringLiteral("%1:already there%2; --force replaces it").arg(existing.first(), more));
    }
    TerminalProgress progress(QStringLiteral("Exporting"));
    const TExportResult written = ExportAnimation(anim, outName, options, progress.Callback());
    progress.End();
    if (written.cancelled)
        return Fail(QStringLiteral("%1:export stopped; no file was written").arg(outName));
    if (!written.error.empty())
        return Fail(QString::fromStdString(written.error));
    return kExitOk;
}

int RunImport(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Appends the frames of a picture (GIF, PNG or any other the toolkit reads) to a position,\n"
        "dark picture pixels lit, transparent ones dark, the picture's top-left corner on the sign's,\n"
        "each frame for its delay (or 0.70 s), and writes the display file."));
    parser.addPositionalArgument(QStringLiteral("PICTURE"), QStringLiteral("The picture."));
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
    parser.addOptions({output, into, position, format});
    int positionNumber = 0;
    if (const int code = ParsePositionVerb(parser, args, position, output, positionNumber); code >= 0)
        return code;
    int width = 72;
    int height = 10;
    if (parser.isSet(format) && !ParseFormat(parser.value(format), width, height)) {
        return UsageError(
            parser,
            QStringLiteral("--format %1: expected one of %2").arg(parser.value(format), FormatList()));
    }

    TmyProject project;
    if (parser.isSet(into)) {
        DisplayFileContent opened = OpenDisplayFile(NativePath(parser.value(into)));
        if (!opened.project)
            return Fail(QString::fromStdString(opened.error));
        project = std::move(*opened.project);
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

    const QString picture = parser.positionalArguments().at(0);
    TerminalProgress progress(QStringLiteral("Importing"));
    const TImportResult imported =
        ImportAnimation(project, positionNumber, picture, kDefaultFrameTicks, progress.Callback());
    progress.End();
    if (!imported.error.empty())
        return Fail(QString::fromStdString(imported.error));
    if (!imported.warning.empty())
        PrintErr(QStringLiteral("lumivane-cli: warning: %1\n")
                     .arg(QString::fromStdString(imported.warning)
                              .replace(QLatin1Char('\n'), QStringLiteral("\nlumivane-cli: warning: "))));

    TMemImage image;
    const int lastOffset = CompileImage(project, image);
    if (lastOffset < 0)
        return Fail(QStringLiteral("%1:the project no longer fits the sign's memory").arg(picture));
    const std::string written = WriteDisplayFile(NativePath(parser.value(output)), image, lastOffset);
    if (!written.empty())
        return Fail(QString::fromStdString(written));
    return kExitOk;
}

}  // namespace lumivane::cli
