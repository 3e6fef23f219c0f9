#pragma once

#include <QString>
#include <optional>

namespace lumivane {

// Where a window was when it was last closed, as stored under the window's
// name: five decimal integers each followed by ";": state (0 normal,
// 1 minimized, 2 maximized, 3 full screen), then left, top, width and height
// of the normal (not maximized) bounds. The main window at its first place:
// "0;255;147;990;670;".
struct TWindowPlacement {
    int state = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    // Missing when the text held four numbers only; the window then keeps
    // its own height.
    std::optional<int> height;
};

QString PlacementText(const TWindowPlacement& placement);

// Reads a stored placement. The text is scanned from its second character;
// at each ";" the characters since the previous one (or the start) must be
// a decimal integer, else the whole text is refused. A negative number ends
// the scan uncounted; numbers without a ";" after them are not read; at most
// five are. Fewer than four numbers: nothing to restore.
std::optional<TWindowPlacement> ParsePlacement(const QString& text);

}  // namespace lumivane
