#pragma once

#include <functional>

#include "model/myAnim.h"

namespace lumivane {

// A rectangle of lamps in screen coordinates; it may lie partly or wholly
// off a screen, whose lamps outside it are then simply not there.
struct TLampArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    bool Contains(int column, int row) const
    {
        return column >= x && column < x + width && row >= y && row < y + height;
    }
    bool operator==(const TLampArea&) const = default;
};

// The part of an area that lies on a screen (empty when none does).
TLampArea ClipToScreen(const TLampArea& area, const TmyScreen& screen);

// The lamps of an area as a screen of the area's size; lamps off the screen
// come out dark.
TmyScreen CopyLamps(const TmyScreen& screen, const TLampArea& area);

// Puts every lamp of a block, lit or dark, at (x, y) on the screen; lamps
// that fall off the screen are lost.
void PutLamps(TmyScreen& screen, const TmyScreen& block, int x, int y);

// Darkens every lamp of an area.
void DarkenLamps(TmyScreen& screen, const TLampArea& area);

// A whole-screen transform applied to the lamps of an area alone (its part
// on the screen): the rest of the screen stays as it is.
void TransformLamps(TmyScreen& screen, const TLampArea& area,
                    const std::function<void(TmyScreen&)>& transform);

}  // namespace lumivane
