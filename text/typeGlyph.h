#pragma once

#include <cstdint>

#include "model/myAnim.h"
#include "text/myFont.h"

namespace lumivane {

// Where the text cursor goes after a key, and whether the screen changed.
struct TTyped {
    bool changed = false;
    int cursor = 0;
};

// Types one character code into the screen at the cursor column, the way the
// text tool does:
//   8 (Backspace)  removes the column left of the cursor and moves onto it;
//                  at column 0 nothing changes;
//   32 (space)     inserts one blank column, whatever the font's space is;
//   any other code inserts the glyph's width plus one columns and draws the
//                  glyph and its trailing column into rows 0 to the font
//                  height - 1, clipped at the screen's edges; a font index
//                  naming no loaded font changes nothing.
// Columns pushed beyond the right edge are lost. The cursor lands right of
// what was inserted and never beyond the last column.
TTyped TypeAtColumn(TmyScreen& screen, int column, uint8_t code, const TmyFonts& fonts, int fontIndex);

}  // namespace lumivane
