/*
 * Steps from cell to cell in integers, with one error sum deciding whether the column, the row or
 * both advance.
 */
#include "editor/canvas/tools/cell.h"

#include <algorithm>
#include <cstdlib>

namespace lumivane {

std::vector<TCell> LineCells(TCell from, TCell to)
{
    const int dx = std::abs(to.column - from.column);
    const int dy = -std::abs(to.row - from.row);
    const int stepX = from.column < to.column ? 1 : -1;
    const int stepY = from.row < to.row ? 1 : -1;
    std::vector<TCell> cells;
    cells.reserve(static_cast<size_t>(std::max(dx, -dy)) + 1);
    TCell cell = from;
    int error = dx + dy;
    for (;;) {
        cells.push_back(cell);
        if (cell == to)
            break;
        // Both tests use this one value, which allows a diagonal step: (0, 0) to (2, 1) gives (0,
        // 0), (1, 1), (2, 1).
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            cell.column += stepX;
        }
        if (twice <= dx) {
            error += dx;
            cell.row += stepY;
        }
    }
    return cells;
}

}  // namespace lumivane
