/*
 * Rolls a screen by one pixel in place, with no copy of the picture. An up or down roll is done
 * column by column, a left or right one row by row. RollLine does the work for both and reaches
 * its line through a getter and a setter.
 */
#include "model/rollScreen.h"

namespace lumivane {

namespace {

// Rolls one line of pixels, read and written through the two callbacks, one
// place towards its start or towards its end.
template <typename Get, typename Set>
void RollLine(int length, bool towardsStart, Get get, Set set)
{
    if (length < 2)
        return;
    if (towardsStart) {
        // Saved because the loop overwrites it first. Going upwards reads each pixel before it is
        // replaced: 1 0 0 1 becomes 0 0 1 1.
        const uint8_t first = get(0);
        for (int i = 1; i < length; ++i)
            set(i - 1, get(i));
        set(length - 1, first);
    } else {
        // The mirror case has to run downwards, or the first pixel would be smeared along the
        // line.
        const uint8_t last = get(length - 1);
        for (int i = length - 2; i >= 0; --i)
            set(i + 1, get(i));
        set(0, last);
    }
}

}  // namespace

void RollScreen(TmyScreen& screen, TRollDirection direction)
{
    const bool vertical = direction == TRollDirection::Up || direction == TRollDirection::Down;
    const bool towardsStart = direction == TRollDirection::Up || direction == TRollDirection::Left;
    if (vertical) {
        for (int x = 0; x < screen.Width(); ++x)
            RollLine(
                screen.Height(), towardsStart, [&](int y) { return screen.GetPixel(x, y); },
                [&](int y, uint8_t value) { screen.SetPixel(x, y, value); });
    } else {
        for (int y = 0; y < screen.Height(); ++y)
            RollLine(
                screen.Width(), towardsStart, [&](int x) { return screen.GetPixel(x, y); },
                [&](int x, uint8_t value) { screen.SetPixel(x, y, value); });
    }
}

}  // namespace lumivane
