#pragma once

#include <vector>

#include "model/myAnim.h"

namespace lumivane {

// Whole-screen transforms. Each moves pixels through SetPixel, so a text
// screen loses its text flag exactly when one of its pixels changes.

// Mirrors the columns: the leftmost becomes the rightmost.
void FlipHorizontally(TmyScreen& screen);
// Mirrors the rows: the top row becomes the bottom row.
void FlipVertically(TmyScreen& screen);
// Lit pixels become dark and dark ones lit (1).
void InvertScreen(TmyScreen& screen);
void RotateScreen180(TmyScreen& screen);
// Rolls the picture `columns` to the right and `rows` down (negative amounts
// go left and up) with wrap-around, as that many one-pixel rolls would.
// Any amount is taken modulo the screen's size.
void ShiftScreen(TmyScreen& screen, int columns, int rows);

// The screens an animation's frames show, each once, in the order of their
// first frame: frames may share a screen.
std::vector<TmyScreen*> DistinctScreens(const TmyAnim& anim);

}  // namespace lumivane
