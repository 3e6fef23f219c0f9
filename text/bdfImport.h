#pragma once

#include <string>
#include <string_view>

#include "text/myFont.h"

namespace lumivane {

struct BdfImportOptions {
    // Columns of the space glyph (1..8) when the BDF space has no ink; -1
    // takes half the space's advance, rounded up.
    int spaceWidth = -1;
};

struct BdfImportResult {
    PmyChars font;       // unnamed; the file it is saved to names it
    std::string error;   // when font is empty: "line N: ..." or what the font breaks
    int glyphCount = 0;  // codes 32..159 that the BDF font has a glyph for
    explicit operator bool() const { return font != nullptr; }
};

// Converts a BDF bitmap font (the text of a .bdf file) to a font of our own.
// The glyph of code c is the BDF glyph with ENCODING c, for c = 32..159,
// whatever the BDF charset. Every glyph is trimmed to its ink left and right,
// so that the renderer's own gaps space the text; the rows are cut to the
// rows that any of those glyphs inks, so the text starts at the top row.
// A glyph wider than 8 columns or a font taller than 19 rows is refused.
BdfImportResult ImportBdf(std::string_view bdf, const BdfImportOptions& options = {});

}  // namespace lumivane
