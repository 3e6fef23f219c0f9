/*
 * Checks the pixel grid of a screen, its packed form, the order of frames in an animation and the
 * reset of a project. Small screens are drawn and read back as strings of '#' and '.', so a column
 * edit can be compared at a glance. Packing is held against a slow rule that builds each byte bit
 * by bit. Frames point at screens in the project's pool, so several frames can show one screen,
 * and deleting a frame leaves its screen there.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "model/myAnim.h"
#include "projectFixtures.h"

namespace lumivane {
namespace {

// Any value other than 0 becomes '#', so rows compare as lit or dark, not by exact pixel value.
std::string Row(const TmyScreen& screen, int y)
{
    std::string row;
    for (int x = 0; x < screen.Width(); ++x)
        row.push_back(screen.GetPixel(x, y) ? '#' : '.');
    return row;
}

// Draws the same row twice, so an edit that misses the second row or shifts pixels from one row
// into the other shows up. Drawing clears isText, so a caller that needs the flag sets it
// afterwards.
TmyScreen ScreenFromRow(const std::string& row)
{
    TmyScreen screen(static_cast<int>(row.size()), 2);
    for (size_t x = 0; x < row.size(); ++x) {
        screen.SetPixel(static_cast<int>(x), 0, row[x] == '#');
        screen.SetPixel(static_cast<int>(x), 1, row[x] == '#');
    }
    return screen;
}

TEST(ScreenTest, OutsideCoordinatesReadZeroAndWriteNothing)
{
    TmyScreen screen(33, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 33; ++x)
            screen.SetPixel(x, y, 1);
    // Set after the fill, because each pixel that changes clears the flag.
    screen.isText = true;
    // One step past each side, and one point far away. If rows lie one after another in memory,
    // (33, 0) would be the first pixel of row 1. All pixels are lit, so a stray read gives 1 and a
    // stray write of 0 clears the flag.
    const int outside[][2] = {{-1, 0}, {33, 0}, {0, 6}, {0, -1}, {1000000, 1000000}};
    for (const auto& p : outside) {
        EXPECT_EQ(screen.GetPixel(p[0], p[1]), 0) << p[0] << "," << p[1];
        screen.SetPixel(p[0], p[1], 0);
        EXPECT_TRUE(screen.isText) << "SetPixel outside cleared isText at " << p[0] << "," << p[1];
    }
}

TEST(ScreenTest, SetPixelClearsTextFlagOnlyOnChange)
{
    TmyScreen screen(8, 2);
    screen.SetPixel(1, 1, 1);
    screen.isText = true;
    // Writing the value already there is no change, so the text flag stays.
    screen.SetPixel(1, 1, 1);
    EXPECT_TRUE(screen.isText);
    screen.SetPixel(1, 1, 0);
    EXPECT_FALSE(screen.isText);
    EXPECT_EQ(screen.GetPixel(1, 1), 0);
}

// One edit of a row and its result. Both strings have the same length, since the width is fixed:
// an insert pushes columns off the right end, and a delete brings in a blank one there.
struct ColumnCase {
    const char* name;
    const char* before;
    int x;
    int count;        // 0 for DeleteColumn
    bool deleting;
    const char* after;
    // Whether the edit clears isText, which the test sets just before it.
    bool clearsText;
};

void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }

class ColumnEdits : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnEdits, ShiftColumns)
{
    const ColumnCase& c = GetParam();
    TmyScreen screen = ScreenFromRow(c.before);
    screen.isText = true;
    if (c.deleting)
        screen.DeleteColumn(c.x);
    else
        screen.InsertColumns(c.x, c.count);
    EXPECT_EQ(Row(screen, 0), c.after);
    EXPECT_EQ(Row(screen, 1), c.after);
    EXPECT_EQ(screen.isText, !c.clearsText);
}

// InsertOne keeps column 0, blanks column 1 and moves the rest right, so the last '#' drops off:
// "#.##.#" becomes "#..##.". The flag does not simply follow the pixels: inserting at 6, just past
// the end, clears it though nothing moves, while deleting at 6, or inserting no columns, leaves it
// alone.
INSTANTIATE_TEST_SUITE_P(
    Model, ColumnEdits,
    ::testing::Values(
        ColumnCase{"DeleteFirst", "#.##.#", 0, 0, true, ".##.#.", true},
        ColumnCase{"DeleteMiddle", "#.##.#", 2, 0, true, "#.#.#.", true},
        ColumnCase{"DeleteLastOnlyBlanksIt", "#.##.#", 5, 0, true, "#.##..", true},
        ColumnCase{"DeleteOutsideChangesNothing", "#.##.#", 6, 0, true, "#.##.#", false},
        ColumnCase{"DeleteNegativeChangesNothing", "#.##.#", -1, 0, true, "#.##.#", false},
        ColumnCase{"InsertOne", "#.##.#", 1, 1, false, "#..##.", true},
        ColumnCase{"InsertTwoAtStart", "#.##.#", 0, 2, false, "..#.##", true},
        ColumnCase{"InsertZeroChangesNothing", "#.##.#", 2, 0, false, "#.##.#", false},
        ColumnCase{"InsertWholeWidthBlanks", "#.##.#", 0, 6, false, "......", true},
        ColumnCase{"InsertMoreThanWidthBlanks", "######", 0, 100, false, "......", true},
        ColumnCase{"InsertPastEndOnlyClearsFlag", "#.##.#", 6, 2, false, "#.##.#", true},
        ColumnCase{"InsertNegativeChangesNothing", "#.##.#", -1, 2, false, "#.##.#", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenTest, ClearBlanksAndClearsFlag)
{
    TmyScreen screen = ScreenFromRow("####");
    screen.isText = true;
    screen.Clear();
    EXPECT_EQ(Row(screen, 0), "....");
    EXPECT_FALSE(screen.isText);
}

TEST(ScreenTest, PackLastColumnOf33x6)
{
    TmyScreen screen(33, 6);
    screen.SetPixel(32, 0, 1);
    screen.Pack();
    // 33 pixels need 5 bytes a row, 30 for six rows. Pixel 32 is the lowest bit of byte 4, as each
    // byte holds its leftmost pixel in bit 0.
    std::vector<uint8_t> expected(30, 0);
    expected[4] = 1;
    EXPECT_EQ(screen.packed, expected);

    TmyScreen copy(33, 6);
    // Only the packed bytes are handed over, so the pixels checked below can come from nowhere but
    // Unpack.
    copy.packed = screen.packed;
    copy.Unpack();
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 33; ++x)
            EXPECT_EQ(copy.GetPixel(x, y), (x == 32 && y == 0) ? 1 : 0) << x << "," << y;
}

// Packing takes eight pixels at a time; compare it with the bit-by-bit rule
// for every width up to 80 and pixel values other than 1.
TEST(ScreenTest, PackMatchesBitByBitRule)
{
    std::mt19937 random(7);
    for (int width = 1; width <= 80; ++width) {
        TmyScreen screen(width, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x)
                screen.SetPixel(x, y, static_cast<uint8_t>(random() % 3 == 0 ? 0 : random() % 256));
        screen.Pack();
        // Rounds up to whole bytes: 8 pixels take one byte, 9 take two.
        const int bpr = (width + 7) / 8;
        ASSERT_EQ(screen.packed.size(), static_cast<size_t>(3 * bpr));
        for (int y = 0; y < 3; ++y)
            for (int b = 0; b < bpr; ++b) {
                uint8_t expected = 0;
                // In the last byte this can ask for pixels past the width. GetPixel reads 0 there,
                // so the spare bits must be packed as 0.
                for (int k = 0; k < 8; ++k)
                    if (screen.GetPixel(8 * b + k, y))
                        expected |= static_cast<uint8_t>(1 << k);
                ASSERT_EQ(screen.packed[y * bpr + b], expected) << "width " << width << " row " << y;
            }
    }
}

TEST(ScreenTest, PackedSizesOfTheSixFormats)
{
    // In the order of kFormats, as the loop walks both together; a format added there needs its
    // size here, or the index runs past this array.
    const int sizes[] = {90, 80, 80, 84, 96, 30};
    int i = 0;
    for (const auto& format : testing::kFormats) {
        TmyScreen screen(format.width, format.height);
        screen.Pack();
        EXPECT_EQ(screen.packed.size(), static_cast<size_t>(sizes[i++]));
    }
}

TEST(ScreenTest, UnpackIgnoresScreensTallerThan16AndShortPackedData)
{
    TmyScreen tall(8, 17);
    // One byte for each of the 17 rows, so the data is complete and only the height can make
    // Unpack refuse it.
    tall.packed.assign(17, 0xFF);
    tall.Unpack();
    EXPECT_EQ(tall.GetPixel(0, 0), 0);

    TmyScreen screen(8, 4);
    screen.packed = {0x01, 0x80};   // rows 2 and 3 are missing
    screen.Unpack();
    // The rows that are there still count: 0x01 lights pixel 0 of row 0, and 0x80 lights pixel 7
    // of row 1.
    EXPECT_EQ(screen.GetPixel(0, 0), 1);
    EXPECT_EQ(screen.GetPixel(7, 1), 1);
    EXPECT_EQ(screen.GetPixel(0, 3), 0);
}

struct MoveCase {
    int from, to;
    const char* after;
};

TEST(AnimTest, MoveAndDelete)
{
    TmyProject project;
    TmyScreen* a = testing::AddScreen(project, "A", true);
    TmyScreen* b = testing::AddScreen(project, "B", true);
    TmyScreen* c = testing::AddScreen(project, "C", true);
    auto order = [](const TmyAnim& anim) {
        std::string s;
        for (const TmyFrame& f : anim.frames)
            s += f.screen->text;
        return s;
    };
    // "to" is the place the frame has once the move is done: taking A out of "ABC" leaves "BC",
    // and putting it in at 2 gives "BCA". An index outside the list, on either side, changes
    // nothing.
    const MoveCase cases[] = {{2, 0, "CAB"}, {0, 2, "BCA"}, {1, 1, "ABC"}, {3, 0, "ABC"},
                              {0, 3, "ABC"}, {-1, 0, "ABC"}, {0, -1, "ABC"}};
    for (const MoveCase& m : cases) {
        // A new animation for each case, so that one move does not build on the last.
        TmyAnim anim;
        anim.Add(a, 1);
        anim.Add(b, 2);
        anim.Add(c, 3);
        anim.Move(m.from, m.to);
        EXPECT_EQ(order(anim), m.after) << "Move(" << m.from << ", " << m.to << ")";
    }

    TmyAnim anim;
    anim.Add(a, 1);
    anim.Add(b, 2);
    anim.Delete(5);
    anim.Delete(-1);
    EXPECT_EQ(order(anim), "AB");
    anim.Delete(0);
    EXPECT_EQ(order(anim), "B");
    // The time moves up along with its screen: B keeps its 2.
    EXPECT_EQ(anim.frames[0].time, 2);
    anim.Delete(0);
    EXPECT_EQ(anim.Count(), 0);
    EXPECT_EQ(project.screens.size(), 3u) << "deleting frames keeps their screens in the pool";
}

TEST(ProjectTest, SharedScreenShowsEditsInEveryFrame)
{
    TmyProject project;
    TmyScreen* shared = testing::AddScreen(project, "S", false);
    project.positions[3].Add(shared, 10);
    project.positions[7].Add(shared, 20);
    // The edit goes through the pool's pointer, and the frames see it because they hold the same
    // screen, not a copy.
    shared->Clear();
    EXPECT_EQ(project.positions[3].frames[0].screen->GetPixel(0, 0), 0);
    EXPECT_EQ(project.positions[7].frames[0].screen, project.positions[3].frames[0].screen);
}

TEST(ProjectTest, ClearAndFormat)
{
    TmyProject project;
    EXPECT_EQ(project.dispWidth, 72);
    EXPECT_EQ(project.dispHeight, 10);
    EXPECT_EQ(project.mode, 4);
    ASSERT_TRUE(project.workScreen);

    // Has to come before AddScreen, since the new screen takes the project's format.
    project.SetDisplayFormat(48, 16);
    TmyScreen* screen = testing::AddScreen(project, "X", true);
    EXPECT_EQ(screen->Width(), 48);
    EXPECT_EQ(screen->Height(), 16);
    project.positions[29].Add(screen, 5);
    // Makes the later check count: ClearProject itself has to set the flag back.
    project.saved = false;

    project.ClearProject();
    EXPECT_TRUE(project.screens.empty());
    EXPECT_TRUE(project.saved);
    // The format outlives the reset: 48 stays and does not fall back to the 72 of a new project.
    EXPECT_EQ(project.dispWidth, 48);
    EXPECT_EQ(project.workScreen->Width(), 48);
    EXPECT_EQ(project.workScreen->Height(), 16);
    // Position 29 held a frame. Its screen has left the pool, so a frame kept here would point at
    // nothing.
    for (const TmyAnim& anim : project.positions)
        EXPECT_EQ(anim.Count(), 0);
}

}  // namespace
}  // namespace lumivane
