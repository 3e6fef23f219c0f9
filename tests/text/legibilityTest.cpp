/*
 * Checks which glyphs CheckLegibility finds hard to tell apart, empty or too large for a sign, and
 * how LegibilityText words each finding. The tests start from LegibleFont, which yields no
 * findings, and spoil a few glyphs, so whatever is reported comes from those changes alone.
 * Findings are compared as whole lists, which fixes their order as well.
 */
#include <gtest/gtest.h>

#include "tests/text/fontFixtures.h"
#include "text/fontGlyphs.h"
#include "text/legibility.h"

namespace lumivane {
namespace {

using test::GlyphOf;
using test::LegibleFont;
using Kind = TLegibilityKind;

const TMyChar kH = GlyphOf(5, {"#...#", "#...#", "#####", "#...#", "#...#"});

TEST(Legibility, AFontOfDistinctGlyphsHasNothingToReport)
{
    EXPECT_EQ(CheckLegibility(LegibleFont(), {72, 10}), std::vector<TLegibilityFinding>{});
}

// Two glyphs to put into a clean font under the codes `first` and `second`, and the exact findings
// they must cause; an empty list means the pair is acceptable.
struct PairCase {
    const char* name;
    uint8_t first;
    TMyChar firstGlyph;
    uint8_t second;
    TMyChar secondGlyph;
    std::vector<TLegibilityFinding> found;
};

void PrintTo(const PairCase& c, std::ostream* os)
{
    *os << c.name;
}

// A finding names the lower code first, whatever the order here: 'O' and '0' come back as '0',
// 'O'. The distance counts lamps that differ. 'S' and '5' differ in the last column of rows 2 and
// 4, which makes 2 and is reported; 'A' and 'R' are also 2 apart but are no confusable pair. 'I'
// and 'l' differ in one lamp of row 0 and two of row 4, and 3 is enough.
const PairCase kPairCases[] = {
    {"HAndMDrawnAlike", 'H', kH, 'M', kH, {{Kind::Same, 'H', 'M', 0}}},
    {"WidthsDoNotTellThemApart", 'H', kH, 'M', GlyphOf(7, {"#...#", "#...#", "#####", "#...#", "#...#"}),
     {{Kind::Same, 'H', 'M', 0}}},
    {"OAndZeroOneLampApart", 'O', GlyphOf(4, {".##.", "#..#", "#..#", "#..#", ".##."}), '0',
     GlyphOf(4, {".##.", "#..#", "#.##", "#..#", ".##."}), {{Kind::OneLamp, '0', 'O', 1}}},
    {"SAndFiveTwoLampsApart", 'S', GlyphOf(3, {"###", "#..", "###", "..#", "###"}), '5',
     GlyphOf(3, {"###", "#..", "##.", "..#", "##."}), {{Kind::Confusable, '5', 'S', 2}}},
    {"OtherPairsTwoLampsApartAreFine", 'A', GlyphOf(3, {"###", "#.#", "###", "#.#", "#.#"}), 'R',
     GlyphOf(3, {"###", "#.#", "##.", "#.#", "#.."}), {}},
    {"ConfusablesThreeLampsApartAreFine", 'I', GlyphOf(3, {"###", ".#.", ".#.", ".#.", "###"}), 'l',
     GlyphOf(3, {"##.", ".#.", ".#.", ".#.", ".#."}), {}},
    {"ALetterInBothCases", 'c', GlyphOf(3, {"###", "#..", "#..", "#..", "###"}), 'C',
     GlyphOf(3, {"###", "#..", "#..", "#..", "###"}), {}},
    {"TheTrailingColumnIsDrawn", 'H', kH, 'M', GlyphOf(4, {"#...#", "#...#", "#####", "#...#", "#...#"}),
     {{Kind::Same, 'H', 'M', 0}}},
    {"LampsBeyondTheTrailingColumnAreNot", 'H', kH, 'M',
     GlyphOf(5, {"#...#..#", "#...#", "#####", "#...#", "#...#"}), {{Kind::Same, 'H', 'M', 0}}},
    {"CommaAndSemicolon", ',', GlyphOf(2, {"", "", "", ".#", "#."}), ';',
     GlyphOf(2, {"", ".#", "", ".#", "#."}), {{Kind::OneLamp, ',', ';', 1}}},
};

class LegibilityPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(LegibilityPairs, FoundInAFontOtherwiseDistinct)
{
    const PairCase& c = GetParam();
    TmyChars font = LegibleFont();
    font.chars[c.first] = c.firstGlyph;
    font.chars[c.second] = c.secondGlyph;
    EXPECT_EQ(CheckLegibility(font), c.found);
}

INSTANTIATE_TEST_SUITE_P(Fonts, LegibilityPairs, ::testing::ValuesIn(kPairCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Legibility, EmptyGlyphsAreReportedOnceAndNotPaired)
{
    TmyChars font = LegibleFont();
    font.chars['x'] = GlyphOf(4, {});
    font.chars['y'] = GlyphOf(0, {"#..."});  // its trailing column is drawn
    font.chars[0x80] = TMyChar{};
    font.chars['z'] = GlyphOf(2, {"...##"});  // lamps beyond the trailing column are not
    font.chars['~'] = TMyChar{};             // no sign a text needs
    // The order is that of the codes, not of the changes above. Three glyphs without visible lamps
    // look alike, yet no Same finding may appear between them.
    EXPECT_EQ(CheckLegibility(font), (std::vector<TLegibilityFinding>{
                                         {Kind::Empty, 'x'}, {Kind::Empty, 'z'}, {Kind::Empty, 0x80}}));
}

TEST(Legibility, GlyphsTheSignCannotHold)
{
    TmyChars font = LegibleFont();
    font.height = 12;
    // Row 11 lies below a sign of 10 rows but inside one of 12, so the same lamp is cut in the
    // first check and fits in the later one.
    font.chars['W'].rows[11] = 0x80;
    const std::vector<TLegibilityFinding> found = CheckLegibility(font, {7, 10});
    ASSERT_FALSE(found.empty());
    // Each glyph that is too wide has a finding of its own, while the height gives a single one
    // for the whole font, placed last.
    EXPECT_EQ(found.size(), 1u + std::count_if(found.begin(), found.end(), [](const TLegibilityFinding& f) {
                                  return f.kind == Kind::TooWide;
                              }));
    EXPECT_EQ(found.front(), (TLegibilityFinding{Kind::TooWide, '!', 0, 8, 7}));
    EXPECT_EQ(found.back(), (TLegibilityFinding{Kind::TooTall, 0, 0, 0, 10}));
    EXPECT_EQ(CheckLegibility(font, {8, 12}), std::vector<TLegibilityFinding>{});
    EXPECT_EQ(CheckLegibility(font), std::vector<TLegibilityFinding>{}) << "no sign, nothing to fit";
}

TEST(Legibility, FindingsNameTheGlyphsByTheirCharacters)
{
    // The character '"' is put in single quotes so that its own quote stays readable, and code
    // 0x80 is shown as the euro sign it stands for in Windows-1252.
    const std::pair<TLegibilityFinding, const char*> cases[] = {
        {{Kind::Same, 'H', 'M', 0}, "\"H\" and \"M\" look the same"},
        {{Kind::OneLamp, '0', 'O', 1}, "\"0\" and \"O\" differ in one lamp"},
        {{Kind::Confusable, '5', 'S', 2}, "\"5\" and \"S\" differ in only 2 lamps and are easily confused"},
        {{Kind::Empty, 0x80}, "\"\u20ac\" has no lamps"},
        {{Kind::Empty, '"'}, "'\"' has no lamps"},
        {{Kind::TooWide, 'W', 0, 8, 6}, "\"W\" is 8 columns wide, the sign 6"},
        {{Kind::TooTall, 0, 0, 0, 10}, "glyphs reach below the sign's 10 rows and are cut"},
    };
    for (const auto& [finding, text] : cases)
        EXPECT_EQ(LegibilityText(finding), text);
}

}  // namespace
}  // namespace lumivane
