/*
 * Turns what a user types for a font into a loaded font, and a text into the one-byte codes the
 * fonts are drawn with. A font given as a file is loaded by itself; any other name goes through
 * the folder list, the loading of those folders and then a search by name before index. Failures
 * come back as a message in the error parameter and nothing is printed here, so the callers choose
 * how to report them and which exit code to use.
 */
#include "cli/fontSources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>
#include <optional>
#include <vector>

#include "cli/cliSupport.h"
#include "formats/nativePath.h"
#include "text/oneByteText.h"

namespace lumivane::cli {

QStringList FontFolders(const QString& fontsDir)
{
    if (!fontsDir.isEmpty())
        return {fontsDir};
    QStringList folders;
    const auto standard = StandardFontFolders(
        NativePath(QCoreApplication::applicationDirPath()),
        NativePath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)));
    for (const std::filesystem::path& folder : standard)
        folders << PathToQString(folder);
    return folders;
}

bool LoadFonts(const QString& fontsDir, LoadedFonts& loaded, QString& error)
{
    // Only a folder the user named has to exist. The usual folders are passed on unchecked, and
    // finding no fonts in them still returns true; ResolveFont reports that case with the folders
    // kept here.
    if (!fontsDir.isEmpty() && !QFileInfo(fontsDir).isDir()) {
        error = QStringLiteral("%1:no such folder").arg(fontsDir);
        return false;
    }
    loaded.folders = FontFolders(fontsDir);
    std::vector<std::filesystem::path> paths;
    for (const QString& folder : loaded.folders)
        paths.push_back(NativePath(folder));
    loaded.scan = LoadFontFolders(loaded.fonts, paths);
    return true;
}

int ResolveFont(const LoadedFonts& loaded, const QString& font, QString& error)
{
    const TmyFonts& fonts = loaded.fonts;
    // Has to come before the empty name is answered with 0, as there is no font 0 in an empty
    // list.
    if (fonts.Count() == 0) {
        error = QStringLiteral("no fonts found in %1").arg(loaded.folders.join(QStringLiteral(", ")));
        return -1;
    }
    if (font.isEmpty())
        return 0;
    // The name goes first, so a font called "12" is found by its name even when there is also an
    // index 12. It is encoded as file names are, since fonts are named after their files.
    const int byName = fonts.FindFont(QFile::encodeName(font).toStdString());
    if (byName >= 0)
        return byName;
    bool isNumber = false;
    const int index = font.toInt(&isNumber);
    // "-1" is a number and gets the message with the valid range. Digits too large for an int do
    // not convert, so they end in the message that lists the names.
    if (isNumber) {
        if (index >= 0 && index < fonts.Count())
            return index;
        error = QStringLiteral("no font %1: the fonts are 0 to %2").arg(index).arg(fonts.Count() - 1);
        return -1;
    }
    QStringList names;
    for (int i = 0; i < fonts.Count(); ++i)
        names << FromPathBytes(fonts.FontName(i));
    error = QStringLiteral("no font named \"%1\" (fonts: %2)").arg(font, names.join(QStringLiteral(", ")));
    return -1;
}

bool LoadOneFont(const QString& font, const QString& fontsDir, TmyChars& loaded, QString& error)
{
    const QFileInfo info(font);
    // A name ending with .fnt or holding a separator is taken as a path even when nothing is
    // there, which gives "no such file" rather than a search. A plain name such as "tiny" is a
    // file if one exists in the working folder, and that file then wins over a loaded font of the
    // same name.
    if (font.endsWith(QStringLiteral(".fnt"), Qt::CaseInsensitive) || font.contains(QLatin1Char('/')) ||
        font.contains(QDir::separator()) || info.isFile()) {
        if (!info.exists()) {
            error = QStringLiteral("%1:no such file").arg(font);
            return false;
        }
        TmyFonts fonts;
        // Drops the last extension if it is fnt: "big.v2.fnt" becomes "big.v2", while "tiny.dat"
        // keeps its whole name.
        const QString name =
            info.suffix().compare(QStringLiteral("fnt"), Qt::CaseInsensitive) == 0 ? info.completeBaseName()
                                                                                   : info.fileName();
        if (const auto problem = fonts.LoadFont(NativePath(font), NativePath(name).string())) {
            error = QStringLiteral("%1:%2").arg(font, FromBytes(problem->message));
            return false;
        }
        // Copies the font out, because the list that holds it ends with this block.
        loaded = *fonts.fonts.front();
        return true;
    }
    LoadedFonts all;
    if (!LoadFonts(fontsDir, all, error))
        return false;
    const int index = ResolveFont(all, font, error);
    if (index < 0)
        return false;
    loaded = *all.fonts.fonts[static_cast<size_t>(index)];
    return true;
}

bool TextBytes(const QString& text, std::string& bytes, QString& error)
{
    // Joins surrogate pairs, so a character above U+FFFF counts once and bad is an index into
    // these codes, not into the QString.
    const QList<uint> codes = text.toUcs4();
    const std::u32string ucs4(codes.begin(), codes.end());
    std::size_t bad = 0;
    std::optional<std::string> converted = ToOneByteText(ucs4, &bad);
    if (!converted) {
        const char32_t ch = ucs4[bad];
        // U+0000 shows by its code alone.
        const QString shown = ch == 0 ? QString() : QString::fromUcs4(&ch, 1) + QLatin1Char(' ');
        // The code is padded to four digits and longer ones are kept whole: U+416 shows as U+0416,
        // U+1F600 as it is. On this path bytes is left untouched.
        error = QStringLiteral("the character %1(U+%2) is not one of U+0001 to U+00FF or Windows-1252's")
                    .arg(shown, QString::number(static_cast<uint>(ch), 16).toUpper().rightJustified(4, u'0'));
        return false;
    }
    bytes = std::move(*converted);
    return true;
}

QCommandLineOption FontsDirOption()
{
    return QCommandLineOption(
        QStringLiteral("fonts"),
        QStringLiteral("Loads the fonts of DIR alone instead of the usual font folders."),
        QStringLiteral("DIR"));
}

}  // namespace lumivane::cli
