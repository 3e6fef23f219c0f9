#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "text/myFont.h"

namespace lumivane {

// What a passer-by could not read in a font, at the font's own size.
enum class TLegibilityKind {
    Same,        // two glyphs draw the same lamps
    OneLamp,     // two glyphs differ in one lamp
    Confusable,  // a pair known to be mistaken (O and 0, S and 5...) differs in two lamps
    Empty,       // a glyph a text needs has no lamps
    TooWide,     // a glyph is wider than the sign
    TooTall,     // the glyphs reach below the sign's rows, which cut them
};

struct TLegibilityFinding {
    TLegibilityKind kind = TLegibilityKind::Same;
    uint8_t code = 0;   // the glyph, or the first of a pair
    uint8_t other = 0;  // the second of a pair
    int lamps = 0;      // lamps a pair differs in; a glyph's columns
    int sign = 0;       // the sign's columns or rows that a glyph does not fit
    bool operator==(const TLegibilityFinding&) const = default;
};

// The sign a font is checked for; 0 leaves its width or height unchecked.
struct TLegibilitySign {
    int width = 0;
    int height = 0;
};

// The glyphs checked: the letters, the digits and the common signs (! " $ %
// & ' ( ) * + , - . / : ; = ? @ and the euro sign). Glyphs are compared as
// the renderers draw them, their columns and trailing column from the left
// edge, so that only the lamps count and not the width. A letter is not
// compared with itself in the other case, and a glyph without lamps with
// nothing (it is reported as empty). Findings come pairs first, in the order
// of their codes, then empty glyphs, then what does not fit the sign.
std::vector<TLegibilityFinding> CheckLegibility(const TmyChars& font, TLegibilitySign sign = {});

// Whether a code is among the glyphs checked.
bool IsCheckedGlyph(uint8_t code);

// A glyph named by its character in quotes, "A" or '"' (UTF-8).
std::string QuotedCharacter(uint8_t code);

// A finding as a sentence: "\"H\" and \"M\" look the same" (UTF-8).
std::string LegibilityText(const TLegibilityFinding& finding);

}  // namespace lumivane
