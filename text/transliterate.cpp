/*
 * Turns UTF-8 text into the one-byte codes a font can draw and records what had to change. Text is
 * decoded to code points, composed, and then each character is looked up in the font; one without
 * a glyph goes through Replace, and its replacement is looked up part by part. The result collects
 * the bytes together with the replaced and left-out characters, which TransliterationNotes later
 * turns into readable lines. The UTF-8 functions here also serve the other text code.
 */
#include "text/transliterate.h"

#include <algorithm>

#include "text/oneByteText.h"
#include "text/unicodeText.h"

namespace lumivane {

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // The unsigned cast matters: as a signed char, a byte from 0x80 up would be negative and
        // fail the range tests below.
        const auto lead = static_cast<uint8_t>(text[i]);
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        // Keeps the payload bits of the lead byte. For E2 98 83 that is 2, and the loop below adds
        // six bits per byte: 0x2, 0x98, 0x2603.
        char32_t ch = length == 1   ? lead
                      : length == 2 ? lead & 0x1F
                      : length == 3 ? lead & 0x0F
                                    : lead & 0x07;
        // A sequence cut off by the end of the text is refused here, before the loop could read
        // past it.
        bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            ch = (ch << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are no characters.
        static constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
        // The test of valid comes first, as kLeast has no meaningful entry for length 0. C0 80
        // decodes to 0, below the 0x80 that two bytes must reach, and is refused.
        if (valid && (ch < kLeast[length] || (ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF))
            valid = false;
        out.push_back(valid ? ch : U'\uFFFD');
        // After a bad sequence only one byte is skipped, so a good character right behind it is
        // still found; C0 80 therefore gives two U+FFFD.
        i += valid ? static_cast<size_t>(length) : 1;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text)
{
    std::string out;
    for (const char32_t ch : text) {
        if (ch < 0x80) {
            out += static_cast<char>(ch);
        } else if (ch < 0x800) {
            // U+0141 becomes C5 81: 0x141 >> 6 is 5, and the low six bits are 1.
            out += static_cast<char>(0xC0 | (ch >> 6));
            out += static_cast<char>(0x80 | (ch & 0x3F));
        } else if (ch < 0x10000) {
            out += static_cast<char>(0xE0 | (ch >> 12));
            out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (ch & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (ch >> 18));
            out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (ch & 0x3F));
        }
    }
    return out;
}

bool HasGlyph(const TmyFonts& fonts, int font, uint8_t code)
{
    // The range is tested first, so the font is asked only about codes that can have a glyph.
    return code >= kFirstGlyphCode && code <= kLastGlyphCode && fonts.GlyphWidth(font, code) > 0;
}

TTransliteration TTransliterator::Transliterate(std::string_view utf8, const TmyFonts& fonts, int font)
{
    TTransliteration result;
    // A character counts as drawable only if it has a one-byte code and this font has a glyph for
    // that code.
    auto glyphCode = [&](char32_t ch) -> std::optional<uint8_t> {
        const std::optional<uint8_t> code = OneByteCode(ch);
        if (code && HasGlyph(fonts, font, *code))
            return code;
        return std::nullopt;
    };
    // Adds an entry once, keeping the order of first appearance; a character met again still adds
    // its bytes but no second note.
    auto note = [](auto& list, auto entry) {
        if (std::find(list.begin(), list.end(), entry) == list.end())
            list.push_back(std::move(entry));
    };
    // Composed first: a letter and its combining accent, as some systems
    // and pages give them, find the glyph of the accented letter.
    for (const char32_t ch : ComposeText(DecodeUtf8(utf8))) {
        if (const auto code = glyphCode(ch)) {
            result.bytes += static_cast<char>(*code);
            continue;
        }
        // The replacement is gathered twice, as font codes for the result and as characters for
        // the note, and neither is stored until every part has been checked.
        std::string drawn;
        std::u32string kept;
        bool missing = false;
        for (const char32_t part : Replace(ch)) {
            if (const auto code = glyphCode(part)) {
                drawn += static_cast<char>(*code);
                kept += part;
            } else {
                missing = true;
            }
        }
        // This is the composed character, so a note may show one accented letter where the input
        // had a letter and an accent.
        const std::string original = EncodeUtf8(std::u32string(1, ch));
        // A replacement with a part the font lacks leaves the character out
        // rather than showing half of it.
        if (missing || drawn.empty()) {
            // An empty replacement ends up here too. Nothing is added to the bytes, not even a
            // blank.
            note(result.leftOut, original);
            continue;
        }
        result.bytes += drawn;
        note(result.replaced, std::make_pair(original, EncodeUtf8(kept)));
    }
    return result;
}

// Gives at most two lines, replacements first, and an empty list when every character kept its own
// code.
std::vector<std::string> TransliterationNotes(const TTransliteration& result)
{
    std::vector<std::string> notes;
    const auto shown = [](const std::string& utf8) { return ShownText(DecodeUtf8(utf8)); };
    if (!result.replaced.empty()) {
        std::string line = "replaced ";
        for (size_t i = 0; i < result.replaced.size(); ++i)
            line += (i > 0 ? ", " : "") + shown(result.replaced[i].first) + " by " +
                    shown(result.replaced[i].second);
        notes.push_back(line);
    }
    if (!result.leftOut.empty()) {
        std::string line = "left out, no glyph in the font: ";
        for (size_t i = 0; i < result.leftOut.size(); ++i)
            line += (i > 0 ? ", " : "") + shown(result.leftOut[i]);
        notes.push_back(line);
    }
    return notes;
}

}  // namespace lumivane
