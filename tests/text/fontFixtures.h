#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/processId.h"
#include "text/fontGlyphs.h"
#include "text/legibility.h"
#include "text/myFont.h"

namespace lumivane::test {

// The fonts shipped with the program, in the source tree.
inline std::filesystem::path ShippedFontsFolder()
{
    return std::filesystem::path(LUMIVANE_SOURCE_DIR) / "fonts";
}

// A font in memory: every glyph of codes 32..159 `width` columns wide with
// every row `rowBits`.
inline TmyChars UniformFont(int height, int width, uint8_t rowBits)
{
    TmyChars font;
    font.height = static_cast<uint8_t>(height);
    for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
        font.chars[static_cast<size_t>(code)].width = static_cast<uint8_t>(width);
        for (int row = 0; row < height && row < kGlyphRowCapacity; ++row)
            font.chars[static_cast<size_t>(code)].rows[static_cast<size_t>(row)] = rowBits;
    }
    return font;
}

// A glyph drawn as rows of '#' (lit) and '.' (dark), column 0 first; a row
// may be shorter than 8 columns.
inline TMyChar GlyphOf(int width, const std::vector<std::string>& rows)
{
    TMyChar glyph;
    glyph.width = static_cast<uint8_t>(width);
    for (size_t row = 0; row < rows.size() && row < glyph.rows.size(); ++row)
        for (size_t column = 0; column < rows[row].size() && column < 8; ++column)
            if (rows[row][column] == '#')
                glyph.rows[row] |= static_cast<uint8_t>(0x80 >> column);
    return glyph;
}

// The rows of a glyph as GlyphOf draws them, all 8 columns.
inline std::vector<std::string> GlyphRowsText(const TMyChar& glyph, int height)
{
    std::vector<std::string> rows;
    for (int row = 0; row < height; ++row) {
        std::string text;
        for (int column = 0; column < 8; ++column)
            text += (glyph.rows[static_cast<size_t>(row)] & (0x80 >> column)) != 0 ? '#' : '.';
        rows.push_back(text);
    }
    return rows;
}

// A font in which every glyph the legibility check looks at differs from
// every other in at least three lamps: three rows, firstRow and every other
// one after it, spell a number of its own.
inline TmyChars LegibleFont(int height = 7, int firstRow = 1)
{
    TmyChars font = EmptyFont(height);
    uint8_t number = 1;
    for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
        if (!IsCheckedGlyph(static_cast<uint8_t>(code)))
            continue;
        TMyChar& glyph = font.chars[static_cast<size_t>(code)];
        glyph.width = 8;
        for (int row = firstRow; row < firstRow + 5 && row < height; row += 2)
            glyph.rows[static_cast<size_t>(row)] = number;
        ++number;
    }
    return font;
}

// The bytes of a valid font file of this height; glyph widths 5, rows of a
// 5-column block.
inline std::vector<uint8_t> ValidFontBytes(int height)
{
    return FontFileBytes(UniformFont(height, 5, 0xF8));
}

