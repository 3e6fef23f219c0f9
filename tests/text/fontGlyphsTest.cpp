/*
 * Checks the editing operations on glyphs and whole fonts: fitting widths, shifting, flipping,
 * copying, making an empty font and switching single lamps. Glyphs are drawn with GlyphOf as rows
 * of '#' and '.', changed in place, and in the picture tests turned back to text with
 * GlyphRowsText, so a failure shows the shape. Fitting, shifting and flipping are told the font's
 * height, because a glyph holds a fixed number of rows and only its own width.
 */
#include <gtest/gtest.h>

#include "tests/text/fontFixtures.h"
#include "text/fontGlyphs.h"

namespace lumivane {
namespace {

using test::GlyphOf;
using test::GlyphRowsText;
using Rows = std::vector<std::string>;

// One glyph before and after FitGlyphWidth at three rows; `changed` is the expected return value.
struct FitCase {
    const char* name;
    TMyChar glyph;
    Rows rows;  // after fitting
    int width;
    bool changed;
};

void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << c.name;
}

// A fitted glyph runs from its leftmost lit column to its rightmost. In BlankColumnsAtTheLeftGo
// the lamps span columns 2 to 3, so the rows move two columns left and the width becomes 3 - 2 + 1
// = 2. Lamps beyond the old width count too; without lamps the old width stays, be it 3 or 0.
const FitCase kFitCases[] = {
    {"LampsAtBothEdges", GlyphOf(5, {"#......#", "........", ".#......"}),
     {"#......#", "........", ".#......"}, 8, true},
    {"NoLampsKeepTheWidth", GlyphOf(3, {}), {"........", "........", "........"}, 3, false},
    {"ZeroWidthWithoutLamps", GlyphOf(0, {}), {"........", "........", "........"}, 0, false},
    {"TrailingColumnCounts", GlyphOf(4, {"####....", "...##...", "....#..."}),
     {"####....", "...##...", "....#..."}, 5, true},
    {"BlankColumnsAtTheLeftGo", GlyphOf(6, {"..##....", "...#....", "..#....."}),
     {"##......", ".#......", "#......."}, 2, true},
    {"LampsBeyondTheTrailingColumn", GlyphOf(2, {"##......", "......#."}),
     {"##......", "......#.", "........"}, 7, true},
    {"AlreadyFitted", GlyphOf(3, {"###.....", "#.#....."}), {"###.....", "#.#.....", "........"}, 3, false},
    {"ZeroWidthWithATrailingLamp", GlyphOf(0, {"#.......", "#......."}),
     {"#.......", "#.......", "........"}, 1, true},
};

class FitWidth : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitWidth, WidthFromTheLamps)
{
    const FitCase& c = GetParam();
    TMyChar glyph = c.glyph;
    EXPECT_EQ(FitGlyphWidth(glyph, 3), c.changed);
    EXPECT_EQ(glyph.width, c.width);
    EXPECT_EQ(GlyphRowsText(glyph, 3), c.rows);
}

