#pragma once

#include "model/myAnim.h"

namespace lumivane {

enum class TRollDirection { Up, Down, Right, Left };

// Rolls the picture by one pixel: what leaves one edge comes back at the
// opposite one, so width rolls sideways (or height rolls up or down) give the
// picture back. Pixels are moved through SetPixel, so isText is cleared only
// when a pixel changes.
void RollScreen(TmyScreen& screen, TRollDirection direction);

}  // namespace lumivane