// The offset of the width byte of a code in a font file of this height.
inline size_t WidthOffset(int height, int code)
{
    return 1 + static_cast<size_t>(code - kFirstGlyphCode) * (1 + static_cast<size_t>(height));
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// A fresh folder under the system's temporary folder, removed with its content.
class TempFolder {
public:
    TempFolder()
    {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("lumivane-text-" + std::to_string(testing::ProcessId()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// A BDF glyph: its code, advance, bounding box and bitmap rows in hex.
struct BdfGlyph {
    int code;
    int advance;
    int width;
    int height;
    int xOffset;
    int yOffset;
    std::vector<std::string> rows;
};

inline std::string BdfText(const std::vector<BdfGlyph>& glyphs)
{
    std::string text =
        "STARTFONT 2.1\n"
        "COMMENT made by the tests\n"
        "FONT -Test-Fixture-Medium-R-Normal--8-80-75-75-C-60-ISO10646-1\n"
        "SIZE 8 75 75\n"
        "FONTBOUNDINGBOX 8 8 0 -1\n"
        "STARTPROPERTIES 4\n"
        "FONT_ASCENT 7\n"
        "FONT_DESCENT 1\n"
        "CHARSET_REGISTRY \"ISO10646\"\n"
        "CHARSET_ENCODING \"1\"\n"
        "ENDPROPERTIES\n"
        "CHARS " +
        std::to_string(glyphs.size()) + "\n";
    for (const BdfGlyph& g : glyphs) {
        text += "STARTCHAR c" + std::to_string(g.code) + "\n";
        text += "ENCODING " + std::to_string(g.code) + "\n";
        text += "SWIDTH 500 0\n";
        text += "DWIDTH " + std::to_string(g.advance) + " 0\n";
        text += "BBX " + std::to_string(g.width) + " " + std::to_string(g.height) + " " +
                std::to_string(g.xOffset) + " " + std::to_string(g.yOffset) + "\n";
        text += "BITMAP\n";
        for (const std::string& row : g.rows)
            text += row + "\n";
        text += "ENDCHAR\n";
    }
    text += "ENDFONT\n";
    return text;
}

// A glyph of a Windows FNT font: its width and its rows, top row first, bit
// 15 being column 0.
struct FntGlyph {
    int width;
    std::vector<uint16_t> rows;
};

inline void PutLe(std::vector<uint8_t>& bytes, size_t offset, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// A Windows 3.0 FNT raster font of the codes first.. in order: a 148-byte
// header, a table of (width, offset) per glyph and one more, the glyphs'
// bitmaps in bands of 8 columns, each band its rows top first, and the face
// name.
inline std::vector<uint8_t> FntBytes(const std::string& faceName, int charset, int first, int height,
                                     int ascent, const std::vector<FntGlyph>& glyphs)
{
    const size_t count = glyphs.size();
    const size_t bitsOffset = 148 + (count + 1) * 6;
    std::vector<uint8_t> bits;
    std::vector<uint32_t> offsets;
    int maxWidth = 0;
    for (const FntGlyph& glyph : glyphs) {
        offsets.push_back(static_cast<uint32_t>(bitsOffset + bits.size()));
        maxWidth = std::max(maxWidth, glyph.width);
        for (int band = 0; band < (glyph.width + 7) / 8; ++band)
            for (int row = 0; row < height; ++row) {
                const uint16_t bitsOfRow =
                    row < static_cast<int>(glyph.rows.size()) ? glyph.rows[static_cast<size_t>(row)] : 0;
                bits.push_back(static_cast<uint8_t>(band == 0 ? bitsOfRow >> 8 : bitsOfRow & 0xFF));
            }
    }
    const size_t faceOffset = bitsOffset + bits.size();
    std::vector<uint8_t> bytes(faceOffset + faceName.size() + 1, 0);
    PutLe(bytes, 0, 0x300, 2);
    PutLe(bytes, 2, static_cast<uint32_t>(bytes.size()), 4);
    PutLe(bytes, 68, 10, 2);  // points
    PutLe(bytes, 70, 96, 2);  // vertical resolution
    PutLe(bytes, 72, 96, 2);  // horizontal resolution
    PutLe(bytes, 74, static_cast<uint32_t>(ascent), 2);
    PutLe(bytes, 83, 400, 2);  // weight
    bytes[85] = static_cast<uint8_t>(charset);
    PutLe(bytes, 88, static_cast<uint32_t>(height), 2);
    PutLe(bytes, 91, static_cast<uint32_t>(maxWidth), 2);
    PutLe(bytes, 93, static_cast<uint32_t>(maxWidth), 2);
    bytes[95] = static_cast<uint8_t>(first);
    bytes[96] = static_cast<uint8_t>(first + static_cast<int>(count) - 1);
    PutLe(bytes, 105, static_cast<uint32_t>(faceOffset), 4);
    PutLe(bytes, 113, static_cast<uint32_t>(bitsOffset), 4);
    for (size_t i = 0; i <= count; ++i) {
        PutLe(bytes, 148 + i * 6, i < count ? static_cast<uint32_t>(glyphs[i].width) : 0, 2);
        PutLe(bytes, 150 + i * 6, i < count ? offsets[i] : static_cast<uint32_t>(faceOffset), 4);
    }
    std::copy(bits.begin(), bits.end(), bytes.begin() + static_cast<std::ptrdiff_t>(bitsOffset));
    std::copy(faceName.begin(), faceName.end(), bytes.begin() + static_cast<std::ptrdiff_t>(faceOffset));
    return bytes;
}

// Codes 32 to 128 of a 7-row FNT font, ascent 6: an inkless space 6 columns
// wide, an 'A' of the given rows, the euro sign at 128 and inkless
// one-column glyphs between.
inline std::vector<uint8_t> SmallFnt(const std::string& face, int charset,
                                     const std::vector<uint16_t>& rowsOfA)
{
    std::vector<FntGlyph> glyphs;
    for (int code = 32; code <= 128; ++code) {
        if (code == ' ')
            glyphs.push_back({6, {}});
        else if (code == 'A')
            glyphs.push_back({6, rowsOfA});
        else if (code == 128)
            glyphs.push_back({6, {0x0000, 0x3800, 0x4000, 0xF000, 0xF000, 0x4000, 0x3800}});
        else
            glyphs.push_back({1, {}});
    }
    return FntBytes(face, charset, 32, 7, 6, glyphs);
}

// The rows of an 'A' of SmallFnt with this top row.
inline std::vector<uint16_t> RowsOfA(uint16_t top)
{
    return {top, 0x5000, 0x8800, 0xF800, 0x8800, 0x8800, 0x8800};
}

// A FON: a DOS stub whose new (NE) executable header leads to a resource
// table of one type, FONT (0x8008), with every FNT font as a resource.
inline std::vector<uint8_t> FonBytes(const std::vector<std::vector<uint8_t>>& fonts)
{
    constexpr size_t kNe = 64;
    constexpr size_t kResources = kNe + 64;
    const size_t names = kResources + 2 + 8 + fonts.size() * 12 + 2;
    size_t at = (names + 16 + 15) / 16 * 16;
    std::vector<uint8_t> bytes(at, 0);
    bytes[0] = 'M';
    bytes[1] = 'Z';
    PutLe(bytes, 0x3C, kNe, 4);
    bytes[kNe] = 'N';
    bytes[kNe + 1] = 'E';
    PutLe(bytes, kNe + 36, kResources - kNe, 2);
    PutLe(bytes, kNe + 38, static_cast<uint32_t>(names - kNe), 2);
    PutLe(bytes, kResources, 0, 2);  // offsets and lengths in bytes
    PutLe(bytes, kResources + 2, 0x8008, 2);
    PutLe(bytes, kResources + 4, static_cast<uint32_t>(fonts.size()), 2);
    for (size_t i = 0; i < fonts.size(); ++i) {
        const size_t entry = kResources + 10 + i * 12;
        PutLe(bytes, entry, static_cast<uint32_t>(bytes.size()), 2);
        PutLe(bytes, entry + 2, static_cast<uint32_t>(fonts[i].size()), 2);
        PutLe(bytes, entry + 6, static_cast<uint32_t>(0x8001 + i), 2);
        bytes.insert(bytes.end(), fonts[i].begin(), fonts[i].end());
        bytes.resize((bytes.size() + 15) / 16 * 16, 0);
    }
    return bytes;
}

}  // namespace lumivane::test
