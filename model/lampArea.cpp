/*
 * Copies, pastes and darkens rectangles of lamps. The functions that write clip their area with
 * ClipToScreen first, so their loops stay on the screen. TransformLamps joins the steps: it cuts
 * out a block, changes it and puts it back.
 */
#include "model/lampArea.h"

#include <algorithm>

namespace lumivane {

TLampArea ClipToScreen(const TLampArea& area, const TmyScreen& screen)
{
    // An area at x = -3 with width 10 keeps columns 0 to 6, so its width becomes 7.
    const int left = std::max(area.x, 0);
    const int top = std::max(area.y, 0);
    const int right = std::min(area.x + area.width, screen.Width());
    const int bottom = std::min(area.y + area.height, screen.Height());
    if (right <= left || bottom <= top)
        return {};
    return {left, top, right - left, bottom - top};
}

TmyScreen CopyLamps(const TmyScreen& screen, const TLampArea& area)
{
    TmyScreen block(std::max(area.width, 0), std::max(area.height, 0));
    for (int y = 0; y < block.Height(); ++y)
        for (int x = 0; x < block.Width(); ++x)
            block.SetPixel(x, y, screen.GetPixel(area.x + x, area.y + y));
    return block;
}

void PutLamps(TmyScreen& screen, const TmyScreen& block, int x, int y)
{
    const TLampArea on = ClipToScreen({x, y, block.Width(), block.Height()}, screen);
    // Subtracting x and y leads back into the block: placed at x = -3, its column 3 lands on
    // screen column 0.
    for (int row = on.y; row < on.y + on.height; ++row)
        for (int column = on.x; column < on.x + on.width; ++column)
            screen.SetPixel(column, row, block.GetPixel(column - x, row - y));
}

void DarkenLamps(TmyScreen& screen, const TLampArea& area)
{
    const TLampArea on = ClipToScreen(area, screen);
    for (int row = on.y; row < on.y + on.height; ++row)
        for (int column = on.x; column < on.x + on.width; ++column)
            screen.SetPixel(column, row, 0);
}

void TransformLamps(TmyScreen& screen, const TLampArea& area,
                    const std::function<void(TmyScreen&)>& transform)
{
    const TLampArea on = ClipToScreen(area, screen);
    if (on.Empty())
        return;
    // The transform sees only the clipped part and has to keep its size, because PutLamps writes
    // the whole block back.
    TmyScreen block = CopyLamps(screen, on);
    transform(block);
    PutLamps(screen, block, on.x, on.y);
}

}  // namespace lumivane
