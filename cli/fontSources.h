#pragma once

#include <QString>
#include <QStringList>
#include <string>

#include "text/fontFolder.h"
#include "text/myFont.h"

namespace lumivane::cli {

// The folders fonts load from, in order: fontsDir alone when it is given;
// otherwise the "fonts" folder beside the program file, then the user's own
// (the application data location's "fonts"), which needs no rights to the
// program's folder.
QStringList FontFolders(const QString& fontsDir);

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

// Text as the program's bytes: characters U+0000 to U+00FF are one byte each;
// any other character is refused.
bool TextBytes(const QString& text, std::string& bytes, QString& error);

}  // namespace lumivane::cli
