#pragma once

#include <optional>
#include <string_view>

namespace lumivane {

inline constexpr int kMaxTicks = 255;
// The time new frames get until the user enters another: 0.70 s.
inline constexpr int kDefaultFrameTicks = 43;
// The preview's step for a row that holds no frame or no readable time.
inline constexpr int kDefaultStepMs = 500;

// Seconds as the user types them: "," and "." both stand for the decimal
// point, whatever the user's locale, so a time shown as "0,70" reads back.
// Nothing when the text is not a number ("", "x", "nan").
std::optional<double> ReadSeconds(std::string_view text);

// Whole ticks of 16.384 ms for a time in seconds: an exact half goes to the
// even neighbour; below 0 gives 0, above the byte's range 255. Nothing for a
// text that is not a number.
std::optional<int> TicksFromSeconds(std::string_view text);

// How long the preview shows a row whose time cell holds text: the seconds
// as shown (two decimals) in whole milliseconds, 500 when the text is not a
// number. 0 means the step never ends.
int StepInterval(std::string_view text);

}  // namespace lumivane
