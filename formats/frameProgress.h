#pragma once

#include <functional>

namespace lumivane {

// Told after each frame of a picture export or import how many frames of
// how many are done (0 when the total is not known yet); answering false
// stops the work, which then changes nothing. It may be called on a thread
// of its own.
using TFrameProgress = std::function<bool(int done, int total)>;

}  // namespace lumivane