INSTANTIATE_TEST_SUITE_P(Glyphs, FitWidth, ::testing::ValuesIn(kFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FitWidth, AWholeFontAtOnceKeepsItsSpaces)
{
    TmyChars font = EmptyFont(5);
    font.chars['A'] = GlyphOf(7, {".##.....", "#..#....", "####....", "#..#....", "#..#...."});
    font.chars['.'] = GlyphOf(1, {"", "", "", "", "#......."});
    const uint8_t space = font.chars[' '].width;
    // The result counts changed glyphs: 'A' loses its blank left column and goes from 7 to 4,
    // while '.' already fits. A second run finds nothing to do.
    EXPECT_EQ(FitFontWidths(font), 1);
    EXPECT_EQ(font.chars['A'].width, 4);
    EXPECT_EQ(font.chars['.'].width, 1);
    EXPECT_EQ(font.chars[' '].width, space);
    EXPECT_EQ(FitFontWidths(font), 0);
}

struct ShiftCase {
    TGlyphShift direction;
    Rows rows;
};

TEST(ShiftGlyph, OneLampEachWayLosingWhatFallsOff)
{
    const TMyChar start = GlyphOf(8, {"#......#", ".##.....", "...#...."});
    const ShiftCase cases[] = {
        {TGlyphShift::Left, {"......#.", "##......", "..#....."}},
        {TGlyphShift::Right, {".#......", "..##....", "....#..."}},
        {TGlyphShift::Up, {".##.....", "...#....", "........"}},
        {TGlyphShift::Down, {"........", "#......#", ".##....."}},
    };
    for (const ShiftCase& c : cases) {
        TMyChar glyph = start;
        ShiftGlyph(glyph, 3, c.direction);
        EXPECT_EQ(GlyphRowsText(glyph, 3), c.rows) << static_cast<int>(c.direction);
        EXPECT_EQ(glyph.width, 8);
        // Row 3 is the first past the three in use; a move down must drop the old bottom row, not
        // store it there.
        EXPECT_EQ(glyph.rows[3], 0) << "nothing moves below the font's rows";
    }
}

TEST(FlipGlyph, WithinTheWidthOrTheRows)
{
    // Column 3 is lit outside the width of 3. A horizontal flip mirrors columns 0 to 2 only, so
    // ##.# becomes .###; a vertical flip moves rows whole, that lamp included.
    const TMyChar start = GlyphOf(3, {"##.#....", "#.......", "..#....."});
    TMyChar horizontal = start;
    FlipGlyph(horizontal, 3, TGlyphFlip::Horizontal);
    EXPECT_EQ(GlyphRowsText(horizontal, 3), (Rows{".###....", "..#.....", "#......."}))
        << "the trailing lamp of row 0 stays";
    TMyChar vertical = start;
    FlipGlyph(vertical, 3, TGlyphFlip::Vertical);
    EXPECT_EQ(GlyphRowsText(vertical, 3), (Rows{"..#.....", "#.......", "##.#...."}));
    FlipGlyph(horizontal, 3, TGlyphFlip::Horizontal);
    EXPECT_EQ(horizontal.rows, start.rows) << "twice is the glyph as it was";
}

TEST(CopyGlyph, ToAnotherCodeWithinTheFontsRows)
{
    TmyChars font = EmptyFont(2);
    font.chars['E'] = GlyphOf(3, {"###.....", "#......."});
    CopyGlyph(font, 'E', 0x80);
    EXPECT_EQ(font.chars[0x80].width, 3);
    EXPECT_EQ(font.chars[0x80].rows, font.chars['E'].rows);

    // A glyph from a taller font loses its rows below this one's.
    PutGlyph(font, 'F', GlyphOf(12, {"#.......", "#.......", "#......."}));
    // GlyphOf passes the width of 12 through unchecked, so it is PutGlyph that cuts it to the
    // limit.
    EXPECT_EQ(font.chars['F'].width, kMaxGlyphWidth);
    EXPECT_EQ(font.chars['F'].rows[2], 0);
    EXPECT_EQ(FontFileBytes(font).size(), FontFileSize(2));
}

TEST(EmptyFont, NoLampsAndASpace)
{
    for (const int height : {1, 7, 19}) {
        const TmyChars font = EmptyFont(height);
        EXPECT_EQ(font.height, height);
        // A third of the height rounded down, but at least 1: heights 1, 7 and 19 give 1, 2 and 6.
        EXPECT_EQ(font.chars[' '].width, std::max(1, height / 3));
        for (int code = 33; code <= kLastGlyphCode; ++code) {
            EXPECT_EQ(font.chars[static_cast<size_t>(code)].width, 0) << code;
            EXPECT_TRUE(GlyphEmpty(font.chars[static_cast<size_t>(code)], height)) << code;
        }
        const ParsedFont back = ParseFont(FontFileBytes(font), "back");
        ASSERT_TRUE(back) << back.error;
    }
}

TEST(GlyphLamps, OutsideTheGlyphIsDarkAndStaysDark)
{
    TMyChar glyph;
    SetGlyphLamp(glyph, 8, 0, true);
    SetGlyphLamp(glyph, -1, 0, true);
    SetGlyphLamp(glyph, 0, kGlyphRowCapacity, true);
    EXPECT_EQ(glyph.rows, TMyChar{}.rows);
    SetGlyphLamp(glyph, 7, 2, true);
    EXPECT_TRUE(GlyphLamp(glyph, 7, 2));
    // Column 7 is the lowest bit of the row byte, column 0 the highest.
    EXPECT_EQ(glyph.rows[2], 0x01);
    EXPECT_FALSE(GlyphLamp(glyph, 8, 2));
    SetGlyphLamp(glyph, 7, 2, false);
    EXPECT_EQ(glyph.rows[2], 0);
}

}  // namespace
}  // namespace lumivane
