#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "model/myAnim.h"

namespace lumivane {

// The sign counts frame times in ticks of exactly 16.384 ms; in whole
// nanoseconds a schedule adds them up without ever rounding.
inline constexpr int64_t kTickNs = 16'384'000;
// The end of a step that never ends: a frame of 0 ticks holds, as does a
// position without frames.
inline constexpr int64_t kHoldForever = std::numeric_limits<int64_t>::max();

// A step of playback: the frame shown (-1 when the position has none), when
// it began and when it ends, in nanoseconds of playback, and how many times
// playback has gone round the position.
struct TPlayStep {
    int frame = 0;
    int64_t start = 0;
    int64_t end = kHoldForever;
    int64_t loops = 0;

    bool Holds() const { return end == kHoldForever; }
    bool operator==(const TPlayStep&) const = default;
};

// The step shown at time `now` of a position whose frames last `ticks`, when
// frame `from.frame` began at `from.start`. Each frame begins exactly where
// the one before it ends, so errors never add up however long playback runs.
// Only `from.frame`, `from.start` and `from.loops` are read: the times may
// have changed since `from` was worked out (an edit that shortens the frame
// shown ends it earlier, at once when that end has passed). A frame outside
// the position (frames were deleted) reads as frame 0. A frame of 0 ticks is
// shown until the caller moves on; before `from.start` the frame stays.
TPlayStep PlayStepAt(std::span<const uint8_t> ticks, TPlayStep from, int64_t now);

// The times of a position's frames, in ticks.
std::vector<uint8_t> FrameTicks(const TmyAnim& anim);

// The status of a step: "frame 3 of 12 · 0.70 s · 00:12.4" (frames counted
// from 1, the frame's time in seconds, the playback time in minutes, seconds
// and tenths), or "no frames · 00:12.4".
std::string PlayStatus(int frame, int count, int ticks, int64_t elapsed);

}  // namespace lumivane
