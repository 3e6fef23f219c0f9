/*
 * Checks the import of BDF fonts, from text that BdfText builds out of a few glyphs. The first
 * tests follow a glyph through trimming, the width of the space and the choice of codes. A table
 * of damaged or oversized fonts then covers the refusals, with tests of the largest accepted sizes
 * beside it. The last test writes an imported font as a font file and parses it again, which ties
 * the import to the program's own format.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/text/fontFixtures.h"
#include "text/bdfImport.h"

namespace lumivane {
namespace {

using test::BdfGlyph;
using test::BdfText;

// An 'A' with a blank column at its left and blank rows above and below, a
// 'g' that reaches one row under the baseline, and an inkless space.
const BdfGlyph kSpace{32, 6, 0, 0, 0, 0, {}};
// 0x30 lights columns 2 and 3, and 0x48 columns 1 and 4, so the ink covers columns 1 to 4. Trimmed
// to the left edge it is 4 wide, and 0x48 becomes 0x90.
const BdfGlyph kA{65, 6, 6, 8, 0, -1, {"00", "30", "48", "48", "78", "48", "48", "00"}};
const BdfGlyph kG{103, 6, 4, 5, 1, -1, {"70", "90", "70", "10", "60"}};

// The rows actually in use; height must not exceed the number of rows a glyph can store.
std::vector<uint8_t> Rows(const TMyChar& glyph, int height)
{
    return std::vector<uint8_t>(glyph.rows.begin(), glyph.rows.begin() + height);
}

// All glyphs share one range of rows, from the highest ink to the lowest, so they keep their
// places relative to the baseline. A reaches from 5 down to 0 and g from 3 down to -1, which makes
// 7 rows: A has a blank row at the bottom and g two at the top.
TEST(ImportBdf, TrimsGlyphsToTheirInkAndRowsToTheInkedRows)
{
    const BdfImportResult result = ImportBdf(BdfText({kSpace, kA, kG}));
    ASSERT_TRUE(result) << result.error;
    const TmyChars& font = *result.font;
    EXPECT_EQ(result.glyphCount, 3);
    // A's top ink is 5 rows above the baseline, g's lowest 1 row below it.
    ASSERT_EQ(font.height, 7);
    EXPECT_EQ(font.chars['A'].width, 4);
    EXPECT_EQ(Rows(font.chars['A'], 7), (std::vector<uint8_t>{0x60, 0x90, 0x90, 0xF0, 0x90, 0x90, 0x00}));
    EXPECT_EQ(font.chars['g'].width, 4);
    EXPECT_EQ(Rows(font.chars['g'], 7), (std::vector<uint8_t>{0x00, 0x00, 0x70, 0x90, 0x70, 0x10, 0x60}));
    EXPECT_EQ(font.chars['B'].width, 0) << "a code the BDF font lacks stays empty";
}

// Half an advance is rounded up: 6 gives 3 and 9 gives 5. A width in the options replaces that
// result, here 2 instead of 3.
TEST(ImportBdf, SpaceIsHalfTheAdvanceUnlessGiven)
{
    const BdfImportResult automatic = ImportBdf(BdfText({kSpace, kA}));
    ASSERT_TRUE(automatic) << automatic.error;
    EXPECT_EQ(automatic.font->chars[' '].width, 3);

    BdfGlyph wideSpace = kSpace;
    wideSpace.advance = 9;
    EXPECT_EQ(ImportBdf(BdfText({wideSpace, kA})).font->chars[' '].width, 5);

    const BdfImportResult given = ImportBdf(BdfText({kSpace, kA}), BdfImportOptions{2});
    ASSERT_TRUE(given) << given.error;
    EXPECT_EQ(given.font->chars[' '].width, 2);
    EXPECT_EQ(Rows(given.font->chars[' '], 6), std::vector<uint8_t>(6, 0));

    // Without a space glyph the font's bounding box gives the advance (8).
    EXPECT_EQ(ImportBdf(BdfText({kA})).font->chars[' '].width, 4);
}

// The two skipped glyphs have 12 inked columns, more than the limit of 8, so the import succeeds
// only if they are passed over before widths are checked. The second A is 6 columns wide, and a
// width of 4 proves that the first one was kept. Code 159 is the last that counts.
TEST(ImportBdf, OnlyTheFirstGlyphOfCodes32To159Counts)
{
    const BdfGlyph wideOutside{200, 12, 12, 1, 0, 0, {"FFF0"}};
    const BdfGlyph unencoded{-1, 12, 12, 1, 0, 0, {"FFF0"}};
    BdfGlyph secondA = kA;
    secondA.rows = {"FC", "FC", "FC", "FC", "FC", "FC", "FC", "FC"};
    const BdfGlyph last{159, 6, 1, 1, 0, 0, {"80"}};
    const BdfImportResult result = ImportBdf(BdfText({kA, wideOutside, unencoded, secondA, last}));
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.glyphCount, 2);
    EXPECT_EQ(result.font->chars['A'].width, 4);
    EXPECT_EQ(result.font->chars[159].width, 1);
    EXPECT_EQ(result.font->chars[200].width, 0);
}

struct RefusalCase {
    const char* name;
    std::string bdf;
    // A part of the message, which may have more text around it.
    const char* error;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

// A font of one glyph, one column wide and inked in each row, so that trimming removes nothing and
// its height is exactly the given number.
std::string Tall(int rows)
{
    BdfGlyph bar{'|', 2, 1, rows, 0, -1, {}};
    bar.rows.assign(static_cast<size_t>(rows), "80");
    return BdfText({bar});
}

// Changes the first occurrence only. The text to replace must be present, otherwise
// std::string::replace throws std::out_of_range.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Has to stand before kRefusals, which is built from it: globals of one source file are
// initialised in the order of their definitions.
const std::string kGood = BdfText({kSpace, kA});

// Most cases damage one spot of the good font. Bitmap rows are counted from 0, so the 78 of A is
// row 4, and without its last two rows the ENDCHAR line is taken for row 6. EndsInsideAGlyph looks
// for c65 first, so that the cut falls before the BITMAP of A and not before that of the space.
const RefusalCase kRefusals[] = {
    {"GlyphNineColumnsWide", BdfText({{'W', 9, 9, 1, 0, 0, {"FF80"}}}),
     "the glyph of code 87 is 9 columns wide; at most 8"},
    {"TwentyRows", Tall(20), "the glyphs of codes 32 to 159 span 20 rows; at most 19"},
    {"NotBdf", "hello\n", "line 1: not a BDF font: it does not begin with STARTFONT"},
    {"Empty", "", "not a BDF font: it is empty"},
    {"NoEndFont", Replace(kGood, "ENDFONT\n", ""), "the font has no ENDFONT line"},
    {"NotHex", Replace(kGood, "\n78\n", "\n7G\n"), "line 28: bitmap row 4 is not hexadecimal"},
    {"ShortRow", Replace(kGood, "\n78\n", "\n7\n"), "bitmap row 4 needs 2 hex digits"},
    {"MissingRows", Replace(kGood, "48\n00\nENDCHAR", "ENDCHAR"), "bitmap row 6 needs 2 hex digits"},
    {"BbxOfThreeNumbers", Replace(kGood, "BBX 6 8 0 -1", "BBX 6 8 0"), "line 22: BBX needs four numbers"},
    {"HugeBbx", Replace(kGood, "BBX 6 8 0 -1", "BBX 60000 8 0 -1"), "BBX of 60000 x 8: at most 255 x 255"},
    {"EndsInsideAGlyph", kGood.substr(0, kGood.find("BITMAP", kGood.find("c65"))),
     "the file ends inside a glyph"},
    {"EndsInsideABitmap", kGood.substr(0, kGood.find("48")), "the file ends inside a bitmap"},
    {"NoEndChar", Replace(kGood, "00\nENDCHAR\nENDFONT", "00\nENDFONT"), "expected ENDCHAR"},
    {"NoGlyphs", BdfText({{200, 6, 1, 1, 0, 0, {"80"}}}), "the font has no glyph for the codes 32 to 159"},
};

class ImportBdfRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ImportBdfRefusals, SayWhatIsWrong)
{
    const RefusalCase& c = GetParam();
    const BdfImportResult result = ImportBdf(c.bdf);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
}

INSTANTIATE_TEST_SUITE_P(Fonts, ImportBdfRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// These are the largest sizes accepted, one step below the refused ones. The second glyph has a
// box 9 columns wide but ink in only 8, so the limit applies to the ink.
TEST(ImportBdf, NineteenRowsAndEightColumnsAreAccepted)
{
    const BdfImportResult tall = ImportBdf(Tall(19));
    ASSERT_TRUE(tall) << tall.error;
    EXPECT_EQ(tall.font->height, 19);

    const BdfImportResult wide = ImportBdf(BdfText({{'W', 9, 9, 1, 1, 0, {"FF00"}}}));
    ASSERT_TRUE(wide) << wide.error;
    EXPECT_EQ(wide.font->chars['W'].width, 8);
    EXPECT_EQ(wide.font->chars['W'].rows[0], 0xFF);
}

TEST(ImportBdf, WritesAFontFileThatLoadsBack)
{
    const BdfImportResult result = ImportBdf(BdfText({kSpace, kA, kG}));
    ASSERT_TRUE(result) << result.error;
    const std::vector<uint8_t> bytes = FontFileBytes(*result.font);
    ASSERT_EQ(bytes.size(), FontFileSize(7));
    const ParsedFont loaded = ParseFont(bytes, "Test");
    ASSERT_TRUE(loaded) << loaded.error;
    // Goes through every code of the file, including those without a glyph. The rows are compared
    // whole, so those below the font's height must agree as well.
    for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
        const TMyChar& a = result.font->chars[static_cast<size_t>(code)];
        const TMyChar& b = loaded.font->chars[static_cast<size_t>(code)];
        EXPECT_EQ(a.width, b.width) << code;
        EXPECT_EQ(a.rows, b.rows) << code;
    }
}

}  // namespace
}  // namespace lumivane
