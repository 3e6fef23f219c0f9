#pragma once

#include <string>

#include "text/myFont.h"

namespace lumivane {

struct TBdfFont {
    std::string text;   // the BDF file
    std::string error;  // why there is none
    explicit operator bool() const { return error.empty(); }
};

// The font as a BDF 2.1 file (X11's bitmap font format, which most bitmap
// font tools read), for use elsewhere. Each glyph keeps its cell: the
// font's rows, its width as its advance, its trailing column as ink right of
// the advance. The characters are Unicode (ISO 10646): codes 128 to 159
// those of Windows-1252. The baseline lies under the lowest lamp of "H",
// so that other programs line the font up with their own. Glyphs without
// lamps or width are left out. The font's name, with any character that
// BDF's names cannot hold replaced, names the face. A font of no rows has
// nothing to draw and is refused.
//
// Imported again without trimming (FontImportOptions::trim), the file gives
// the font back as it was.
TBdfFont ExportBdf(const TmyChars& font);

}  // namespace lumivane
