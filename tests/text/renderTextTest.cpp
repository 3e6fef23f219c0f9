/*
 * Checks where RenderText puts the glyphs of a line on a screen. BlockFont supplies solid glyphs,
 * so GlyphStarts can read the column of each glyph back from row 0, while other tests compare
 * complete rows. The layout is the same throughout: the glyph widths are summed, a gap is derived
 * from the space left, and the line is centred or, if too wide, starts at column 0. Screens are
 * often given stray lamps first to show that drawing replaces the old content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/text/fontFixtures.h"
#include "tests/screenRows.h"
#include "text/renderText.h"

namespace lumivane {
namespace {

// A library of one font whose glyphs are full blocks `width` columns wide.
TmyFonts BlockFont(int height, int width)
{
    TmyFonts fonts;
    // For width 5, 0xFF00 >> 5 is 0x7F8 and the cast keeps 0xF8: five lit columns with the
    // trailing one dark. Without that dark column neighbouring blocks would merge in GlyphStarts
    // when the gap is 1.
    const auto bits = static_cast<uint8_t>(0xFF00 >> width);
    fonts.Add(std::make_unique<TmyChars>(test::UniformFont(height, width, bits)));
    return fonts;
}

// The first column of each run of lit columns in row 0.
std::vector<int> GlyphStarts(const TmyScreen& screen)
{
    std::vector<int> starts;
    for (int x = 0; x < screen.Width(); ++x)
        if (screen.GetPixel(x, 0) && (x == 0 || !screen.GetPixel(x - 1, 0)))
            starts.push_back(x);
    return starts;
}

using testing::LitCount;
using testing::Rows;

struct SpreadCase {
    int characters;
    std::vector<int> starts;
};

void PrintTo(const SpreadCase& c, std::ostream* os)
{
    *os << c.characters << " characters";
}

class RenderSpread : public ::testing::TestWithParam<SpreadCase> {};

// Glyphs of 5 columns on 72: the gap is (72 - sum) / (n - 1), kept within 1..5,
// and the line is centred.
TEST_P(RenderSpread, WorkedExamplesOn72Columns)
{
    // Two characters: sum 10, gap 62 cut to 5, total 15, start (72 - 15) / 2 = 28, the second
    // glyph at 28 + 5 + 5 = 38. Twelve: sum 60, gap 12 / 11 = 1, total 71, start 0. One character
    // has no gap, so the division by n - 1 must not take place.
    const SpreadCase& c = GetParam();
    const TmyFonts fonts = BlockFont(7, 5);
    TmyScreen screen(72, 10);
    RenderText(screen, std::string(static_cast<size_t>(c.characters), 'A'), fonts, 0);
    EXPECT_EQ(GlyphStarts(screen), c.starts);
    EXPECT_TRUE(screen.isText);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, RenderSpread,
    ::testing::Values(SpreadCase{1, {33}}, SpreadCase{2, {28, 38}}, SpreadCase{3, {23, 33, 43}},
                      SpreadCase{12, {0, 6, 12, 18, 24, 30, 36, 42, 48, 54, 60, 66}},
                      // Wider than the screen: from column 0, gaps of 1, cut at the right edge.
                      SpreadCase{13, {0, 6, 12, 18, 24, 30, 36, 42, 48, 54, 60, 66}}));

TEST(RenderText, TheTwoGlyphsOfTheWorkedExampleCoverTheirColumns)
{
    const TmyFonts fonts = BlockFont(7, 5);
    TmyScreen screen(72, 10);
    RenderText(screen, "AB", fonts, 0);
    const std::string row = "............................#####.....#####.............................";
    for (int y = 0; y < 7; ++y)
        EXPECT_EQ(Rows(screen)[static_cast<size_t>(y)], row) << y;
    for (int y = 7; y < 10; ++y)
        EXPECT_EQ(Rows(screen)[static_cast<size_t>(y)], std::string(72, '.')) << y;
}

TEST(RenderText, TrailingColumnBitShowsInTheGap)
{
    TmyChars font = test::UniformFont(2, 3, 0b1110'0000);
    font.chars['x'].rows[1] = 0b1111'0000;  // columns 0..2 and the trailing column 3
    TmyFonts fonts;
    fonts.Add(std::make_unique<TmyChars>(font));
    TmyScreen screen(11, 2);
    // The second glyph starts at 3 + 5 = 8 and ends in column 10. Its trailing column would be
    // column 11, beyond the screen, so only the first glyph shows its trailing lamp.
    RenderText(screen, "xx", fonts, 0);
    // sum 6, gap 5, total 11, x = 0.
    EXPECT_EQ(Rows(screen), (std::vector<std::string>{"###.....###", "####....###"}));
}

TEST(RenderText, NineteenRowFontOnTenRowsShowsItsTopRows)
{
    TmyChars font = test::UniformFont(19, 1, 0);
    // Even rows are lit and odd ones dark, so a font that was scaled or moved to fit ten rows
    // would break the pattern.
    for (int row = 0; row < 19; ++row)
        font.chars['i'].rows[static_cast<size_t>(row)] = row % 2 == 0 ? 0x80 : 0;
    TmyFonts fonts;
    fonts.Add(std::make_unique<TmyChars>(font));
    TmyScreen screen(3, 10);
    RenderText(screen, "i", fonts, 0);
    EXPECT_EQ(Rows(screen), (std::vector<std::string>{".#.", "...", ".#.", "...", ".#.", "...", ".#.", "...",
                                                      ".#.", "..."}));
}

TEST(RenderText, ShortFontLeavesTheLowerRowsDark)
{
    const TmyFonts fonts = BlockFont(7, 5);
    TmyScreen screen(48, 16);
    RenderText(screen, "A", fonts, 0);
    // One glyph of 5 columns by 7 rows gives 35 lamps.
    EXPECT_EQ(LitCount(screen), 35);
    for (int y = 7; y < 16; ++y)
        for (int x = 0; x < 48; ++x)
            EXPECT_EQ(screen.GetPixel(x, y), 0) << x << "," << y;
}

TEST(RenderText, EmptyTextGivesABlankTextScreen)
{
    const TmyFonts fonts = BlockFont(7, 5);
    TmyScreen screen(72, 10);
    screen.SetPixel(3, 3, 1);
    RenderText(screen, "", fonts, 0);
    EXPECT_EQ(LitCount(screen), 0);
    EXPECT_TRUE(screen.isText);
}

TEST(RenderText, ReplacesTheWholeScreenAndRepeatsItself)
{
    const TmyFonts fonts = BlockFont(7, 5);
    TmyScreen screen(72, 10);
    // Row 9 lies below the 7 rows of the font, where no glyph would overwrite the old lamps; they
    // vanish only if the screen is cleared.
    for (int x = 0; x < 72; ++x)
        screen.SetPixel(x, 9, 1);
    RenderText(screen, "AB", fonts, 0);
    const std::vector<std::string> first = Rows(screen);
    RenderText(screen, "AB", fonts, 0);
    EXPECT_EQ(Rows(screen), first);
    EXPECT_EQ(first[9], std::string(72, '.'));
    EXPECT_TRUE(screen.isText);
}

TEST(RenderText, WithoutThatFontDrawsNothing)
{
    TmyScreen screen(72, 10);
    screen.SetPixel(0, 0, 1);
    RenderText(screen, "Hello", TmyFonts{}, 0);
    EXPECT_EQ(LitCount(screen), 0);
    EXPECT_TRUE(screen.isText);

    // The library holds one font, so 1 is just past its end and -1 just before its start.
    const TmyFonts fonts = BlockFont(7, 5);
    RenderText(screen, "Hello", fonts, 1);
    EXPECT_EQ(LitCount(screen), 0);
    RenderText(screen, "Hello", fonts, -1);
    EXPECT_EQ(LitCount(screen), 0);
}

TEST(RenderText, CodesWithoutGlyphsAreZeroWide)
{
    const TmyFonts fonts = BlockFont(7, 5);
    TmyScreen screen(72, 10);
    // The length is passed along with the bytes so that the string holds exactly these three
    // codes, none of which lies within 32 to 159.
    RenderText(screen, std::string("\x01\xE1\xFF", 3), fonts, 0);
    EXPECT_EQ(LitCount(screen), 0);

    // Between two glyphs a zero-width one still adds a gap: sum 10, gap 31 -> 5,
    // total 20, x = 26; the second glyph follows two gaps later.
    RenderText(screen,
               std::string("A\xE1"
                           "A",
                           3),
               fonts, 0);
    EXPECT_EQ(GlyphStarts(screen), (std::vector<int>{26, 41}));
}

TEST(RenderText, LongTextStaysOnTheScreen)
{
    const TmyFonts fonts = BlockFont(16, 8);
    TmyScreen screen(33, 6);
    RenderText(screen, std::string(100000, 'W'), fonts, 0);
    // The gap stays at 1, so glyphs start 9 columns apart. The one at 27 is cut at the right edge
    // of column 32, and the next would start at 36.
    EXPECT_EQ(GlyphStarts(screen), (std::vector<int>{0, 9, 18, 27}));
}

}  // namespace
}  // namespace lumivane
