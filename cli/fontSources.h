#pragma once

#include <QCommandLineOption>
#include <QString>
#include <QStringList>
#include <string>

#include "text/fontFolder.h"
#include "text/myFont.h"

namespace lumivane::cli {

// The folders fonts load from, in order: fontsDir alone when it is given;
// otherwise the editor's, StandardFontFolders: the "fonts" folder beside the
// program file, then the user's own, "Lumivane/fonts" in the user's data
// folder.
QStringList FontFolders(const QString& fontsDir);

// --fonts DIR: the fonts of DIR alone instead of the usual font folders.
QCommandLineOption FontsDirOption();

struct LoadedFonts {
    TmyFonts fonts;
    FontScan scan;
    QStringList folders;
};

// Loads the fonts of FontFolders(fontsDir). A fontsDir that is not a folder
// is an error; invalid font files are only listed in scan.skipped.
bool LoadFonts(const QString& fontsDir, LoadedFonts& loaded, QString& error);

// The font index for a font named on the command line or in a project: an
// empty text is font 0; otherwise the first font of that name, or else a
// number is taken as an index. Returns -1 with a message when there is none.
int ResolveFont(const LoadedFonts& loaded, const QString& font, QString& error);

// One font named on the command line: a font file (a name that ends with
// .fnt, holds a folder separator or is an existing file), named after the
// file less its extension; otherwise a font ResolveFont finds among those
// of FontFolders(fontsDir). False with "NAME:what is wrong" or the message
// of ResolveFont.
bool LoadOneFont(const QString& font, const QString& fontsDir, TmyChars& loaded, QString& error);

// Text as the program's bytes: characters U+0001 to U+00FF and Windows-1252's
// (the euro sign, curly quotes, dashes...) are one byte each (ToOneByteText);
// any other character is refused, U+0000 too (a 0 byte ends a text in the
// image).
bool TextBytes(const QString& text, std::string& bytes, QString& error);

}  // namespace lumivane::cli
