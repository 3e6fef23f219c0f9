/*
 * Checks how font files are read into a TmyFonts library and how glyphs are looked up there. A
 * file is one height byte followed by the glyphs of codes 32 to 159, each a width byte and one
 * byte per row. The load table feeds damaged and intact files to LoadFont and demands that a
 * refused one leaves the library unchanged. The later tests cover the glyph order, the lookup of
 * single lamps and the search by name.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/text/fontFixtures.h"
#include "text/myFont.h"

namespace lumivane {
namespace {

using test::TempFolder;
using test::ValidFontBytes;
using test::WidthOffset;
using test::WriteBytes;

// One file to load. `bytes` is a function, so the content is built when its case runs and not
// while the table is set up.
struct LoadCase {
    const char* name;
    std::function<std::vector<uint8_t>()> bytes;
    bool loads;
    const char* error;  // part of the message when the font is refused
};

void PrintTo(const LoadCase& c, std::ostream* os)
{
    *os << c.name;
}

// A valid font with a single width byte overwritten, so that a refusal can only come from that
// width.
std::vector<uint8_t> WithWidth(int height, int code, uint8_t width)
{
    std::vector<uint8_t> bytes = ValidFontBytes(height);
    bytes[WidthOffset(height, code)] = width;
    return bytes;
}

// Zeros behind a height byte. The caller picks the size, which may or may not match the height.
std::vector<uint8_t> WithHeightByte(uint8_t height, size_t size)
{
    std::vector<uint8_t> bytes(size, 0);
    bytes[0] = height;
    return bytes;
}

// The length for height 10 is 1 + 128 * (1 + 10) = 1409. For height 20 it is 1 + 128 * 21 = 2689,
// so that file is complete and falls on its height alone. Height 255 would need 32769 bytes and
// gets 4000, yet the error is about the height, which is therefore checked before the length.
const LoadCase kLoadCases[] = {
    {"ExactLength", [] { return ValidFontBytes(10); }, true, ""},
    {"OneByteShort",
     [] {
         auto b = ValidFontBytes(10);
         b.pop_back();
         return b;
     },
     false, "read error: a font of height 10 needs 1409 bytes, the file has 1408"},
    {"ExtraBytes",
     [] {
         auto b = ValidFontBytes(10);
         b.insert(b.end(), {0xFF, 0xFF, 0xFF});
         return b;
     },
     true, ""},
    {"Empty", [] { return std::vector<uint8_t>{}; }, false, "read error"},
    {"HeightOnly", [] { return std::vector<uint8_t>{10}; }, false, "read error"},
    {"Height0", [] { return ValidFontBytes(0); }, true, ""},
    {"Height19", [] { return ValidFontBytes(19); }, true, ""},
    {"Height20", [] { return WithHeightByte(20, 2689); }, false, "Chybny vstupny subor"},
    {"Height255", [] { return WithHeightByte(255, 4000); }, false, "Chybny vstupny subor"},
    {"Width8AtCode32", [] { return WithWidth(10, 32, 8); }, true, ""},
    {"Width9AtCode32", [] { return WithWidth(10, 32, 9); }, false, "Wrong Font File32"},
    {"Width8AtCode159", [] { return WithWidth(10, 159, 8); }, true, ""},
    {"Width9AtCode159", [] { return WithWidth(10, 159, 9); }, false, "Wrong Font File159"},
    {"Width9ThenShort",
     [] {
         // The cut at the width of code 41 keeps code 40 whole. The file is both wrong and short,
         // and the wrong width must be the one reported.
         auto b = WithWidth(10, 40, 9);
         b.resize(WidthOffset(10, 41));
         return b;
     },
     false, "Wrong Font File40"},
};

class LoadFontTable : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadFontTable, LoadsOrLeavesTheLibraryAsItWas)
{
    const LoadCase& c = GetParam();
    TempFolder folder;
    TmyFonts fonts;
    // A font already in the library shows whether a failed load disturbs what was there; its name
    // and height are checked after both outcomes.
    fonts.Add(std::make_unique<TmyChars>(test::UniformFont(7, 3, 0xE0)));
    fonts.fonts[0]->name = "Before";

    WriteBytes(folder / "Case.fnt", c.bytes());
    const auto error = fonts.LoadFont(folder / "Case.fnt", "Case");
    if (c.loads) {
        EXPECT_FALSE(error) << error->What();
        ASSERT_EQ(fonts.Count(), 2);
        EXPECT_EQ(fonts.FontName(1), "Case");
    } else {
        ASSERT_TRUE(error);
        EXPECT_EQ(error->file, folder / "Case.fnt");
        EXPECT_NE(error->message.find(c.error), std::string::npos) << error->message;
        EXPECT_EQ(fonts.Count(), 1);
    }
    EXPECT_EQ(fonts.FontName(0), "Before");
    EXPECT_EQ(fonts.FontHeight(0), 7);
}

INSTANTIATE_TEST_SUITE_P(Files, LoadFontTable, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoadFont, FileThatCannotBeReadIsNamedInTheError)
{
    TempFolder folder;
    TmyFonts fonts;
    const auto missing = fonts.LoadFont(folder / "Missing.fnt", "Missing");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->What(), (folder / "Missing.fnt").generic_string() + ":No such file or directory");

    // A folder can carry the name of a font file, and it needs a message of its own.
    std::filesystem::create_directory(folder / "Dir.fnt");
    const auto dir = fonts.LoadFont(folder / "Dir.fnt", "Dir");
    ASSERT_TRUE(dir);
    EXPECT_EQ(dir->message, "is a folder, not a font file");
    EXPECT_EQ(fonts.Count(), 0);
}

TEST(LoadFont, ReadsEveryGlyphInFileOrder)
{
    // Glyph of code c: width c % 9, row r holds c + r.
    const int height = 4;
    // The braces accept an int here because `height` is a constant that fits into a byte; they
    // make a vector of one byte with the value 4.
    std::vector<uint8_t> bytes{height};
    for (int code = 32; code <= 159; ++code) {
        // The remainder runs through 0 to 8, so every permitted width occurs. The row values reach
        // at most 159 + 3 = 162 and fit into a byte.
        bytes.push_back(static_cast<uint8_t>(code % 9));
        for (int row = 0; row < height; ++row)
            bytes.push_back(static_cast<uint8_t>(code + row));
    }
    const ParsedFont parsed = ParseFont(bytes, "Order");
    ASSERT_TRUE(parsed) << parsed.error;
    for (int code = 32; code <= 159; ++code) {
        const TMyChar& glyph = parsed.font->chars[static_cast<size_t>(code)];
        EXPECT_EQ(glyph.width, code % 9) << code;
        for (int row = 0; row < height; ++row)
            EXPECT_EQ(glyph.rows[static_cast<size_t>(row)], code + row) << code << " row " << row;
        EXPECT_EQ(glyph.rows[height], 0) << "rows beyond the height stay empty";
    }
    // Writing the parsed font again must give the very bytes it was read from.
    EXPECT_EQ(FontFileBytes(*parsed.font), bytes);
}

// Column c is the bit 0x80 >> c. A glyph of width 3 has its trailing column in bit 0x10; at width
// 8 the eight bits are used up and column 8 has to read as dark.
TEST(GlyphAccess, BitsColumnsAndTheTrailingColumn)
{
    TmyChars font = test::UniformFont(2, 3, 0);
    font.chars['A'].width = 3;
    font.chars['A'].rows[0] = 0b1010'0000;  // columns 0 and 2
    font.chars['A'].rows[1] = 0b0001'0000;  // the trailing column (3)
    font.chars['W'].width = 8;
    font.chars['W'].rows[0] = 0xFF;
    TmyFonts fonts;
    fonts.Add(std::make_unique<TmyChars>(font));

    EXPECT_TRUE(fonts.GlyphPixel(0, 'A', 0, 0));
    EXPECT_FALSE(fonts.GlyphPixel(0, 'A', 1, 0));
    EXPECT_TRUE(fonts.GlyphPixel(0, 'A', 2, 0));
    EXPECT_TRUE(fonts.GlyphPixel(0, 'A', 3, 1));
    EXPECT_TRUE(fonts.GlyphPixel(0, 'W', 7, 0));
    EXPECT_FALSE(fonts.GlyphPixel(0, 'W', 8, 0)) << "a glyph of width 8 has no trailing bit";
}

TEST(GlyphAccess, OutsideTheLibraryAndTheGlyphCodesIsEmpty)
{
    TmyFonts empty;
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.FontName(0), "");
    EXPECT_EQ(empty.FontHeight(0), 0);
    EXPECT_EQ(empty.GlyphWidth(0, 'A'), 0);
    EXPECT_FALSE(empty.GlyphPixel(0, 'A', 0, 0));

    TmyFonts fonts;
    // The rows are fully lit, so a dark answer below comes from the range checks and not from a
    // dark glyph.
    fonts.Add(std::make_unique<TmyChars>(test::UniformFont(19, 8, 0xFF)));
    EXPECT_EQ(fonts.GlyphWidth(-1, 'A'), 0);
    EXPECT_EQ(fonts.GlyphWidth(1, 'A'), 0);
    EXPECT_FALSE(fonts.GlyphPixel(0, 'A', 0, 21));
    EXPECT_FALSE(fonts.GlyphPixel(0, 'A', -1, 0));
    for (const int code : {0, 31, 160, 255}) {
        EXPECT_EQ(fonts.GlyphWidth(0, static_cast<uint8_t>(code)), 0) << code;
        EXPECT_FALSE(fonts.GlyphPixel(0, static_cast<uint8_t>(code), 0, 0)) << code;
    }
}

// Names may occur twice in a library. The lower index is returned, and -1 for a name that is not
// there.
TEST(FindFont, FirstOfTheNameWins)
{
    TmyFonts fonts;
    for (const char* name : {"A1", "A2", "A1"}) {
        fonts.Add(std::make_unique<TmyChars>());
        fonts.fonts.back()->name = name;
    }
    EXPECT_EQ(fonts.FindFont("A1"), 0);
    EXPECT_EQ(fonts.FindFont("A2"), 1);
    EXPECT_EQ(fonts.FindFont("A3"), -1);
}

}  // namespace
}  // namespace lumivane
