/*
 * Keeps tool and gesture flag in one integer; SetStroking changes the flag bit and leaves the tool
 * bits alone.
 */
#include "editor/canvas/toolState.h"

namespace lumivane {

void TToolState::SetTool(int tool)
{
    const int before = Current();
    tool_ = tool;
    if ((tool & kToolMask) != before)
        emit toolChanged(Current());
}

void TToolState::SetStroking(bool stroking)
{
    tool_ = stroking ? tool_ | kStrokeFlag : tool_ & ~kStrokeFlag;
}

}  // namespace lumivane
