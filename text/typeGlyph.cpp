/*
 * Turns one key code into whole-column edits of the screen, making room before drawing and
 * clamping every returned cursor.
 */
#include "text/typeGlyph.h"

#include <algorithm>

namespace lumivane {

namespace {

constexpr uint8_t kBackspace = 8;
constexpr uint8_t kSpace = 32;

}  // namespace

TTyped TypeAtColumn(TmyScreen& screen, int column, uint8_t code, const TmyFonts& fonts, int fontIndex)
{
    // The inner max keeps the upper bound at 0 for a zero-width screen, since std::clamp is
    // undefined with reversed bounds.
    const auto cursorAt = [&](int c) { return std::clamp(c, 0, std::max(screen.Width() - 1, 0)); };
    if (code == kBackspace) {
        if (column <= 0)
            return {false, cursorAt(column)};
        screen.DeleteColumn(column - 1);
        return {true, cursorAt(column - 1)};
    }
    if (code == kSpace) {
        screen.InsertColumns(column, 1);
        return {true, cursorAt(column + 1)};
    }
    // Backspace and space have returned by now, so they work without a loaded font.
    if (fontIndex < 0 || fontIndex >= fonts.Count())
        return {false, cursorAt(column)};
    // The glyph and the column just right of it, drawn from the bits beyond
    // its width.
    const int width = fonts.GlyphWidth(fontIndex, code) + 1;
    // A glyph 5 wide at column 10 takes columns 10 to 15 and leaves the cursor at 16, screen width
    // permitting.
    screen.InsertColumns(column, width);
    const int height = fonts.FontHeight(fontIndex);
    for (int row = 0; row < height; ++row)
        for (int j = 0; j < width; ++j)
            screen.SetPixel(column + j, row, fonts.GlyphPixel(fontIndex, code, j, row) ? 1 : 0);
    return {true, cursorAt(column + width)};
}

}  // namespace lumivane
