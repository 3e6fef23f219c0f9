// Which frame playback shows when: the schedule against the sign's ticks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/playSchedule.h"

namespace lumivane {
namespace {

constexpr int64_t kSecond = 1'000'000'000;
constexpr int64_t kHour = 3600 * kSecond;

struct ScheduleCase {
    const char* name;
    std::vector<uint8_t> ticks;
    TPlayStep from;
    int64_t now;
    TPlayStep expected;
};

void PrintTo(const ScheduleCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlayStepTest : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(PlayStepTest, ShowsTheFrameTheSignShows)
{
    const ScheduleCase& c = GetParam();
    const TPlayStep step = PlayStepAt(c.ticks, c.from, c.now);
    EXPECT_EQ(step.frame, c.expected.frame);
    EXPECT_EQ(step.start, c.expected.start);
    EXPECT_EQ(step.end, c.expected.end);
    EXPECT_EQ(step.loops, c.expected.loops);
}

INSTANTIATE_TEST_SUITE_P(
    Schedules, PlayStepTest,
    ::testing::Values(
        // An hour of 1-tick frames: 3600 s / 16.384 ms = 219726.56 frames,
        // 73242 rounds of three; frame changes stay on whole ticks.
        ScheduleCase{"OneTickFramesForAnHour",
                     {1, 1, 1},
                     {0, 0},
                     kHour,
                     {0, 219726 * kTickNs, 219727 * kTickNs, 73242}},
        ScheduleCase{"OneTickFramesJustBeforeAnEnd",
                     {1, 1, 1},
                     {0, 0},
                     219727 * kTickNs - 1,
                     {0, 219726 * kTickNs, 219727 * kTickNs, 73242}},
        ScheduleCase{"LongFramesUntilTheirLastNanosecond",
                     {255, 255},
                     {0, 0},
                     255 * kTickNs - 1,
                     {0, 0, 255 * kTickNs, 0}},
        ScheduleCase{
            "LongFramesAtTheirEnd", {255, 255}, {0, 0}, 255 * kTickNs, {1, 255 * kTickNs, 510 * kTickNs, 0}},
        ScheduleCase{"LongFramesRoundAgain",
                     {255, 255},
                     {0, 0},
                     510 * kTickNs + 5,
                     {0, 510 * kTickNs, 765 * kTickNs, 1}},
        // A frame of 0 ticks holds however long playback runs.
        ScheduleCase{"ZeroTickFrameHolds", {10, 0, 10}, {0, 0}, kHour, {1, 10 * kTickNs, kHoldForever, 0}},
        ScheduleCase{"ZeroTickFrameHoldsFromItsStart", {0, 10}, {0, 7}, kHour, {0, 7, kHoldForever, 0}},
        // Frame 0 began at 0 with 100 ticks; at tick 80 it is cut to 40: it
        // has ended at 40, so frame 1 shows, from 40 to 90.
        ScheduleCase{
            "ShortenedFrameHasEnded", {40, 50}, {0, 0}, 80 * kTickNs, {1, 40 * kTickNs, 90 * kTickNs, 0}},
        // Cut to 90 instead, it goes on until 90.
        ScheduleCase{"ShortenedFrameGoesOn", {90, 50}, {0, 0}, 80 * kTickNs, {0, 0, 90 * kTickNs, 0}},
        // Frames before the one shown may change without moving it.
        ScheduleCase{"EarlierFramesDoNotMatter",
                     {200, 5, 5},
                     {2, 1000 * kTickNs, 0, 3},
                     1002 * kTickNs,
                     {2, 1000 * kTickNs, 1005 * kTickNs, 3}},
        ScheduleCase{"DeletedFrameReadsAsTheFirst", {3, 4}, {5, 100}, 100, {0, 100, 100 + 3 * kTickNs, 0}},
        ScheduleCase{
            "BeforeItsStartAFrameStays", {3, 4}, {1, kSecond}, 0, {1, kSecond, kSecond + 4 * kTickNs, 0}},
        ScheduleCase{"NoFrames", {}, {0, 42, 0, 2}, kHour, {-1, 42, kHoldForever, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// Played frame by frame, as a window does, each step from the one before:
// after an hour every change still falls exactly on its tick.
TEST(PlayScheduleTest, FrameByFrameForAnHourNeverDrifts)
{
    const std::vector<uint8_t> ticks{1, 2, 1};
    TPlayStep step = PlayStepAt(ticks, {}, 0);
    int64_t elapsedTicks = 0;
    while (step.end <= kHour) {
        const TPlayStep next = PlayStepAt(ticks, step, step.end);
        elapsedTicks += ticks[static_cast<size_t>(step.frame)];
        ASSERT_EQ(next.start, elapsedTicks * kTickNs);
        ASSERT_EQ(next.frame, (step.frame + 1) % 3);
        step = next;
    }
    EXPECT_EQ(step, PlayStepAt(ticks, {}, kHour));
}

TEST(PlayScheduleTest, StatusNamesFrameTimeAndClock)
{
    EXPECT_EQ(PlayStatus(2, 12, 43, 12'490'000'000), "frame 3 of 12 \xc2\xb7 0.70 s \xc2\xb7 00:12.4");
    EXPECT_EQ(PlayStatus(0, 1, 255, kHour + 59 * kSecond), "frame 1 of 1 \xc2\xb7 4.18 s \xc2\xb7 60:59.0");
    EXPECT_EQ(PlayStatus(0, 2, 0, -5), "frame 1 of 2 \xc2\xb7 0.00 s \xc2\xb7 00:00.0");
    EXPECT_EQ(PlayStatus(-1, 0, 0, 61 * kSecond), "no frames \xc2\xb7 01:01.0");
}

}  // namespace
}  // namespace lumivane
