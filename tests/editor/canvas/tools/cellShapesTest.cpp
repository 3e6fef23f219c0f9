// The cells of lines, boxes and fills, without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/canvas/tools/cell.h"
#include "editor/canvas/tools/cellShapes.h"

namespace lumivane {

// GoogleTest finds this by argument-dependent lookup, so it stands outside the unnamed namespace
// below. A failed comparison of lists then shows cells such as (4,3) and not their raw bytes.
void PrintTo(const TCell& cell, std::ostream* out)
{
    *out << "(" << cell.column << "," << cell.row << ")";
}

namespace {

using CellList = std::vector<TCell>;

// n cells from a start, each one step on from the one before.
CellList Steps(TCell from, int dx, int dy, int n)
{
    // The start counts as the first of the n cells: Steps({0, 3}, 1, 0, 72) runs from column 0 to
    // column 71. With n = 0 the list is empty.
    CellList cells;
    for (int i = 0; i < n; ++i)
        cells.push_back({from.column + i * dx, from.row + i * dy});
    return cells;
}

CellList Sorted(CellList cells)
{
    // Orders by column, then by row. Repeated cells stay in the list, so a shape that gives a cell
    // twice still differs from the expected list.
    std::ranges::sort(cells, [](TCell a, TCell b) {
        return std::pair{a.column, a.row} < std::pair{b.column, b.row};
    });
    return cells;
}

// The cells are listed in drawing order, from first to last. The name becomes part of the test's
// name, so it must be unique in the suite and made of letters, digits or underscores.
struct LineCase {
    const char* name;
    TCell from;
    TCell to;
    CellList cells;
};

// Without this GoogleTest would print the bytes of the struct, pointers included, which say
// nothing and can differ from run to run.
void PrintTo(const LineCase& c, std::ostream* out)
{
    *out << c.name;
}

class LineCellsTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineCellsTest, GivesTheBresenhamCellsFromEndToEnd)
{
    const LineCase& c = GetParam();
    // Compared unsorted, unlike the boxes: the line has to start at one end and reach the other in
    // order, which is what ShallowBack checks against Shallow.
    EXPECT_EQ(LineCells(c.from, c.to), c.cells);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, LineCellsTest,
    ::testing::Values(
        LineCase{"OneCell", {4, 4}, {4, 4}, {{4, 4}}},
        LineCase{"ShortEast", {4, 4}, {5, 4}, {{4, 4}, {5, 4}}},
        LineCase{"ShortWest", {4, 4}, {3, 4}, {{4, 4}, {3, 4}}},
        LineCase{"ShortNorth", {4, 4}, {4, 3}, {{4, 4}, {4, 3}}},
        LineCase{"ShortSouth", {4, 4}, {4, 5}, {{4, 4}, {4, 5}}},
        LineCase{"ShortNorthEast", {4, 4}, {5, 3}, {{4, 4}, {5, 3}}},
        LineCase{"ShortNorthWest", {4, 4}, {3, 3}, {{4, 4}, {3, 3}}},
        LineCase{"ShortSouthEast", {4, 4}, {5, 5}, {{4, 4}, {5, 5}}},
        LineCase{"ShortSouthWest", {4, 4}, {3, 5}, {{4, 4}, {3, 5}}},
        LineCase{"LongEast", {0, 3}, {71, 3}, Steps({0, 3}, 1, 0, 72)},
        LineCase{"LongWest", {71, 3}, {0, 3}, Steps({71, 3}, -1, 0, 72)},
        LineCase{"LongNorth", {6, 15}, {6, 0}, Steps({6, 15}, 0, -1, 16)},
        LineCase{"LongSouth", {6, 0}, {6, 15}, Steps({6, 0}, 0, 1, 16)},
        LineCase{"LongNorthEast", {0, 15}, {15, 0}, Steps({0, 15}, 1, -1, 16)},
        LineCase{"LongNorthWest", {47, 15}, {32, 0}, Steps({47, 15}, -1, -1, 16)},
        LineCase{"LongSouthEast", {10, 0}, {25, 15}, Steps({10, 0}, 1, 1, 16)},
        LineCase{"LongSouthWest", {15, 0}, {0, 15}, Steps({15, 0}, -1, 1, 16)},
        // y = x / 3, rounded: the standard cells of a shallow line.
        LineCase{"Shallow", {0, 0}, {6, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}}},
        LineCase{"ShallowBack", {6, 2}, {0, 0}, {{6, 2}, {5, 2}, {4, 1}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        LineCase{"Steep", {1, 0}, {3, 6}, {{1, 0}, {1, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 5}, {3, 6}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Any two opposite corners will do, in either order; the expected cells may be listed in any
// order.
struct BoxCase {
    const char* name;
    TCell corner;
    TCell opposite;
    bool filled;
    CellList cells;
};

void PrintTo(const BoxCase& c, std::ostream* out)
{
    *out << c.name;
}

class BoxCellsTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxCellsTest, GivesEachCellOfTheRectangleOnce)
{
    const BoxCase& c = GetParam();
    // Both sides are sorted because a box promises its cells but no order. Corners belong to two
    // sides of an outline, so giving them twice would fail here.
    EXPECT_EQ(Sorted(BoxCells(c.corner, c.opposite, c.filled)), Sorted(c.cells));
    EXPECT_EQ(Sorted(BoxCells(c.opposite, c.corner, c.filled)), Sorted(c.cells)) << "corners swapped";
}

// Eight cells: the middle one, (3, 2), is missing.
const CellList kOutline3x3{{2, 1}, {3, 1}, {4, 1}, {2, 2}, {4, 2}, {2, 3}, {3, 3}, {4, 3}};

// In OneRow the top and bottom sides are the same row, and in OneCell all four sides fall
// together; each cell must still come once.
INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxCellsTest,
    ::testing::Values(BoxCase{"OneCell", {5, 5}, {5, 5}, false, {{5, 5}}},
                      BoxCase{"OneCellFilled", {5, 5}, {5, 5}, true, {{5, 5}}},
                      BoxCase{"OutlineFromTopLeft", {2, 1}, {4, 3}, false, kOutline3x3},
                      BoxCase{"OutlineFromTopRight", {4, 1}, {2, 3}, false, kOutline3x3},
                      BoxCase{"OutlineFromBottomLeft", {2, 3}, {4, 1}, false, kOutline3x3},
                      BoxCase{"Filled",
                              {4, 3},
                              {2, 1},
                              true,
                              {{2, 1}, {3, 1}, {4, 1}, {2, 2}, {3, 2}, {4, 2}, {2, 3}, {3, 3}, {4, 3}}},
                      BoxCase{"OneRow", {7, 2}, {4, 2}, false, {{4, 2}, {5, 2}, {6, 2}, {7, 2}}},
                      BoxCase{"OneColumn", {3, 0}, {3, 3}, false, {{3, 0}, {3, 1}, {3, 2}, {3, 3}}},
                      BoxCase{"TwoByTwo", {0, 0}, {1, 1}, false, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows of '#' (lit) and '.' (dark).
TmyScreen Picture(const std::vector<std::string>& rows)
{
    // The first row sets the width, so there must be at least one row and none may be shorter than
    // the first: the characters are read without a bounds check.
    TmyScreen screen(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (int y = 0; y < screen.Height(); ++y)
        for (int x = 0; x < screen.Width(); ++x)
            screen.SetPixel(x, y, rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#');
    return screen;
}

// The cells a fill changes, drawn as '*' over the picture.
std::vector<std::string> Filled(const std::vector<std::string>& rows, TCell start, uint8_t value)
{
    // The stars go into a copy, so unchanged lamps keep their sign. A cell given twice would not
    // show here; the count in the next test covers that.
    std::vector<std::string> result = rows;
    for (const TCell& cell : FloodFill(Picture(rows), start, value))
        result[static_cast<size_t>(cell.row)][static_cast<size_t>(cell.column)] = '*';
    return result;
}

TEST(FloodFillTest, StopsAtLampsOfTheOtherValue)
{
    // The ring shuts in four dark cells, columns 2 and 3 of rows 2 and 3. The extra lamp at (5, 3)
    // touches the ring by a side, so darkening from (1, 1) takes 13 lamps.
    const std::vector<std::string> ring{"......", ".####.", ".#..#.", ".#..##", ".####.", "......"};
    EXPECT_EQ(Filled(ring, {2, 2}, 1),
              (std::vector<std::string>{"......", ".####.", ".#**#.", ".#**##", ".####.", "......"}));
    // Outside the ring, around it: a diagonal gap lets nothing through.
    EXPECT_EQ(Filled(ring, {0, 0}, 1),
              (std::vector<std::string>{"******", "*####*", "*#..#*", "*#..##", "*####*", "******"}));
    // Darkening takes the lit lamps joined by a side.
    EXPECT_EQ(Filled(ring, {1, 1}, 0),
              (std::vector<std::string>{"......", ".****.", ".*..*.", ".*..**", ".****.", "......"}));
}

TEST(FloodFillTest, FillsAWholeDarkScreen)
{
    const TmyScreen dark(72, 10);
    // Starts in the last corner, so the fill has to spread left and up; 72 x 10 gives the 720
    // cells.
    const CellList cells = FloodFill(dark, {71, 9}, 1);
    EXPECT_EQ(cells.size(), 720u);
    EXPECT_EQ(Sorted(cells), Sorted(BoxCells({0, 0}, {71, 9}, true)));
}

TEST(FloodFillTest, ChangesNothingOnALampThatHasTheValueOrOffTheScreen)
{
    TmyScreen screen = Picture({"#.", ".."});
    EXPECT_TRUE(FloodFill(screen, {0, 0}, 1).empty());
    EXPECT_TRUE(FloodFill(screen, {1, 0}, 0).empty());
    // The fill must compare lit with dark, not the stored numbers: 5 differs from 1, yet the lamp
    // is already lit and nothing is to change.
    screen.SetPixel(1, 1, 5);
    EXPECT_TRUE(FloodFill(screen, {1, 1}, 1).empty()) << "any non-zero value is lit";
    // One step past each edge of the 2 x 2 screen: left, right, below and above.
    for (const TCell outside : {TCell{-1, 0}, TCell{2, 0}, TCell{0, 2}, TCell{0, -1}})
        EXPECT_TRUE(FloodFill(screen, outside, 1).empty());
}

}  // namespace
}  // namespace lumivane
