// font-import: a font of our own from any font file FreeType reads.
#include <QFile>
#include <QFileInfo>
#include <span>

#include "cli/cliSupport.h"
#include "cli/verbs.h"
#include "formats/nativePath.h"
#include "text/fontImport.h"
#include "text/fontSave.h"

namespace lumivane::cli {

namespace {

// A font's file name of a name the user or the font gives: NAME.fnt, in the
// folder and no other.
bool ValidFontName(const QString& name)
{
    // FontNameProblem gives the reason a name is refused, and an empty reason means the name will
    // do. The name goes through NativePath first, as it does where the font is saved, so the bytes
    // checked are the bytes used.
    return FontNameProblem(NativePath(name).string()).empty();
}

// The name given with --name less a ".fnt" the user may have added: the
// file is NAME.fnt either way.
QString GivenFontName(const QString& name)
{
    // Takes off one extension in any case: "Big.FNT" gives "Big", "Big.v2" stays as it is and
    // "Big.fnt.fnt" becomes "Big.fnt". Both the check of --name and the saving go through here, so
    // they see the same name.
    return name.endsWith(QStringLiteral(".fnt"), Qt::CaseInsensitive) ? name.chopped(4) : name;
}

// Prints one line a face with tabs between the columns. The first column counts from 0, as --face
// does.
int ListFaces(const QString& inName, std::span<const uint8_t> file)
{
    const FontFaces faces = ListFontFaces(file);
    if (!faces.error.empty())
        return Fail(QStringLiteral("%1:%2").arg(inName, FromBytes(faces.error)));
    QString out;
    for (std::size_t i = 0; i < faces.faces.size(); ++i) {
        const FontFaceInfo& face = faces.faces[i];
        QStringList sizes;
        for (const int size : face.sizes)
            sizes << QString::number(size);
        // The last column joins what the face offers: a scalable face with strikes of 12 and 16
        // gives "scalable, strikes 12 16", a bitmap face with the same strikes "strikes 12 16".
        // The comma appears when both parts are there, and a face with neither leaves the column
        // empty.
        QString kind = face.scalable ? QStringLiteral("scalable") : QString();
        if (!sizes.isEmpty())
            kind += (kind.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("strikes ") +
                    sizes.join(QLatin1Char(' '));
        // The four texts go into one arg call, which fills their places in a single pass. Chained
        // calls would search the text already filled in again, and a "%3" inside a family name
        // would be taken for a place to fill.
        out += QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
                   .arg(i)
                   .arg(FromBytes(face.family), FromBytes(face.style), FromBytes(face.format), kind);
    }
    PrintOut(out);
    return kExitOk;
}

}  // namespace

int RunFontImport(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Makes a font file of one face of a BDF, PCF (.pcf.gz too), Windows FNT or FON, TrueType or\n"
        "OpenType font. Codes 32 to 126 decide the font's rows (those any of them inks, at most 19)\n"
        "and each glyph is trimmed to its ink (at most 8 columns); codes 128 to 159 get Windows-1252's\n"
        "extra characters (euro sign, curly quotes, dashes...) that fit, the others are named in a\n"
        "warning."));
    parser.addPositionalArgument(QStringLiteral("FONTFILE"), QStringLiteral("The font to import."));
    const QCommandLineOption output(
        {QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("The font file to write, NAME.fnt (its name less .fnt names the font), or a folder to "
                       "write it into."),
        QStringLiteral("OUT"));
    const QCommandLineOption size(
        QStringLiteral("size"),
        QStringLiteral("Pixels: a strike of a bitmap face, or the size a scalable face is drawn at (default: "
                       "the largest at which every glyph of codes 32 to 126 fits)."),
        QStringLiteral("PX"));
    const QCommandLineOption face(
        QStringLiteral("face"), QStringLiteral("The face of a file that holds several, from 0 (default: 0)."),
        QStringLiteral("N"));
    const QCommandLineOption name(
        QStringLiteral("name"),
        QStringLiteral("The font's name when -o is a folder (default: its rows, family, style and size)."),
        QStringLiteral("NAME"));
    const QCommandLineOption noCp1252(QStringLiteral("no-cp1252"),
                                      QStringLiteral("Leaves codes 128 to 159 empty."));
    const QCommandLineOption spaceWidth(
        QStringLiteral("space-width"),
        QStringLiteral("Columns of an inkless space, 1 to 8 (default: half the space's advance)."),
        QStringLiteral("N"));
    const QCommandLineOption noTrim(
        QStringLiteral("no-trim"),
        QStringLiteral("Keeps every glyph's cell instead of trimming it to its ink: the face's ascent and "
                       "descent are the rows, a glyph's advance its width (a BDF font that font-export wrote "
                       "comes back as it was)."));
    const QCommandLineOption list(QStringLiteral("list"),
                                  QStringLiteral("Lists the file's faces and strikes (index, family, style, "
                                                 "format, sizes) instead."));
    const QCommandLineOption force(QStringLiteral("force"),
                                   QStringLiteral("Replaces a font file of that name; without it the import "
                                                  "refuses to."));
    parser.addOptions({output, size, face, name, noCp1252, spaceWidth, noTrim, list, force});
    if (const int code = ParseVerb(parser, args, 1); code >= 0)
        return code;

    // Size, face and space width keep the defaults of FontImportOptions unless their option is
    // given, and ImportFont makes its own choice from those.
    FontImportOptions options;
    // The command line names what to leave out and the options name what to do, hence the two
    // negations: without either flag both steps are on.
    options.cp1252 = !parser.isSet(noCp1252);
    options.trim = !parser.isSet(noTrim);
    if (parser.isSet(size) && !ParseNumber(parser.value(size), 1, kMaxImportSize, options.size))
        return UsageError(
            parser,
            QStringLiteral("--size %1: expected 1 to %2").arg(parser.value(size)).arg(kMaxImportSize));
    // The font file has not been read yet, so this checks the number alone. Whether the file has
    // such a face shows at the import.
    if (parser.isSet(face) && !ParseNumber(parser.value(face), 0, 0xFFFF, options.face))
        return UsageError(parser, QStringLiteral("--face %1: expected 0 or more").arg(parser.value(face)));
    // The 8 is written out in the message and in the help texts, so a change of kMaxGlyphWidth has
    // to be made there too.
    if (parser.isSet(spaceWidth) &&
        !ParseNumber(parser.value(spaceWidth), 1, kMaxGlyphWidth, options.spaceWidth))
        return UsageError(parser,
                          QStringLiteral("--space-width %1: expected 1 to 8").arg(parser.value(spaceWidth)));

    const QString outName = parser.value(output);
    // True for a folder that exists. A folder still to be made counts as a file name, so "-o
    // newfonts" is refused below for not ending with .fnt instead of being created.
    const bool toFolder = !outName.isEmpty() && QFileInfo(outName).isDir();
    // A listing writes nothing, so --list needs no -o and skips the checks of the names. The
    // numbers above are checked in either case.
    if (!parser.isSet(list)) {
        if (outName.isEmpty())
            return UsageError(parser, QStringLiteral("missing -o NAME.fnt"));
        const QString baseName = QFileInfo(outName).fileName();
        // The extension is tested first, so chopped(4) takes off exactly ".fnt". The saving
        // further down chops the same four characters and relies on this test having passed.
        if (!toFolder && (!baseName.endsWith(QStringLiteral(".fnt"), Qt::CaseInsensitive) ||
                          !ValidFontName(baseName.chopped(4))))
            return UsageError(parser, QStringLiteral("%1: a font file is named NAME.fnt").arg(outName));
        // NAME.fnt already names the font, so --name beside it would give a second name for the
        // same file.
        if (parser.isSet(name) && !toFolder)
            return UsageError(parser, QStringLiteral("--name names the font in a folder given by -o"));
        if (parser.isSet(name) && !ValidFontName(GivenFontName(parser.value(name))))
            return UsageError(parser,
                              QStringLiteral("--name %1: a name without / or \\ or control characters "
                                             "that does not begin with .")
                                  .arg(parser.value(name)));
    }

    const QString inName = parser.positionalArguments().at(0);
    std::vector<uint8_t> file;
    // A value here is the error and an empty result means the bytes are in file.
    if (const auto error = ReadFontFile(NativePath(inName), file))
        return Fail(QStringLiteral("%1:%2").arg(inName, FromBytes(error->message)));
    // Comes after the reading but before the import, so a file can be listed even when the chosen
    // face would not import.
    if (parser.isSet(list))
        return ListFaces(inName, file);

    const FontImportResult imported = ImportFont(file, options);
    if (!imported)
        return Fail(QStringLiteral("%1:%2").arg(inName, FromBytes(imported.error)));
    // Warnings do not stop the import or change the exit code. They go to the error output, which
    // leaves the result line below alone on the normal one.
    for (const std::string& warning : imported.warnings)
        PrintErr(QStringLiteral("lumivane-cli: warning: %1:%2\n").arg(inName, FromBytes(warning)));

    // The font's folder and name: -o's folder and --name or the face's, or
    // -o's own folder and NAME.
    const std::filesystem::path folder = toFolder ? NativePath(outName) : NativePath(outName).parent_path();
    // Three cases: "-o out/Big.fnt" gives the folder "out" and the name "Big"; "-o out --name
    // Big.fnt", with out a folder, gives the same; "-o out" alone takes the name from the imported
    // face. A bare "-o Big.fnt" leaves the folder path empty.
    const std::string fontName = !toFolder ? NativePath(QFileInfo(outName).fileName().chopped(4)).string()
                                 : parser.isSet(name) ? NativePath(GivenFontName(parser.value(name))).string()
                                                      : ImportedFontName(imported);
    // The font pointer may be followed because a failed import has returned above. Whether a file
    // of that name may be replaced is decided by the saving itself, not by a test here.
    const TSavedFont saved =
        SaveImportedFont(*imported.font, folder, fontName,
                         parser.isSet(force) ? TFontFileTaken::Replace : TFontFileTaken::Refuse);
    // The hint about --force is added when the failure was a name already taken; with any other
    // error the option would not help.
    if (!saved)
        return Fail(FromBytes(saved.error) +
                    (saved.taken ? QStringLiteral(" (--force replaces it)") : QString()));
    // Prints the path that was written, which the user may not know when the name came from the
    // face.
    PrintOut(QStringLiteral("%1: height %2, %3 glyphs, space %4 columns\n")
                 .arg(PathToQString(saved.file))
                 .arg(imported.font->height)
                 .arg(imported.glyphCount)
                 .arg(imported.font->chars[' '].width));
    return kExitOk;
}

}  // namespace lumivane::cli
