#pragma once

#include <cstdint>

#include "text/myFont.h"

namespace lumivane {

// The edits a font editor makes to glyphs. A glyph keeps every bit of rows
// at and below the font's height at 0, whatever the edit.

// Lamp (column, row) of a glyph: bit 7 - column of the row's byte. Columns
// 0 to 7; anything outside a glyph's 8 columns and 21 rows is dark and
// cannot be lit.
bool GlyphLamp(const TMyChar& glyph, int column, int row);
void SetGlyphLamp(TMyChar& glyph, int column, int row, bool lit);

// The bits of a row byte that the renderers draw for a glyph this wide: its
// columns and the trailing one just right of them (none beyond column 7).
constexpr uint8_t DrawnBits(int width)
{
    return width >= kMaxGlyphWidth ? uint8_t{0xFF} : static_cast<uint8_t>(0xFF00u >> (width + 1));
}

// No lamp in the font's rows, in any column.
bool GlyphEmpty(const TMyChar& glyph, int height);

// "Fit width": the glyph moved left onto column 0 and made as wide as its
// lamps reach, lamps in the trailing column or beyond the width included.
// A glyph without lamps keeps its width (a space stays a space). True when
// the glyph changed.
bool FitGlyphWidth(TMyChar& glyph, int height);
// FitGlyphWidth for codes 32 to 159; the number of glyphs that changed.
int FitFontWidths(TmyChars& font);

// The glyph's lamps moved one lamp; those pushed over the 8 columns or the
// font's rows are lost. The width stays.
enum class TGlyphShift { Left, Right, Up, Down };
void ShiftGlyph(TMyChar& glyph, int height, TGlyphShift direction);

// Mirrors the glyph's columns within its width (left to right), or its rows
// within the font's height (top to bottom). Lamps beyond the width stay
// where they are.
enum class TGlyphFlip { Horizontal, Vertical };
void FlipGlyph(TMyChar& glyph, int height, TGlyphFlip flip);

// The glyph of one code given to another, its rows below the font's height
// left dark.
void CopyGlyph(TmyChars& font, uint8_t from, uint8_t to);
void PutGlyph(TmyChars& font, uint8_t code, const TMyChar& glyph);

// A font of this many rows (0 to 19) without lamps: every glyph 0 columns
// wide except the space, a third of the height (at least 1), so that words
// stay apart while the letters are drawn.
TmyChars EmptyFont(int height);

}  // namespace lumivane
