/*
 * Checks how MakeTextEffect turns a text into frames, and what surrounds it: splitting into pages,
 * replacing characters the font lacks, measuring the memory cost and adding frames to a project.
 * The expected pictures are built independently: NaturalStrip draws the whole line once and Window
 * cuts the sign's view out of it at a given offset, and Lamps makes both sides comparable as text.
 * Frames refer to screens by index, so frames with the same picture can share one screen; several
 * tests count both. The cost tests fill a project almost to a limit and then measure an effect
 * against it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/memoryUse.h"
#include "tests/text/fontFixtures.h"
#include "text/effectCost.h"
#include "text/fontFolder.h"
#include "text/renderText.h"
#include "text/textEffect.h"
#include "text/transliterate.h"

namespace lumivane {
namespace {

// The sign of these tests. Its 72 * 10 = 720 lamps pack into the 90 bytes per screen that the cost
// test counts.
constexpr int kW = 72;
constexpr int kH = 10;

// Seven rows; every glyph 5 columns wide but the space (3), each with rows
// of its own so that a shifted frame never equals another; 'A' lights its
// trailing column on row 0.
TmyFonts PatternFont()
{
    TmyChars font = test::UniformFont(7, 5, 0);
    for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
        TMyChar& glyph = font.chars[static_cast<size_t>(code)];
        // The mask 0xF8 keeps the five columns of the glyph and leaves the trailing one dark. 0x80
        // keeps column 0 lit in each row, so a glyph's left edge is always visible.
        for (int r = 0; r < 7; ++r)
            glyph.rows[static_cast<size_t>(r)] = static_cast<uint8_t>(((code + r * 3) * 0x9D) & 0xF8) | 0x80;
    }
    // A space has width but no lamps. The typewriter and page tests depend on this: typing it
    // changes nothing on the sign, yet it moves the following glyph.
    font.chars[' '] = TMyChar{3, {}};
    // Column 5 is the bit 0x80 >> 5 = 0x04, the trailing column of a glyph 5 wide. It lands in the
    // gap after the 'A' and shows whether effects carry it along.
    font.chars['A'].rows[0] |= 0x04;
    TmyFonts fonts;
    fonts.Add(std::make_unique<TmyChars>(font));
    return fonts;
}

// The text drawn glyph after glyph, each with its trailing column, `spacing`
// columns apart, on a screen just as wide as the line.
TmyScreen NaturalStrip(const std::string& text, const TmyFonts& fonts, int spacing)
{
    int width = 0;
    for (const char ch : text)
        width += fonts.GlyphWidth(0, static_cast<uint8_t>(ch)) + spacing;
    // Each glyph added one spacing and the last needs none: "AB" gives 2 * (5 + 1) - 1 = 11
    // columns. The lower bound of 1 keeps an empty text from asking for a screen of width 0 or
    // less.
    TmyScreen strip(std::max(width - spacing, 1), fonts.FontHeight(0));
    int x = 0;
    for (const char ch : text) {
        const auto code = static_cast<uint8_t>(ch);
        // The loop runs one column past the width to take in the trailing column. Dark lamps are
        // written as well, so at spacing 0 the next glyph's first column replaces it.
        for (int c = 0; c <= fonts.GlyphWidth(0, code); ++c)
            for (int r = 0; r < fonts.FontHeight(0); ++r)
                strip.SetPixel(x + c, r, fonts.GlyphPixel(0, code, c, r) ? 1 : 0);
        x += fonts.GlyphWidth(0, code) + spacing;
    }
    return strip;
}

// The sign's picture of the strip's columns [0, end) placed at (x, y).
TmyScreen Window(const TmyScreen& strip, int end, int x, int y)
{
    TmyScreen screen(kW, kH);
    // Column c of the sign shows column c - x of the strip, so a negative x moves the line out to
    // the left. Only columns are bounded here; a row r - y outside the strip goes to GetPixel,
    // which has to read it as dark, as for y = 9, where row 0 asks for row -9.
    for (int c = 0; c < kW; ++c)
        for (int r = 0; r < kH; ++r)
            if (c - x >= 0 && c - x < end)
                screen.SetPixel(c, r, strip.GetPixel(c - x, r - y));
    return screen;
}

// One line of '#' and '.' per row, so a failed comparison prints both pictures.
std::string Lamps(const TmyScreen& screen)
{
    std::string rows;
    for (int r = 0; r < screen.Height(); ++r) {
        for (int c = 0; c < screen.Width(); ++c)
            rows += screen.GetPixel(c, r) ? '#' : '.';
        rows += '\n';
    }
    return rows;
}

// Goes from the frame to its screen by the index stored in the frame. Both lookups use at(), so a
// frame or screen that does not exist throws instead of reading stray memory.
const TmyScreen& FrameScreen(const TEffectFrames& made, int frame)
{
    return made.screens.at(static_cast<size_t>(made.frames.at(static_cast<size_t>(frame)).screen));
}

// Where the strip must stand in one frame. A negative frame counts from the end, so -1 is the
// last. An `end` of 0 shows no column and describes the dark half of a blink.
struct Placed {
    int frame;
    int x;
    int y;
    int end = -1;  // the columns of the strip shown; -1: all
};

struct EffectCase {
    const char* name;
    TEffectKind kind;
    // A scroll to the left has taken one step by its first frame: x is 72 - step * (frame + 1).
    // Step 4 starts at 68, stands at -8 in frame 19 and leaves the sign at -12 in frame 20.
    // ScrollHold follows the same rule until its resting place: with step 8 frame 4 is at 32, and
    // frame 5 stops at the centred column 30 instead of going on to 24.
    int step;
    std::string text;
    // Blank columns between glyphs. At spacing 0 "AB" is 10 columns wide instead of 11, so step 3
    // needs 82 / 3 rounded up, 28 frames.
    int spacing;
    // The font leaves 10 - 7 = 3 rows free. Top puts the strip at row 0, Middle at 3 / 2 = 1 and
    // Bottom at 3. The vertical scrolls run through these rows: upwards by single steps from 9 to
    // -7, which takes 17 frames.
    TVerticalPlace place;
    // The horizontal scrolls cross the sign and the strip: 72 + 11 = 83 columns, so 83 frames at
    // step 1 and 21 at step 4, where the last step overshoots. The typewriter needs one frame per
    // character.
    int frames;
    // Smaller than `frames` where pictures repeat: a blink of 6 frames has a lit and a dark
    // screen, and typing the space in "B A" shows the same lamps as the 'B' before it.
    int screens;
    // Only these frames are compared lamp by lamp; the others are covered by the two counts. For a
    // line wider than the sign the resting place is where its right end meets the edge: 14 glyphs
    // are 83 columns wide and stop at 72 - 83 = -11, and 13 typed glyphs, 77 wide, end at -5.
    std::vector<Placed> chosen;
};

void PrintTo(const EffectCase& c, std::ostream* os)
{
    *os << c.name;
}

class EffectTable : public ::testing::TestWithParam<EffectCase> {};

TEST_P(EffectTable, FramesAreTheStripWindowed)
{
    const EffectCase& c = GetParam();
    const TmyFonts fonts = PatternFont();
    TTextEffect effect;
    effect.kind = c.kind;
    effect.step = c.step;
    effect.spacing = c.spacing;
    effect.place = c.place;
    effect.time = 5;
    effect.hold = 99;
    const TEffectFrames made = MakeTextEffect(c.text, fonts, 0, effect, kW, kH);
    EXPECT_EQ(made.frames.size(), static_cast<size_t>(c.frames));
    EXPECT_EQ(made.screens.size(), static_cast<size_t>(c.screens));
    // The strip takes the spacing of the case, so the expected picture and the effect agree on the
    // width of the line.
    const TmyScreen strip = NaturalStrip(c.text, fonts, c.spacing);
    for (const Placed& p : c.chosen) {
        // Turns a frame counted from the end into an index: -1 of 83 frames becomes 82.
        const int frame = p.frame < 0 ? c.frames + p.frame : p.frame;
        const TmyScreen expected = Window(strip, p.end < 0 ? strip.Width() : p.end, p.x, p.y);
        EXPECT_EQ(Lamps(FrameScreen(made, frame)), Lamps(expected)) << "frame " << frame;
    }
}

// "AB" is 11 columns at spacing 1, centred at column 30; "B A" 15, at 28.
INSTANTIATE_TEST_SUITE_P(Effects, EffectTable,
                         ::testing::Values(EffectCase{"left1",
                                                      TEffectKind::ScrollLeft,
                                                      1,
                                                      "AB",
                                                      1,
                                                      TVerticalPlace::Top,
                                                      83,
                                                      83,
                                                      {{0, 71, 0}, {40, 31, 0}, {81, -10, 0}, {-1, -11, 0}}},
                                           EffectCase{"left4",
                                                      TEffectKind::ScrollLeft,
                                                      4,
                                                      "AB",
                                                      1,
                                                      TVerticalPlace::Top,
                                                      21,
                                                      21,
                                                      {{0, 68, 0}, {19, -8, 0}, {20, -12, 0}}},
                                           EffectCase{"leftTight",
                                                      TEffectKind::ScrollLeft,
                                                      3,
                                                      "AB",
                                                      0,
                                                      TVerticalPlace::Middle,
                                                      28,
                                                      28,
                                                      {{0, 69, 1}, {20, 9, 1}}},
                                           EffectCase{"right1",
                                                      TEffectKind::ScrollRight,
                                                      1,
                                                      "AB",
                                                      1,
                                                      TVerticalPlace::Bottom,
                                                      83,
                                                      83,
                                                      {{0, -10, 3}, {82, 72, 3}}},
                                           EffectCase{"up1",
                                                      TEffectKind::ScrollUp,
                                                      1,
                                                      "AB",
                                                      1,
                                                      TVerticalPlace::Top,
                                                      17,
                                                      17,
                                                      {{0, 30, 9}, {9, 30, 0}, {16, 30, -7}}},
                                           EffectCase{"down2",
                                                      TEffectKind::ScrollDown,
                                                      2,
                                                      "AB",
                                                      1,
                                                      TVerticalPlace::Top,
                                                      9,
                                                      9,
                                                      {{0, 30, -5}, {5, 30, 5}, {8, 30, 11}}},
                                           EffectCase{"hold8",
                                                      TEffectKind::ScrollHold,
                                                      8,
                                                      "AB",
                                                      1,
                                                      TVerticalPlace::Top,
                                                      6,
                                                      6,
                                                      {{0, 64, 0}, {4, 32, 0}, {5, 30, 0}}},
                                           EffectCase{"holdWide",
                                                      TEffectKind::ScrollHold,
                                                      16,
                                                      "ABCDEFGHIJKLMN",
                                                      1,
                                                      TVerticalPlace::Top,
                                                      6,
                                                      6,
                                                      {{0, 56, 0}, {4, -8, 0}, {5, -11, 0}}},
                                           EffectCase{"blink",
                                                      TEffectKind::Blink,
                                                      1,
                                                      "AB",
                                                      1,
                                                      TVerticalPlace::Bottom,
                                                      6,
                                                      2,
                                                      {{0, 30, 3}, {1, 0, 0, 0}, {4, 30, 3}}},
                                           EffectCase{"typeSpace",
                                                      TEffectKind::Typewriter,
                                                      1,
                                                      "B A",
                                                      1,
                                                      TVerticalPlace::Top,
                                                      3,
                                                      2,
                                                      {{0, 28, 0, 5}, {1, 28, 0, 9}, {2, 28, 0}}},
                                           EffectCase{"typeWide",
                                                      TEffectKind::Typewriter,
                                                      1,
                                                      "ABCDEFGHIJKLM",
                                                      1,
                                                      TVerticalPlace::Top,
                                                      13,
                                                      13,
                                                      {{0, 0, 0, 5}, {11, 0, 0, 71}, {12, -5, 0}}}));

TEST(TextEffect, SharedScreensAreNamedAfterTheirFirstFrameAndTimesFollowTheEffect)
{
    const TmyFonts fonts = PatternFont();
    TTextEffect effect;
    effect.kind = TEffectKind::Typewriter;
    effect.time = 7;
    effect.hold = 200;
    const TEffectFrames typed = MakeTextEffect("B A", fonts, 0, effect, kW, kH);
    ASSERT_EQ(typed.frames.size(), 3u);
    // The space lights nothing, so the second frame reuses the first screen. The next new screen
    // belongs to the third frame and is called "Type 003", not "Type 002".
    EXPECT_EQ(typed.frames[0].screen, typed.frames[1].screen);
    EXPECT_EQ(typed.screens[0].text, "Type 001");
    EXPECT_EQ(typed.screens[1].text, "Type 003");
    // The screens are finished pictures, unlike those of RenderText, which sets isText.
    EXPECT_FALSE(typed.screens[0].isText);
    EXPECT_EQ(typed.frames[0].time, 7);
    // The last frame, with the text complete, stays for `hold`; the ones before it use `time`.
    EXPECT_EQ(typed.frames[2].time, 200);

    effect.kind = TEffectKind::Blink;
    effect.blinks = 5;
    const TEffectFrames blink = MakeTextEffect("AB", fonts, 0, effect, kW, kH);
    // Each blink is one lit and one dark frame, so 5 blinks make 10 frames that alternate between
    // screens 0 and 1.
    ASSERT_EQ(blink.frames.size(), 10u);
    ASSERT_EQ(blink.screens.size(), 2u);
    EXPECT_EQ(blink.screens[1].text, "Blink 002");
    for (size_t i = 0; i < blink.frames.size(); ++i)
        EXPECT_EQ(blink.frames[i].screen, static_cast<int>(i % 2));
    EXPECT_TRUE(MakeTextEffect("", fonts, 0, effect, kW, kH).frames.empty());
}

// The shipped fonts, as the editor has them: the scroll is the natural line
// of the text entering at the right edge, and its last frame is dark.
TEST(TextEffect, ScrollOfAShippedFontIsItsLineWindowed)
{
    TmyFonts fonts;
    LoadFontFolder(fonts, std::filesystem::path(LUMIVANE_SOURCE_DIR) / "fonts");
    const int font = fonts.FindFont("07 Fixed 5x7");
    ASSERT_GE(font, 0);
    // NaturalStrip reads font 0, so the chosen font is copied into a library of its own to give it
    // that index.
    TmyFonts one;
    one.Add(std::make_unique<TmyChars>(*fonts.fonts[static_cast<size_t>(font)]));
    const std::string text = "Hello, world";
    TTextEffect effect;
    // Only the step is set, so the rest of the effect comes from its defaults. The windows below
    // expect a scroll to the left at spacing 1 along the top row: x is 70 in frame 0, 50 in frame
    // 10 and -10 in frame 40.
    effect.step = 2;
    const TEffectFrames made = MakeTextEffect(text, one, 0, effect, kW, kH);
    const TmyScreen strip = NaturalStrip(text, one, 1);
    for (const int frame : {0, 10, 40})
        EXPECT_EQ(Lamps(FrameScreen(made, frame)), Lamps(Window(strip, strip.Width(), 70 - 2 * frame, 0)));
    EXPECT_EQ(Lamps(FrameScreen(made, static_cast<int>(made.frames.size()) - 1)), Lamps(TmyScreen(kW, kH)));
}

// A text and the pages it must be cut into; blanks at the ends of a page are dropped.
struct PagesCase {
    std::string text;
    std::vector<std::string> pages;
};

class PagesTable : public ::testing::TestWithParam<PagesCase> {};

// Twelve 5-column glyphs fit 72 columns with gaps of one, thirteen do not.
TEST_P(PagesTable, SplitAtBlanksAndEachPageDrawnByTheTextRule)
{
    const TmyFonts fonts = PatternFont();
    // Twelve letters need 60 + 11 = 71 columns, thirteen 65 + 12 = 77. A word too long for a page
    // is cut after its twelfth letter, and its rest "YZ" shares a page with the next word. "AAAA
    // BBBB CCCC" needs 60 for the letters, 6 for the spaces and 13 for the gaps, 79 in total, so
    // "CCCC" moves to the next page.
    EXPECT_EQ(SplitPages(GetParam().text, fonts, 0, kW), GetParam().pages);
    TTextEffect effect;
    effect.kind = TEffectKind::Pages;
    effect.place = TVerticalPlace::Middle;
    const TEffectFrames made = MakeTextEffect(GetParam().text, fonts, 0, effect, kW, kH);
    ASSERT_EQ(made.frames.size(), GetParam().pages.size());
    for (size_t i = 0; i < made.frames.size(); ++i) {
        // The page is drawn on a screen as high as the font and then placed one row down, since
        // Middle leaves (10 - 7) / 2 = 1 row above it.
        TmyScreen page(kW, 7);
        RenderText(page, GetParam().pages[i], fonts, 0);
        EXPECT_EQ(Lamps(FrameScreen(made, static_cast<int>(i))), Lamps(Window(page, kW, 0, 1))) << i;
        EXPECT_EQ(made.frames[i].time, effect.hold);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, PagesTable,
                         ::testing::Values(PagesCase{"AAAA BBBB CCCC DDDD", {"AAAA BBBB", "CCCC DDDD"}},
                                           PagesCase{"  one  ", {"one"}},
                                           PagesCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZ XY",
                                                     {"ABCDEFGHIJKL", "MNOPQRSTUVWX", "YZ XY"}},
                                           PagesCase{"AAAAAAAAAAAA", {"AAAAAAAAAAAA"}}, PagesCase{"", {}}));

TEST(TextEffect, PagesThatShowTheSameLampsShareAScreen)
{
    const TmyFonts fonts = PatternFont();
    TTextEffect effect;
    effect.kind = TEffectKind::Pages;
    // The text splits at the blank into two equal pages of twelve letters. Both keep a frame, but
    // the picture is stored once.
    const TEffectFrames made = MakeTextEffect("GOGOGOGOGOGO GOGOGOGOGOGO", fonts, 0, effect, kW, kH);
    EXPECT_EQ(made.frames.size(), 2u);
    EXPECT_EQ(made.screens.size(), 1u);
}

// The UTF-8 text goes in, and `bytes` holds the Windows-1252 codes to draw. The two lists tell the
// user what changed: each character appears once, in the order of its first use, so the second λ
// of "Ελλάδα" adds no entry. A byte that is no valid UTF-8 is listed as U+FFFD.
struct TranslitCase {
    std::string text;
    std::string bytes;
    std::vector<std::pair<std::string, std::string>> replaced;
    std::vector<std::string> leftOut;
};

class TranslitTable : public ::testing::TestWithParam<TranslitCase> {};

// A font with every glyph of 32 to 159 but the euro sign's.
TEST_P(TranslitTable, KeepsWhatTheFontDrawsReplacesOrNamesTheRest)
{
    // Without ICU there is no transliteration to test, so the case is skipped instead of failing.
    if (!TTransliterator::Available())
        GTEST_SKIP() << "built without ICU";
    TmyChars font = test::UniformFont(7, 5, 0xF8);
    font.chars[0x80].width = 0;
    TmyFonts fonts;
    fonts.Add(std::make_unique<TmyChars>(font));
    TTransliterator transliterator;
    const TTransliteration result = transliterator.Transliterate(GetParam().text, fonts, 0);
    EXPECT_EQ(result.bytes, GetParam().bytes);
    EXPECT_EQ(result.replaced, GetParam().replaced);
    EXPECT_EQ(result.leftOut, GetParam().leftOut);
}

INSTANTIATE_TEST_SUITE_P(
    Translit, TranslitTable,
    ::testing::Values(
        TranslitCase{"Łódź", "Lodz", {{"Ł", "L"}, {"ó", "o"}, {"ź", "z"}}, {}},
        TranslitCase{"Straße", "Strasse", {{"ß", "ss"}}, {}},
        TranslitCase{"Ωmega", "Omega", {{"Ω", "O"}}, {}},
        TranslitCase{"“Hi” – ok", "\x93Hi\x94 \x96 ok", {}, {}},
        TranslitCase{"a☃b☃\xff", "ab", {}, {"☃", "\uFFFD"}},
        TranslitCase{"Ελλάδα", "Ellada", {{"Ε", "E"}, {"λ", "l"}, {"ά", "a"}, {"δ", "d"}, {"α", "a"}}, {}},
        // Decomposed letters (a letter and a combining accent) are composed
        // first: Š has a glyph (Windows-1252 0x8A), é is replaced whole.
        TranslitCase{"S\u030Cto", "\x8Ato", {}, {}}, TranslitCase{"Cafe\u0301", "Cafe", {{"é", "e"}}, {}},
        TranslitCase{"a\u200Db\x01", "ab", {}, {"\u200D", "\x01"}}));

TEST(TextEffect, TransliterationNotesNameWhatWasReplacedAndLeftOut)
{
    // The result is filled in by hand, so the wording is tested without running a transliteration.
    // Each list that has entries becomes one line, and an empty result gives no lines.
    TTransliteration result;
    result.replaced = {{"Ł", "L"}, {"ß", "ss"}};
    result.leftOut = {"☃"};
    EXPECT_EQ(TransliterationNotes(result),
              (std::vector<std::string>{"replaced Ł by L, ß by ss", "left out, no glyph in the font: ☃"}));
    EXPECT_TRUE(TransliterationNotes(TTransliteration{}).empty());
}

// Characters that show no glyph of their own are named, so none of them
// reaches a terminal or a label as it is.
TEST(TextEffect, TransliterationNotesNameInvisibleCharacters)
{
    if (!TTransliterator::Available())
        GTEST_SKIP() << "built without ICU";
    TTransliteration result;
    result.replaced = {{"\u2009", " "}};
    // The snowman is visible and stands for itself. The joiner and the combining accent are given
    // by code point and name, and the escape character, which has no Unicode name, as a control
    // character.
    result.leftOut = {"☃", "\u200D", "\x1b", "\u030C"};
    EXPECT_EQ(TransliterationNotes(result),
              (std::vector<std::string>{"replaced U+2009 THIN SPACE by U+0020 SPACE",
                                        "left out, no glyph in the font: ☃, U+200D ZERO WIDTH JOINER, U+001B "
                                        "control character, U+030C COMBINING CARON"}));
}

// ---- the cost ----

TEST(EffectCost, LineCountsTheFramesScreensAndBytesAdded)
{
    const TmyFonts fonts = PatternFont();
    TmyProject project;
    TTextEffect effect;
    effect.kind = TEffectKind::Blink;
    const TEffectFrames made = MakeTextEffect("AB", fonts, 0, effect, kW, kH);
    const TEffectCost cost = MeasureEffectCost(project, 3, made);
    // Two screen records of 90 packed bytes and "Blink 00N", six frames and
    // the animation record's end; the project is untouched.
    EXPECT_EQ(cost.bytes, 2 * (1 + 90 + 1 + 9 + 1) + 6 * 3 + 4);
    EXPECT_EQ(CostLine(cost), "adds 6 frames, 2 screens, 226 bytes: memory 2 % \u2192 2 %");
    // Measuring must not add anything, because the cost is shown before the user decides.
    EXPECT_EQ(project.positions[3].Count(), 0);
    // An effect that fits needs no advice, so the text is the plain cost line.
    EXPECT_EQ(CostText(cost, effect, std::nullopt), CostLine(cost));
    EXPECT_EQ(GroupedNumber(6660), "6,660");
    EXPECT_EQ(GroupedNumber(1234567), "1,234,567");
    EXPECT_EQ(GroupedNumber(999), "999");
}

TEST(EffectCost, AtTheMemoryLimitItSaysByHowMuchAndTheSmallestStepThatFits)
{
    const TmyFonts fonts = PatternFont();
    TmyProject project;
    // 200 screens with long names nearly fill the memory.
    for (int i = 0; i < 200; ++i) {
        TmyScreen* screen = project.AddScreen();
        screen->text = std::string(60, 'x');
        // Each screen lights a lamp of its own, number 199 the one in column 55 of row 2, so no
        // two are alike and none could be merged with another.
        screen->SetPixel(i % kW, i / kW, 1);
        project.positions[0].Add(screen, 43);
    }
    TTextEffect effect;
    // The scroll of "AB" at step 1 has 83 different screens. Their lamps alone take 83 * 90 = 7470
    // bytes, far more than is left.
    const TEffectFrames made = MakeTextEffect("AB", fonts, 0, effect, kW, kH);
    const TEffectCost cost = MeasureEffectCost(project, 1, made);
    ASSERT_FALSE(cost.Fits());
    const std::optional<int> step = SmallestStepThatFits(project, 1, "AB", fonts, 0, effect);
    ASSERT_TRUE(step);
    const std::string text = CostText(cost, effect, step);
    EXPECT_NE(text.find("does not fit: the project needs " + std::to_string(cost.after.bytes) + " bytes, " +
                        std::to_string(cost.after.bytes - kMemSize) + " more than the sign's 32768"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("step " + std::to_string(*step) + " is the smallest that fits"), std::string::npos);
    // Shows that the step is the smallest: one less must fail and the step itself must fit.
    for (const int tried : {*step - 1, *step}) {
        effect.step = tried;
        const TEffectCost at = MeasureEffectCost(project, 1, MakeTextEffect("AB", fonts, 0, effect, kW, kH));
        EXPECT_EQ(at.Fits(), tried == *step) << "step " << tried;
    }
}

TEST(EffectCost, BeyondTheScreenLimitNothingFits)
{
    const TmyFonts fonts = PatternFont();
    TmyProject project;
    // The screens again differ in one lamp each. Spread over the positions, they still count
    // towards one common limit.
    for (int i = 0; i < 250; ++i) {
        TmyScreen* screen = project.AddScreen();
        screen->SetPixel(i % kW, i / kW, 1);
        project.positions[i % kPositionCount].Add(screen, 43);
    }
    TTextEffect effect;
    effect.kind = TEffectKind::Typewriter;
    // Typing seven letters makes seven different screens, and 250 + 7 = 257 is one above the limit
    // of 256.
    const TEffectCost cost =
        MeasureEffectCost(project, 0, MakeTextEffect("ABCDEFG", fonts, 0, effect, kW, kH));
    EXPECT_FALSE(cost.Fits());
    EXPECT_EQ(cost.after.screens, 257);
    const std::string text =
        CostText(cost, effect, SmallestStepThatFits(project, 0, "ABCDEFG", fonts, 0, effect));
    EXPECT_NE(text.find("the frames show 257 screens, more than the 256 the sign holds"), std::string::npos)
        << text;
    // Typing has no step that could be enlarged, so the text must not suggest one.
    EXPECT_EQ(text.find("step"), std::string::npos) << text;

    effect.kind = TEffectKind::ScrollUp;
    // Six screens are still free. Scrolling over 10 + 7 = 17 rows takes 17 frames at step 1, 9 at
    // step 2 and 6 at step 3, which brings the total to exactly 256.
    EXPECT_EQ(SmallestStepThatFits(project, 0, "AB", fonts, 0, effect), 3);  // 17, 9 and then 6 frames
}

TEST(TextEffect, AddedFramesGoIntoThePoolAndThePosition)
{
    const TmyFonts fonts = PatternFont();
    TmyProject project;
    TmyScreen* first = project.AddScreen();
    // One screen is shown by two frames; the times 10 and 11 tell them apart after the insertion.
    project.positions[2].Add(first, 10);
    project.positions[2].Add(first, 11);
    TTextEffect effect;
    effect.kind = TEffectKind::Blink;
    effect.blinks = 2;
    const TEffectFrames made = MakeTextEffect("AB", fonts, 0, effect, kW, kH);
    // The frames go in before the old frame 1, and the result is the index of the first one added.
    // The old frame moves from 1 to 1 + 4 = 5 and is recognised there by its time 11.
    EXPECT_EQ(AddEffectFrames(project, 2, 1, made), 1);
    ASSERT_EQ(project.positions[2].Count(), 6);
    // Four frames bring only two new screens, since the lit and the dark picture are each shared
    // by two frames.
    EXPECT_EQ(project.screens.size(), 3u);
    EXPECT_EQ(project.positions[2].frames[5].time, 11);
    EXPECT_EQ(project.positions[2].frames[1].screen, project.positions[2].frames[3].screen);
    EXPECT_EQ(project.positions[2].frames[1].screen->text, "Blink 001");
    // An index beyond the end is taken as the end: the position has 6 frames, so the new ones
    // start at 6 and the count becomes 10.
    EXPECT_EQ(AddEffectFrames(project, 2, 99, made), 6);
    EXPECT_EQ(project.positions[2].Count(), 10);
}

}  // namespace
}  // namespace lumivane
