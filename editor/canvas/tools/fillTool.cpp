#include "editor/canvas/tools/fillTool.h"

#include "editor/canvas/tools/cellShapes.h"

namespace lumivane {

TCellPaint TFillTool::PointerRelease(const TToolPointer& /*pointer*/, const TmyScreen& screen)
{
    // The lamp that was clicked, wherever the button comes up.
    TCellPaint paint{FloodFill(screen, start_, Value()), Value()};
    Cancel();
    return paint;
}

}  // namespace lumivane
