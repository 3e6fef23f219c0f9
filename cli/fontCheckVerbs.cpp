// font-check and font-export: a font of our own looked over, or made into
// a BDF font for other programs.
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include "cli/cliSupport.h"
#include "cli/fontSources.h"
#include "cli/verbs.h"
#include "formats/nativePath.h"
#include "model/platformFiles.h"
#include "text/bdfExport.h"
#include "text/legibility.h"

namespace lumivane::cli {

namespace {

const QString kFontArgument = QStringLiteral("FONT");
const QString kFontHelp =
    QStringLiteral("A font file (NAME.fnt), or a font's name or index as \"lumivane-cli fonts\" lists them.");

// Looks at the name itself and does not follow a link, so a symbolic link whose target is gone
// still counts as existing. A lookup that fails for another reason than a missing file, such as a
// folder that may not be read, gives another type than not_found and counts as existing too, so
// the export then asks for --force.
bool Exists(const std::filesystem::path& file)
{
    std::error_code error;
    return std::filesystem::symlink_status(file, error).type() != std::filesystem::file_type::not_found;
}

}  // namespace

int RunFontCheck(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Looks for what a passer-by could not read in a font: letters, digits and common signs whose\n"
        "glyphs look the same or differ in one lamp, pairs known to be mistaken (O and 0, I, l and 1,\n"
        "S and 5, B and 8, Z and 2, G and 6) that differ in two, those without lamps, and with\n"
        "--format the glyphs the sign cannot hold. Prints one finding a line. Exits with 0 when\n"
        "nothing is found, 1 when something is, 2 on an error."));
    parser.addPositionalArgument(kFontArgument, kFontHelp);
    const QCommandLineOption format(QStringLiteral("format"),
                                    QStringLiteral("The sign's format: %1.").arg(FormatList()),
                                    QStringLiteral("WxH"));
    const QCommandLineOption fontsDir = FontsDirOption();
    parser.addOptions({format, fontsDir});
    // A code of 0 or more ends the verb here with that exit code; a negative one means the
    // arguments were taken and the work goes on. The later at(0) relies on the one positional
    // argument asked for here.
    if (const int code = ParseVerb(parser, args, 1); code >= 0)
        return code;

    // Keeps its default width and height unless --format is given; ParseFormat then fills both in.
    TLegibilitySign sign;
    if (parser.isSet(format) && !ParseFormat(parser.value(format), sign.width, sign.height))
        return UsageError(parser,
                          QStringLiteral("--format %1: expected one of %2").arg(parser.value(format), FormatList()));
    TmyChars font;
    QString error;
    // Fail prints the message, but its return value is dropped: 1 already means that something was
    // found, so a font that does not load has to end with the usage code, the 2 the help promises.
    // Returning Fail(error) as font-export does would make the two cases look alike to a script.
    if (!LoadOneFont(parser.positionalArguments().at(0), parser.value(fontsDir), font, error)) {
        Fail(error);
        return kExitUsage;
    }
    const std::vector<TLegibilityFinding> findings = CheckLegibility(font, sign);
    QString out;
    for (const TLegibilityFinding& finding : findings)
        out += QString::fromStdString(LegibilityText(finding)) + QLatin1Char('\n');
    // The phrase goes to the normal output, so a script has to go by the exit code and not by
    // whether anything was printed.
    if (findings.empty())
        out = QStringLiteral("nothing found\n");
    PrintOut(out);
    return findings.empty() ? kExitOk : kExitFailure;
}

int RunFontExport(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes a font as a BDF font, which other programs read: every glyph in its cell of the font's\n"
        "rows, as wide as it is. \"lumivane-cli font-import --no-trim\" makes the same font of it again."));
    parser.addPositionalArgument(kFontArgument, kFontHelp);
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The BDF file to write, NAME.bdf."), QStringLiteral("NAME.bdf"));
    const QCommandLineOption force(QStringLiteral("force"),
                                   QStringLiteral("Replaces a file of that name; without it the export refuses to."));
    const QCommandLineOption fontsDir = FontsDirOption();
    parser.addOptions({output, force, fontsDir});
    if (const int code = ParseVerb(parser, args, 1); code >= 0)
        return code;

    // Empty both when -o is missing and when it is given an empty value, so the one test below
    // covers both.
    const QString outName = parser.value(output);
    if (outName.isEmpty())
        return UsageError(parser, QStringLiteral("missing -o NAME.bdf"));
    // ".bdf" is four characters long, so a file name of four or fewer has nothing before the
    // extension: "out/.bdf" is refused, "out/a.bdf" with its five passes. The folder part does not
    // count towards the length.
    if (!outName.endsWith(QStringLiteral(".bdf"), Qt::CaseInsensitive) || QFileInfo(outName).fileName().size() <= 4)
        return UsageError(parser, QStringLiteral("%1: a BDF file is named NAME.bdf").arg(outName));
    TmyChars font;
    QString error;
    if (!LoadOneFont(parser.positionalArguments().at(0), parser.value(fontsDir), font, error))
        return Fail(error);
    // The whole BDF text is made in memory before the target is looked at, so a font that cannot
    // be exported leaves an existing file as it was.
    const TBdfFont bdf = ExportBdf(font);
    if (!bdf)
        return Fail(QStringLiteral("%1:%2").arg(parser.positionalArguments().at(0), FromBytes(bdf.error)));

    const std::filesystem::path file = NativePath(outName);
    // This test is what makes --force matter: the write below is not told of the option.
    if (!parser.isSet(force) && Exists(file))
        return Fail(QStringLiteral("%1:the file exists (--force replaces it)").arg(outName));
    // An empty string means the file was written; otherwise it holds the reason. The length is
    // passed along, so the text's end does not depend on a closing 0 byte.
    if (const std::string problem =
            ReplaceFileContent(file, reinterpret_cast<const uint8_t*>(bdf.text.data()), bdf.text.size());
        !problem.empty())
        return Fail(QStringLiteral("%1:%2").arg(outName, FromBytes(problem)));
    PrintOut(QStringLiteral("%1: %2 rows\n").arg(outName).arg(font.height));
    return kExitOk;
}

}  // namespace lumivane::cli
