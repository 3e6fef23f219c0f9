#pragma once

#include <vector>

namespace lumivane {

struct TCell {
    int column = 0;
    int row = 0;
    bool operator==(const TCell&) const = default;
};

// The cells a straight line from one cell to another passes, both ends
// included, in order from the first: one cell for every step along the longer
// axis, each touching the one before at a side or a corner (Bresenham).
std::vector<TCell> LineCells(TCell from, TCell to);

}  // namespace lumivane
