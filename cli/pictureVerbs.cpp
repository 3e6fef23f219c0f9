// export and import: a position's animation as pictures, and back.
#include <QRegularExpression>

#include "cli/cliSupport.h"
#include "cli/verbs.h"
#include "formats/animationExport.h"
#include "formats/animationImport.h"
#include "model/displayFile.h"
#include "model/frameTime.h"

namespace lumivane::cli {

namespace {

// The formats the sign comes in.
constexpr int kSignFormats[][2] = {{72, 10}, {64, 10}, {60, 10}, {48, 14}, {48, 16}, {33, 6}};

// "WxH", one of the sign's formats.
bool ParseFormat(const QString& text, int& width, int& height)
{
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,3}) ?x ?([0-9]{1,3})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    for (const auto& format : kSignFormats) {
        if (match.captured(1).toInt() == format[0] && match.captured(2).toInt() == format[1]) {
            width = format[0];
            height = format[1];
            return true;
        }
    }
    return false;
}

QString FormatList()
{
    QStringList names;
    for (const auto& format : kSignFormats)
        names << QStringLiteral("%1x%2").arg(format[0]).arg(format[1]);
    return names.join(QStringLiteral(", "));
}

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
    parser.addOptions({position, output, scale, lamps, strip});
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
    const DisplayFileContent opened = OpenDisplayFile(fileName.toStdString());
    if (!opened.project)
        return Fail(QString::fromStdString(opened.error));
    const TmyAnim& anim = opened.project->positions[static_cast<size_t>(positionNumber)];
    if (anim.frames.empty())
        return Fail(QStringLiteral("%1:position %2 has no frames")
                        .arg(fileName)
                        .arg(positionNumber, 2, 10, QLatin1Char('0')));
    const TExportResult written = ExportAnimation(anim, outName, options);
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
        DisplayFileContent opened = OpenDisplayFile(parser.value(into).toStdString());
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
    const TImportResult imported = ImportAnimation(project, positionNumber, picture, kDefaultFrameTicks);
    if (!imported.error.empty())
        return Fail(QString::fromStdString(imported.error));
    if (!imported.warning.empty())
        PrintErr(QStringLiteral("lumivane-cli: warning: %1\n").arg(QString::fromStdString(imported.warning)));

    TMemImage image;
    const int lastOffset = CompileImage(project, image);
    if (lastOffset < 0)
        return Fail(QStringLiteral("%1:the project no longer fits the sign's memory").arg(picture));
    const std::string written = WriteDisplayFile(parser.value(output).toStdString(), image, lastOffset);
    if (!written.empty())
        return Fail(QString::fromStdString(written));
    return kExitOk;
}

}  // namespace lumivane::cli
