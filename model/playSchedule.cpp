/*
 * Finds the frame shown at a given playback time and words the status line for it. PlayStepAt
 * keeps no state: the caller hands in an earlier step and gets back the one that covers the new
 * time, so playback goes on from step to step. FrameTicks supplies the frame times it walks
 * through.
 */
#include "model/playSchedule.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace lumivane {

TPlayStep PlayStepAt(std::span<const uint8_t> ticks, TPlayStep from, int64_t now)
{
    TPlayStep step{from.frame, from.start, kHoldForever, from.loops};
    const int count = static_cast<int>(ticks.size());
    if (count == 0) {
        step.frame = -1;
        return step;
    }
    if (step.frame < 0 || step.frame >= count)
        step.frame = 0;
    // Whole rounds of the position are skipped at once when no frame holds,
    // so a schedule an hour on costs no more than one a round on.
    const bool holds = std::find(ticks.begin(), ticks.end(), 0) != ticks.end();
    // The int64_t start value keeps the whole sum in 64 bits. Frames of 10 and 20 ticks make a
    // round of 30 * 16,384,000 = 491,520,000 ns.
    const int64_t round = std::accumulate(ticks.begin(), ticks.end(), int64_t{0}) * kTickNs;
    for (;;) {
        const uint8_t length = ticks[static_cast<size_t>(step.frame)];
        if (length == 0) {
            step.end = kHoldForever;
            return step;
        }
        step.end = step.start + length * kTickNs;
        // The end belongs to the next frame: at exactly step.end the walk moves on.
        if (now < step.end)
            return step;
        step.start = step.end;
        if (++step.frame == count) {
            step.frame = 0;
            ++step.loops;
            // Tested only on returning to frame 0, so skipping whole rounds keeps the frame right.
            // With 2.5 rounds left, 2 are skipped and the walk covers the last half. The round
            // cannot be 0 here, as no frame has 0 ticks.
            if (!holds && now - step.start >= round) {
                const int64_t rounds = (now - step.start) / round;
                step.start += rounds * round;
                step.loops += rounds;
            }
        }
    }
}

std::vector<uint8_t> FrameTicks(const TmyAnim& anim)
{
    std::vector<uint8_t> ticks;
    ticks.reserve(anim.frames.size());
    for (const TmyFrame& frame : anim.frames)
        ticks.push_back(frame.time);
    return ticks;
}

std::string PlayStatus(int frame, int count, int ticks, int64_t elapsed)
{
    // Cut down, not rounded: 72.46 s gives 724 tenths, shown as 01:12.4. Minutes run on past 59.
    const int64_t tenths = std::max<int64_t>(elapsed, 0) / 100'000'000;
    char clock[48];
    std::snprintf(clock, sizeof clock, "%02lld:%02lld.%lld", static_cast<long long>(tenths / 600),
                  static_cast<long long>(tenths / 10 % 60), static_cast<long long>(tenths % 10));
    if (count <= 0 || frame < 0)
        return std::string("no frames \xc2\xb7 ") + clock;
    char text[96];
    std::snprintf(text, sizeof text, "frame %d of %d \xc2\xb7 %0.2f s \xc2\xb7 %s", frame + 1, count,
                  ticks * kTickSeconds, clock);
    return text;
}

}  // namespace lumivane
