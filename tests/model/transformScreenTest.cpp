/*
 * Checks the operations that change a whole screen, such as flips, inversion, rotation and shifts,
 * and those that work on a rectangle of lamps. Pictures are written as rows of text: Make turns
 * them into a screen, the operation under test changes it, and Show turns it back for the
 * comparison. Separate tests cover what a picture can't show, namely the isText flag, the exact
 * pixel values and the list of screens an animation uses.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/lampArea.h"
#include "model/rollScreen.h"
#include "model/transformScreen.h"

namespace lumivane {
namespace {

using Picture = std::vector<std::string>;  // rows, '#' lit and '.' dark

// The first row sets the width, so there must be at least one row and no row may be shorter than
// the first. Lit pixels get the value 1; any character but '#' is dark.
TmyScreen Make(const Picture& rows)
{
    TmyScreen screen(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (int y = 0; y < screen.Height(); ++y)
        for (int x = 0; x < screen.Width(); ++x)
            screen.SetPixel(x, y, rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#');
    return screen;
}

// Every value other than 0 shows as '#', so two pictures can be equal while their pixel values
// differ.
Picture Show(const TmyScreen& screen)
{
    Picture rows;
    for (int y = 0; y < screen.Height(); ++y) {
        std::string row;
        for (int x = 0; x < screen.Width(); ++x)
            row.push_back(screen.GetPixel(x, y) != 0 ? '#' : '.');
        rows.push_back(row);
    }
    return rows;
}

struct TransformCase {
    const char* name;
    std::function<void(TmyScreen&)> transform;
    Picture before;
    Picture after;
};

void PrintTo(const TransformCase& c, std::ostream* out)
{
    *out << c.name;
}

class TransformTest : public ::testing::TestWithParam<TransformCase> {};

TEST_P(TransformTest, GivesTheExpectedPicture)
{
    const TransformCase& c = GetParam();
    TmyScreen screen = Make(c.before);
    // Transforms change pixels only; the label has to come through untouched.
    screen.text = "kept";
    c.transform(screen);
    EXPECT_EQ(Show(screen), c.after);
    EXPECT_EQ(screen.text, "kept");
}

// Captures by value, because the returned function runs long after the call that made it has
// ended. Positive amounts go right and down.
const auto Shift = [](int columns, int rows) { return [=](TmyScreen& s) { ShiftScreen(s, columns, rows); }; };

// Flips are tried with odd and even sizes, since an odd one has a middle column or row that stays
// in place. Shifts wrap around: with 2 right and 1 down on a 5 x 3 screen, the pixel at (4, 2)
// goes to (6, 3), which is (1, 0). Oversize amounts count by their remainder: 36 columns are 1,
// and 13 rows up are 1 up, which takes (0, 0) to (1, 2). The ends of int need that remainder
// before anything is added or negated, as either could overflow.
INSTANTIATE_TEST_SUITE_P(
    Screens, TransformTest,
    ::testing::Values(
        TransformCase{"FlipHorizontallyOddWidth", FlipHorizontally, {"##...", ".#..#"}, {"...##", "#..#."}},
        TransformCase{"FlipHorizontallyEvenWidth", FlipHorizontally, {"#...", ".#.#"}, {"...#", "#.#."}},
        TransformCase{
            "FlipVerticallyOddHeight", FlipVertically, {"#..", ".#.", "..#"}, {"..#", ".#.", "#.."}},
        TransformCase{"FlipVerticallyEvenHeight",
                      FlipVertically,
                      {"#..", "...", ".#.", "..#"},
                      {"..#", ".#.", "...", "#.."}},
        TransformCase{"Invert", InvertScreen, {"#..#", ".##."}, {".##.", "#..#"}},
        TransformCase{"Rotate180", RotateScreen180, {"##...", "....#", "#...."}, {"....#", "#....", "...##"}},
        TransformCase{
            "ShiftRightAndDown", Shift(2, 1), {"#....", ".....", "....#"}, {".#...", "..#..", "....."}},
        TransformCase{"ShiftLeftAndUpByNegativeAmounts",
                      Shift(-1, -1),
                      {"#....", ".....", "..#.."},
                      {".....", ".#...", "....#"}},
        TransformCase{"ShiftByTheWholeWidthAndHeightIsNoChange",
                      Shift(5, -3),
                      {"#....", "..#..", "....#"},
                      {"#....", "..#..", "....#"}},
        TransformCase{"OversizeAmountsWrapAround",
                      Shift(5 * 7 + 1, -(3 * 4 + 1)),
                      {"#....", ".....", "....."},
                      {".....", ".....", ".#..."}},
        TransformCase{"AmountsAtTheEndsOfInt",
                      Shift(INT32_MIN, INT32_MAX),
                      {"#....", ".....", "....."},
                      // INT32_MIN = -429496729 * 5 - 3 and INT32_MAX = 715827882 * 3 + 1.
                      {".....", "..#..", "....."}}),
    [](const auto& info) { return std::string(info.param.name); });

// Ties the two ways of moving a picture together, wrapping included: the pixel at (6, 2) of this 7
// x 3 screen ends at (3, 1) by either.
TEST(TransformTest, AShiftEqualsThatManyOnePixelRolls)
{
    TmyScreen shifted = Make({"#..#...", ".#.....", "......#"});
    // Must be copied before the shift, so that both start from the same picture.
    TmyScreen rolled = shifted;
    ShiftScreen(shifted, -3, 2);
    for (int i = 0; i < 3; ++i)
        RollScreen(rolled, TRollDirection::Left);
    for (int i = 0; i < 2; ++i)
        RollScreen(rolled, TRollDirection::Down);
    EXPECT_EQ(Show(shifted), Show(rolled));
}

// What counts is whether the picture changes, not whether a transform ran. The first screen is its
// own mirror image and keeps the flag, while "##." becomes ".##" and loses it. Inverting changes
// every pixel, so there the flag has to go.
TEST(TransformTest, TheTextFlagGoesOnlyWhenAPixelChanges)
{
    TmyScreen symmetric = Make({"#.#", "###"});
    symmetric.isText = true;
    FlipHorizontally(symmetric);
    EXPECT_TRUE(symmetric.isText);

    TmyScreen text = Make({"##.", "..."});
    text.isText = true;
    FlipHorizontally(text);
    EXPECT_FALSE(text.isText);

    TmyScreen inverted = Make({"#"});
    inverted.isText = true;
    InvertScreen(inverted);
    EXPECT_FALSE(inverted.isText);
}

// Inversion is about lit and dark, not arithmetic on the value: 7 becomes 0, and a dark pixel
// becomes 1. Show would hide a wrong lit value, so the pixels are read directly.
TEST(TransformTest, InvertDarkensAnyLitValue)
{
    TmyScreen screen(2, 1);
    screen.SetPixel(0, 0, 7);
    InvertScreen(screen);
    EXPECT_EQ(screen.GetPixel(0, 0), 0);
    EXPECT_EQ(screen.GetPixel(1, 0), 1);
}

// Screens are told apart by address and listed in the order of their first use; a and b are both
// blank, yet both appear. Inverting frame by frame instead would invert a twice and so leave it as
// it was.
TEST(DistinctScreensTest, ListsASharedScreenOnce)
{
    TmyScreen a(2, 2), b(2, 2);
    TmyAnim anim;
    anim.Add(&a, 1);
    anim.Add(&b, 1);
    anim.Add(&a, 1);
    EXPECT_EQ(DistinctScreens(anim), (std::vector<TmyScreen*>{&a, &b}));
    EXPECT_TRUE(DistinctScreens(TmyAnim{}).empty());
}

// ---- a rectangle of lamps ----

struct LampAreaCase {
    const char* name;
    std::function<void(TmyScreen&)> change;
    // The whole screen afterwards, so lamps changed outside the area are caught too.
    Picture after;
};

// Four columns by three rows; the areas of the cases are given as left, top, width and height on
// this picture.
const Picture kBefore{"##..", "#...", "...#"};

class LampAreaTest : public ::testing::TestWithParam<LampAreaCase> {};

TEST_P(LampAreaTest, ChangesOnlyTheLampsOfTheAreaOnTheScreen)
{
    TmyScreen screen = Make(kBefore);
    GetParam().change(screen);
    EXPECT_EQ(Show(screen), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Areas, LampAreaTest,
                         ::testing::Values(LampAreaCase{"FlipInside",
                                                        [](TmyScreen& s) {
                                                            // The flip turns about the middle of the area, not
                                                            // of the screen: "##." becomes ".##" in columns 0 to
                                                            // 2, and column 3 is left alone.
                                                            TransformLamps(s, {0, 0, 3, 2}, FlipHorizontally);
                                                        },
                                                        {".##.", "..#.", "...#"}},
                                           LampAreaCase{"InvertPartlyOff",
                                                        [](TmyScreen& s) {
                                                            // Only columns 2 and 3 of rows 1 and 2 are on the
                                                            // screen, so four lamps are inverted.
                                                            TransformLamps(s, {2, 1, 5, 5}, InvertScreen);
                                                        },
                                                        {"##..", "#.##", "..#."}},
                                           LampAreaCase{"WhollyOffChangesNothing",
                                                        [](TmyScreen& s) {
                                                            // Column 4 is the first one past the right edge.
                                                            TransformLamps(s, {4, 0, 2, 2}, InvertScreen);
                                                        },
                                                        kBefore},
                                           LampAreaCase{"DarkenPartlyOff",
                                                        [](TmyScreen& s) {
                                                            // Covers columns -1 and 0 and rows -1 to 1, which
                                                            // leaves the two lamps at (0, 0) and (0, 1).
                                                            DarkenLamps(s, {-1, -1, 2, 3});
                                                        },
                                                        {".#..", "....", "...#"}},
                                           LampAreaCase{"PutLosesWhatFallsOff",
                                                        [](TmyScreen& s) {
                                                            // Only the left column of the picture lands on the
                                                            // screen, in column 3 of rows 1 and 2.
                                                            PutLamps(s, Make({"#.", "##"}), 3, 1);
                                                        },
                                                        {"##..", "#..#", "...#"}},
                                           LampAreaCase{"PutDarkLampsToo",
                                                        [](TmyScreen& s) {
                                                            // The dark lower right lamp of the picture lands on
                                                            // (0, 0) and puts out the lit one there, so dark
                                                            // lamps overwrite and are not treated as
                                                            // transparent.
                                                            PutLamps(s, Make({"##", "#."}), -1, -1);
                                                        },
                                                        {".#..", "#...", "...#"}},
                                           LampAreaCase{"CopyPartlyOffIsDarkThere",
                                                        [](TmyScreen& s) {
                                                            // The copy keeps the full 3 x 2 size of the area.
                                                            // Its first column lies off the screen and is dark,
                                                            // and the other two are columns 0 and 1.
                                                            s = CopyLamps(s, {-1, 0, 3, 2});
                                                        },
                                                        {".##", ".#."}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LampAreaTest, ClipToScreen)
{
    const TmyScreen screen(4, 3);
    // Columns -2 to 1 are cut to 0 and 1, and rows 1 to 5 to 1 and 2. The width shrinks by what is
    // cut off at the left, so the right edge stays where it was.
    EXPECT_EQ(ClipToScreen({-2, 1, 4, 5}, screen), (TLampArea{0, 1, 2, 2}));
    EXPECT_TRUE(ClipToScreen({4, 0, 1, 1}, screen).Empty());
    EXPECT_EQ(ClipToScreen({0, 0, 4, 3}, screen), (TLampArea{0, 0, 4, 3}));
}

}  // namespace
}  // namespace lumivane
