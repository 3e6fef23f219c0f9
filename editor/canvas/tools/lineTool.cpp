/*
 * Supplies LineCells as the dragged shape; keyboard modifiers change nothing.
 */
#include "editor/canvas/tools/lineTool.h"

namespace lumivane {

std::vector<TCell> TLineTool::Shape(TCell from, TCell to, Qt::KeyboardModifiers /*modifiers*/) const
{
    return LineCells(from, to);
}

}  // namespace lumivane
