#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/processId.h"
#include "text/myFont.h"

namespace lumivane::test {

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
        "STARTPROPERTIES 2\n"
        "FONT_ASCENT 7\n"
        "FONT_DESCENT 1\n"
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

}  // namespace lumivane::test
