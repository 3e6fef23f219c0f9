#include "model/frameTime.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "model/myAnim.h"

namespace lumivane {

namespace {

// x, already inside an int's range, to the nearest whole number; an exact
// half to the even one.
int RoundHalfEven(double x)
{
    const double floor = std::floor(x);
    const double fraction = x - floor;
    double rounded = floor;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0))
        rounded += 1.0;
    return static_cast<int>(rounded);
}

// x in [low, high] whatever its size; NaN is the caller's to refuse.
double Clamped(double x, double low, double high)
{
    return x < low ? low : (x > high ? high : x);
}

}  // namespace

std::optional<double> ReadSeconds(std::string_view text)
{
    const auto space = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    std::string number(text);
    for (char& c : number)
        if (c == ',')
            c = '.';
    const char* first = number.data();
    const char* last = first + number.size();
    if (first != last && *first == '+')
        ++first;
    double seconds = 0;
    const auto [end, error] = std::from_chars(first, last, seconds);
    if (first == last || error != std::errc() || end != last || std::isnan(seconds))
        return std::nullopt;
    return seconds;
}

std::optional<int> TicksFromSeconds(std::string_view text)
{
    const std::optional<double> seconds = ReadSeconds(text);
    if (!seconds)
        return std::nullopt;
    // Clamped while still a double: converting an infinite or huge value to
    // an int is undefined.
    return RoundHalfEven(Clamped(*seconds / kTickSeconds, 0, kMaxTicks));
}

int StepInterval(std::string_view text)
{
    const std::optional<double> seconds = ReadSeconds(text);
    if (!seconds)
        return kDefaultStepMs;
    return RoundHalfEven(Clamped(*seconds * 1000, 0, std::numeric_limits<int>::max()));
}

}  // namespace lumivane
