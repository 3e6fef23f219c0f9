#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumivane {

// Font file (*.fnt), every value one unsigned byte, no magic, no checksum:
//
//   0                    H, the height of every glyph in rows, 0..19
//   1 + (c - 32)(1 + H)  width of the glyph of code c in columns, 0..8
//   2 + (c - 32)(1 + H)  its H rows, top row first
//
// for the 128 codes c = 32..159 in ascending order, without gaps; the file is
// exactly 1 + 128 (1 + H) bytes and anything after that is ignored. In a row
// byte bit 7 is column 0 and bit 0 column 7. Renderers also draw the column
// just right of a glyph (bit 7 - width), so the bits at and beyond a glyph's
// width are kept 0 by well-made fonts.
inline constexpr int kFirstGlyphCode = 32;
inline constexpr int kLastGlyphCode = 159;
inline constexpr int kGlyphCodeCount = kLastGlyphCode - kFirstGlyphCode + 1;
inline constexpr int kMaxFontHeight = 19;
inline constexpr int kMaxGlyphWidth = 8;
inline constexpr int kGlyphRowCapacity = 21;

constexpr std::size_t FontFileSize(int height)
{
    return 1 + static_cast<std::size_t>(kGlyphCodeCount) * (1 + static_cast<std::size_t>(height));
}

// One glyph. Codes outside 32..159 keep the zero-width, empty glyph.
struct TMyChar {
    uint8_t width = 0;
    std::array<uint8_t, kGlyphRowCapacity> rows{};
};

// One font, its glyphs indexed directly by character code.
struct TmyChars {
    std::string name;
    uint8_t height = 0;
    std::array<TMyChar, 256> chars{};
};

using PmyChars = std::unique_ptr<TmyChars>;

// Why a font could not be loaded: the file and what is wrong with it.
struct FontError {
    std::filesystem::path file;
    std::string message;

    // With "/" between folders on every system, as the toolkit shows names.
    std::string What() const { return file.generic_string() + ":" + message; }
};

struct ParsedFont {
    PmyChars font;
    std::string error;  // when font is empty
    explicit operator bool() const { return font != nullptr; }
};

// Builds a font from the bytes of a font file. Checks the height, every
// width and the length; reads nothing beyond what the height calls for.
ParsedFont ParseFont(std::span<const uint8_t> bytes, std::string name);

// The bytes of the font file of a font (the inverse of ParseFont).
std::vector<uint8_t> FontFileBytes(const TmyChars& font);

// The loaded fonts; a font's index here is the font index used everywhere
// else. The accessors answer 0, false or an empty name for a font index,
// row or column outside the library or the glyph rather than reading past it.
class TmyFonts {
public:
    // Reads a font file and appends it as fontName. A file that cannot be
    // read or is not a valid font leaves the library unchanged; the answer
    // then says why.
    std::optional<FontError> LoadFont(const std::filesystem::path& fileName, std::string fontName);
    void Add(PmyChars font);

    int Count() const { return static_cast<int>(fonts.size()); }
    const std::string& FontName(int font) const;
    uint8_t FontHeight(int font) const;
    uint8_t GlyphWidth(int font, uint8_t code) const;
    // Bit 7 - column of the glyph's row byte; false for column 8 and beyond.
    bool GlyphPixel(int font, uint8_t code, int column, int row) const;

    // The index of the first font with this name, or -1.
    int FindFont(std::string_view name) const;

    std::vector<PmyChars> fonts;

private:
    bool Valid(int font) const { return font >= 0 && font < Count(); }
};

}  // namespace lumivane
