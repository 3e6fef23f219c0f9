#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/myFont.h"

namespace lumivane {

// A text of any language made into bytes a font can draw, and what that
// took.
struct TTransliteration {
    std::string bytes;  // the sign's character set
    // Each character replaced (UTF-8) and what replaced it, once each.
    std::vector<std::pair<std::string, std::string>> replaced;
    // The characters left out, for want of a glyph even after replacing.
    std::vector<std::string> leftOut;
};

// UTF-8 to characters; a byte that begins no valid sequence is U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

// Whether the font has a glyph for a byte: one of 32 to 159 that is at
// least a column wide.
bool HasGlyph(const TmyFonts& fonts, int font, uint8_t code);

// Makes texts of any language into the sign's bytes. A character keeps its
// byte (Windows-1252 in codes 128 to 159) when the font has its glyph;
// otherwise ICU's "Any-Latin; Latin-ASCII" replaces it (Łódź gives Lodz,
// Straße Strasse, Ωmega Omega); whatever still has no glyph is left out.
// The ICU transliterator is made on first need and kept.
class TTransliterator {
public:
    TTransliterator();
    ~TTransliterator();
    TTransliterator(const TTransliterator&) = delete;
    TTransliterator& operator=(const TTransliterator&) = delete;

    TTransliteration Transliterate(std::string_view utf8, const TmyFonts& fonts, int font);

    // False where the program was built without ICU: nothing is replaced.
    static bool Available();

private:
    // A character's replacement; the character itself when there is none.
    std::u32string Replace(char32_t ch);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// What the transliteration did, for a warning: "replaced Ł by L, ß by ss"
// and "left out, no glyph in the font: ☃, U+200D ZERO WIDTH JOINER", the
// characters that show no glyph of their own named (ShownCharacter); empty
// lines are left out.
std::vector<std::string> TransliterationNotes(const TTransliteration& result);

}  // namespace lumivane
