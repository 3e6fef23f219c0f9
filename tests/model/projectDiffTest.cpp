/*
 * Builds the same small project twice, changes one of the two and checks that comparing them finds
 * that change and nothing else. Base() makes both sides; a DiffCase holds the change for B and the
 * messages it must bring, and the parameterised test compares, words the result and compares again
 * with the sides swapped. One further test reads the diff itself, for its lamp count and frame
 * indexes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "model/projectDiff.h"
#include "projectFixtures.h"

namespace lumivane {
namespace {

using testing::AddScreen;

// Position 0 shows three different screens, position 5 one, position 9 two
// frames of one shared screen.
TmyProject Base()
{
    // Each call fills its own screen pool, so a case can draw in B and leave A as it was. The
    // seeds 0 to 4 are the five remainders of 5, so no two of these screens have a lit lamp in
    // common and none can be taken for another.
    TmyProject project;
    for (int s = 0; s < 3; ++s)
        project.positions[0].Add(AddScreen(project, "s" + std::to_string(s), false, s), 43);
    project.positions[5].Add(AddScreen(project, "five", true, 3), 20);
    TmyScreen* shared = AddScreen(project, "shared", false, 4);
    project.positions[9].Add(shared, 10);
    project.positions[9].Add(shared, 11);
    project.lines = {"Open", "", "Daily"};
    return project;
}

struct DiffCase {
    const char* name;
    std::function<void(TmyProject&)> change;  // applied to B
    std::vector<std::string> expected;
};

class ProjectDiffTest : public ::testing::TestWithParam<DiffCase> {};

TEST_P(ProjectDiffTest, DescribesWhatDiffers)
{
    const DiffCase& c = GetParam();
    const TmyProject a = Base();
    TmyProject b = Base();
    c.change(b);
    const TProjectDiff diff = CompareProjects(a, b);
    EXPECT_EQ(DescribeDifferences(diff, "A.gdf", "B.gdf"), c.expected);
    EXPECT_EQ(diff.Equal(), c.expected.empty());
    // Seen from the other side the same things differ.
    EXPECT_EQ(CompareProjects(b, a).Equal(), c.expected.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectDiffTest,
    ::testing::Values(DiffCase{"identical", [](TmyProject&) {}, {}},
                      DiffCase{"oneLamp",
                               [](TmyProject& b) {
                                   TmyScreen& s = *b.positions[0].frames[1].screen;
                                   // Flipping makes the lamp differ whatever the pattern holds
                                   // there. With seed 1, (70 * 7 + 9 * 3 + 1) % 5 is 3, so it is
                                   // dark and gets lit.
                                   s.SetPixel(70, 9, s.GetPixel(70, 9) ? 0 : 1);
                               },
                               {"position 00, frame 2: 1 lamp differs"}},
                      // A lit pixel of another value is the same lamp.
                      DiffCase{"otherLitValue",
                               [](TmyProject& b) {
                                   TmyScreen& s = *b.positions[0].frames[0].screen;
                                   // With seed 0 every fifth pixel of row 0 is lit, so 15 of the
                                   // 72 go from 1 to 7.
                                   for (int x = 0; x < s.Width(); ++x)
                                       if (s.GetPixel(x, 0))
                                           s.SetPixel(x, 0, 7);
                               },
                               {}},
                      DiffCase{"frameMoved",
                               [](TmyProject& b) { b.positions[0].Move(0, 2); },
                               {"position 00, frame 1: moved to frame 3 in B.gdf"}},
                      DiffCase{"textLine",
                               [](TmyProject& b) { b.lines[1] = "Closed"; },
                               {"text line 1: \"\" in A.gdf, \"Closed\" in B.gdf"}},
                      DiffCase{"mode",
                               [](TmyProject& b) { b.mode = 1; },
                               {"mode: 4 - Normal 1 in A.gdf, 1 - Normal 2 in B.gdf"}},
                      DiffCase{"missingPosition",
                               [](TmyProject& b) { b.positions[5].frames.clear(); },
                               {"position 05: missing from B.gdf"}},
                      DiffCase{"extraPosition",
                               [](TmyProject& b) { b.positions[29].Add(b.screens[0].get(), 1); },
                               {"position 29: extra in B.gdf"}},
                      DiffCase{"missingFrame",
                               [](TmyProject& b) { b.positions[0].Delete(1); },
                               {"position 00, frame 2: missing from B.gdf"}},
                      DiffCase{"extraFrame",
                               [](TmyProject& b) { b.positions[9].Add(b.screens[0].get(), 12); },
                               {"position 09, frame 3 of B.gdf: extra"}},
                      DiffCase{"time",
                               [](TmyProject& b) { b.positions[9].frames[1].time = 61; },
                               {"position 09, frame 2: time 11 in A.gdf, 61 in B.gdf"}},
                      DiffCase{"label",
                               [](TmyProject& b) { b.screens[3]->text = "vijf"; },
                               {"position 05, frame 1: label \"five\" in A.gdf, \"vijf\" in B.gdf"}},
                      // Sharing one screen or two equal ones shows the same.
                      DiffCase{"sharingUndone",
                               [](TmyProject& b) {
                                   // Same text, flag and seed but another screen object: frames
                                   // must be compared by content, not by pointer.
                                   TmyScreen* copy = AddScreen(b, "shared", false, 4);
                                   b.positions[9].frames[1].screen = copy;
                               },
                               {}},
                      DiffCase{
                          "format",
                          [](TmyProject& b) {
                              // The screens now differ in size, yet no frame of positions 0 and 5
                              // is listed: the format is named once, and position 9, left out
                              // here, is still found missing.
                              b.ClearProject();
                              b.SetDisplayFormat(48, 16);
                              for (int s = 0; s < 3; ++s)
                                  b.positions[0].Add(AddScreen(b, "s" + std::to_string(s), false, s), 43);
                              b.positions[5].Add(AddScreen(b, "five", true, 3), 20);
                              b.lines = {"Open", "", "Daily"};
                          },
                          {"format: 72 x 10 in A.gdf, 48 x 16 in B.gdf", "position 09: missing from B.gdf"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Clearing a screen makes every lamp that is lit in A differ, so the count must be A's lit lamps:
// one in five of 72 x 10, which is 144.
TEST(ProjectDiff, ChangedFramesCountTheirLampsAndKeepTheirPlaces)
{
    const TmyProject a = Base();
    TmyProject b = Base();
    TmyScreen& s = *b.positions[0].frames[2].screen;
    s.Clear();
    const TProjectDiff diff = CompareProjects(a, b);
    ASSERT_EQ(diff.frames.size(), 1u);
    const TFrameDifference& d = diff.frames[0];
    // The cleared frame has no lit lamp left to match, but must still be paired with its old
    // place, not listed as one missing and one extra.
    EXPECT_EQ(d.kind, TFrameDifference::Kind::Changed);
    // These indexes count from 0; a message would say frame 3.
    EXPECT_EQ(d.frameA, 2);
    EXPECT_EQ(d.frameB, 2);
    int lit = 0;
    const TmyScreen& original = *a.positions[0].frames[2].screen;
    for (int y = 0; y < original.Height(); ++y)
        for (int x = 0; x < original.Width(); ++x)
            lit += original.GetPixel(x, y) != 0;
    EXPECT_EQ(d.lamps, lit);
}

}  // namespace
}  // namespace lumivane
