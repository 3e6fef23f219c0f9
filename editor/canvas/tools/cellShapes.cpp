/*
 * Computes lists of cells without changing the screen. BoxCells goes row by row, while FloodFill
 * spreads outwards from the start cell, breadth first, using a map of the cells already found.
 */
#include "editor/canvas/tools/cellShapes.h"

#include <algorithm>

namespace lumivane {

std::vector<TCell> BoxCells(TCell corner, TCell opposite, bool filled)
{
    const int left = std::min(corner.column, opposite.column);
    const int right = std::max(corner.column, opposite.column);
    const int top = std::min(corner.row, opposite.row);
    const int bottom = std::max(corner.row, opposite.row);
    std::vector<TCell> cells;
    for (int row = top; row <= bottom; ++row) {
        const bool edgeRow = row == top || row == bottom;
        // Columns 1 to 3 and rows 1 to 3 unfilled give 3 + 2 + 3 = 8 cells.
        if (filled || edgeRow) {
            for (int column = left; column <= right; ++column)
                cells.push_back({column, row});
        } else {
            cells.push_back({left, row});
            // In a box one column wide both sides are the same cell, which must not be listed
            // twice.
            if (right != left)
                cells.push_back({right, row});
        }
    }
    return cells;
}

std::vector<TCell> FloodFill(const TmyScreen& screen, TCell start, uint8_t value)
{
    const int width = screen.Width();
    const int height = screen.Height();
    // Has to come before GetPixel is asked about the start cell.
    if (start.column < 0 || start.row < 0 || start.column >= width || start.row >= height)
        return {};
    const bool lit = screen.GetPixel(start.column, start.row) != 0;
    // Compares lit with dark, not the values, so filling a lamp of value 3 with 7 yields nothing.
    if (lit == (value != 0))
        return {};
    std::vector<uint8_t> seen(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    const auto mark = [&](TCell cell) { seen[static_cast<size_t>(cell.row * width + cell.column)] = 1; };
    const auto wanted = [&](int column, int row) {
        return column >= 0 && row >= 0 && column < width && row < height &&
               seen[static_cast<size_t>(row * width + column)] == 0 &&
               (screen.GetPixel(column, row) != 0) == lit;
    };
    std::vector<TCell> cells{start};
    mark(start);
    // The list of found cells is also the queue of cells whose neighbours
    // are still to be looked at.
    for (size_t next = 0; next < cells.size(); ++next) {
        // A copy, because push_back below may reallocate the vector and leave a reference
        // dangling.
        const TCell cell = cells[next];
        for (const TCell step : {TCell{1, 0}, TCell{-1, 0}, TCell{0, 1}, TCell{0, -1}}) {
            const int column = cell.column + step.column;
            const int row = cell.row + step.row;
            if (wanted(column, row)) {
                cells.push_back({column, row});
                // Marked when queued, not when visited; otherwise a cell next to two found cells
                // could be added twice.
                mark({column, row});
            }
        }
    }
    return cells;
}

}  // namespace lumivane
