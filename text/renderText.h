#pragma once

#include <string_view>

#include "model/myAnim.h"
#include "text/myFont.h"

namespace lumivane {

// Draws one line of text into the screen, replacing its whole content, and
// sets isText. The glyphs of the font are spread over the screen's width with
// gaps of 1 to 5 columns, the line is centred, starts at the top row and is
// cut at the screen's edges. Each glyph is drawn with the column just right
// of it (its trailing column), which falls inside the gap. Every byte of the
// text selects the glyph of that code. A font index that names no loaded font
// draws nothing: the screen is left blank.
void RenderText(TmyScreen& screen, std::string_view text, const TmyFonts& fonts, int fontIndex);

}  // namespace lumivane
