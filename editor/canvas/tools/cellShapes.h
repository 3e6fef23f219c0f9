#pragma once

#include <cstdint>
#include <vector>

#include "editor/canvas/tools/cell.h"
#include "model/myAnim.h"

namespace lumivane {

// The cells of the rectangle with the two cells as opposite corners, given
// in any order: its outline, or every cell inside it too. Each cell once.
std::vector<TCell> BoxCells(TCell corner, TCell opposite, bool filled);

// The 4-connected region of lamps that are lit, or dark, as the start cell
// is: the cells that a fill from there with `value` changes. None when the
// start lies outside the screen or its lamp already shows the value (any
// non-zero value is lit).
std::vector<TCell> FloodFill(const TmyScreen& screen, TCell start, uint8_t value);

}  // namespace lumivane
