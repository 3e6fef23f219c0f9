/*
 * Turns a drag into cells: the release counts as a last move, and Preview is read before Cancel
 * forgets the button.
 */
#include "editor/canvas/tools/shapeTool.h"

namespace lumivane {

TCellPaint TShapeTool::PointerRelease(const TToolPointer& pointer, const TmyScreen& /*screen*/)
{
    PointerMove(pointer);
    TCellPaint paint = Preview();
    Cancel();
    return paint;
}

TCellPaint TShapeTool::Preview() const
{
    if (!Active())
        return {};
    return {Shape(start_, end_, modifiers_), Value()};
}

}  // namespace lumivane
