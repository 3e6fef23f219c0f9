/*
 * Spells a list of frames as the letters of their screens, so that each edit can be checked as a
 * short word such as "BDACE". The tests start from a fresh project whose position 0 reads "ABCDE"
 * and hand its frames to the function under test. MoveRows, DeleteRows and InsertFrames give back
 * a new list, while CopyFrames also adds screens to the project. Frames only point at screens the
 * project owns, so it has to outlive the lists.
 */
#include <gtest/gtest.h>

#include "model/frameOps.h"
#include "projectFixtures.h"

namespace lumivane {
namespace {

// Frames A to E, each showing a screen named after it, times 1 to 5.
struct Letters {
    Letters()
    {
        for (int i = 0; i < 5; ++i)
            project.positions[0].Add(testing::AddScreen(project, std::string(1, char('A' + i)), true, i),
                                     static_cast<uint8_t>(i + 1));
    }
    const std::vector<TmyFrame>& frames() const { return project.positions[0].frames; }
    TmyProject project;
};

std::string Order(const std::vector<TmyFrame>& frames)
{
    std::string order;
    for (const TmyFrame& frame : frames)
        order += frame.screen->text;
    return order;
}

TEST(FrameOpsTest, MovingSeveralRowsKeepsTheirOrderAndPutsTheDraggedOneAtTheTarget)
{
    struct Case {
        std::vector<int> rows;
        int dragged;
        int to;
        const char* order;
        int first;
    };
    // The selected rows close up into one block, placed so that the dragged row lands on "to" if
    // there is room. Dragging D (row 3) to 2 puts B at 1 and D at 2: "ABDCE", first 1. Dragging B
    // to 4 would push D off the end, so the block starts at 3.
    const Case cases[] = {
        {{1, 3}, 3, 0, "BDACE", 0},  // the dragged row cannot go above the first place
        {{1, 3}, 1, 4, "ACEBD", 3},  {{1, 3}, 3, 2, "ABDCE", 1},
        {{0, 4}, 0, 2, "BCAED", 2},  {{3, 1, 3, 9}, 1, 0, "BDACE", 0},  // unsorted, twice, past the end
        {{1, 3}, 2, 0, "ABCDE", -1},                                    // the dragged row is not selected
    };
    for (const Case& c : cases) {
        Letters letters;
        // No case expects 99, so a call that leaves "first" unwritten fails, even where -1 is due.
        int first = 99;
        EXPECT_EQ(Order(MoveRows(letters.frames(), c.rows, c.dragged, c.to, first)), c.order) << c.order;
        EXPECT_EQ(first, c.first) << c.order;
    }
}

TEST(FrameOpsTest, MovingOneRowIsTheAnimationsMove)
{
    for (int from = 0; from < 5; ++from) {
        for (int to = 0; to < 5; ++to) {
            Letters letters;
            int first = 0;
            const std::string moved = Order(MoveRows(letters.frames(), {from}, from, to, first));
            // Move changes the frames in place, so it has to run after MoveRows has read them.
            letters.project.positions[0].Move(from, to);
            EXPECT_EQ(moved, Order(letters.frames())) << from << " -> " << to;
            EXPECT_EQ(first, to);
        }
    }
}

TEST(FrameOpsTest, DeleteAndInsert)
{
    Letters letters;
    EXPECT_EQ(Order(DeleteRows(letters.frames(), {4, 0, 2, 7})), "BD");
    EXPECT_EQ(Order(DeleteRows(letters.frames(), {})), "ABCDE");
    const std::vector<TmyFrame> two = {letters.frames()[4], letters.frames()[3]};
    EXPECT_EQ(Order(InsertFrames(letters.frames(), 0, two)), "EDABCDE");
    EXPECT_EQ(Order(InsertFrames(letters.frames(), 2, two)), "ABEDCDE");
    // A place past the end means the end.
    EXPECT_EQ(Order(InsertFrames(letters.frames(), 99, two)), "ABCDEED");
}

TEST(FrameOpsTest, CopiesShowNewScreensWithTheSamePixelsTextFlagAndTime)
{
    Letters letters;
    // Gives the originals different flags, so a copy cannot pass with a fixed value.
    letters.project.screens[1]->isText = false;
    const std::vector<TmyFrame> originals = {letters.frames()[1], letters.frames()[1], letters.frames()[3]};
    const std::vector<TmyFrame> copies = CopyFrames(letters.project, originals);
    ASSERT_EQ(copies.size(), 3u);
    // Five letters and three copies; B is copied twice because it is listed twice.
    EXPECT_EQ(letters.project.screens.size(), 8u);
    EXPECT_NE(copies[0].screen, copies[1].screen) << "each copy has a screen of its own";
    for (size_t i = 0; i < copies.size(); ++i) {
        const TmyScreen& copy = *copies[i].screen;
        const TmyScreen& original = *originals[i].screen;
        EXPECT_NE(&copy, &original);
        EXPECT_EQ(copies[i].time, originals[i].time);
        EXPECT_EQ(copy.text, original.text);
        EXPECT_EQ(copy.isText, original.isText);
        for (int y = 0; y < copy.Height(); ++y)
            for (int x = 0; x < copy.Width(); ++x)
                ASSERT_EQ(copy.GetPixel(x, y), original.GetPixel(x, y));
    }
}

TEST(FrameOpsTest, PlacesShowingAScreen)
{
    Letters letters;
    TmyScreen* b = letters.project.screens[1].get();
    letters.project.positions[7].Add(b, 1);
    // B is already frame 1 of position 0 and now also its frame 5. Position 7 was filled first but
    // is listed last, since places go by position, then frame.
    letters.project.positions[0].Add(b, 1);
    EXPECT_EQ(PlacesShowing(letters.project, b), (std::vector<TFramePlace>{{0, 1}, {0, 5}, {7, 0}}));
    EXPECT_EQ(PlacesShowing(letters.project, letters.project.workScreen.get()), std::vector<TFramePlace>{});
}

}  // namespace
}  // namespace lumivane
