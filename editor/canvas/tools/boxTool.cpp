/*
 * Hands both cells to BoxCells in whatever order they come, with Shift as its filled flag.
 */
#include "editor/canvas/tools/boxTool.h"

#include "editor/canvas/tools/cellShapes.h"

namespace lumivane {

std::vector<TCell> TBoxTool::Shape(TCell from, TCell to, Qt::KeyboardModifiers modifiers) const
{
    return BoxCells(from, to, modifiers.testFlag(Qt::ShiftModifier));
}

}  // namespace lumivane
