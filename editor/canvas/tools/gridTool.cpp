#include "editor/canvas/tools/gridTool.h"

namespace lumivane {

void TGridTool::PointerPress(const TToolPointer& pointer, const TmyScreen& /*screen*/)
{
    button_ = pointer.button;
    start_ = pointer.cell;
    end_ = pointer.cell;
    modifiers_ = pointer.modifiers;
}

void TGridTool::PointerMove(const TToolPointer& pointer)
{
    end_ = pointer.cell;
    modifiers_ = pointer.modifiers;
}

bool TGridTool::KeyPress(int key, Qt::KeyboardModifiers modifiers)
{
    if (!Active())
        return false;
    if (key == Qt::Key_Escape) {
        Cancel();
        return true;
    }
    // Shift going down or up changes what a box would be.
    if (modifiers != modifiers_) {
        modifiers_ = modifiers;
        return true;
    }
    return false;
}

}  // namespace lumivane
