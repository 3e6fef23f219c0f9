#pragma once

#include <array>

namespace lumivane {

// A format the sign comes in: columns by rows of lamps.
struct TSignFormat {
    int width;
    int height;
};

// The six formats, in the order the format menu lists them.
inline constexpr std::array<TSignFormat, 6> kSignFormats = {{
    {72, 10},
    {64, 10},
    {60, 10},
    {48, 14},
    {48, 16},
    {33, 6},
}};

constexpr bool IsSignFormat(int width, int height)
{
    for (const TSignFormat& format : kSignFormats)
        if (format.width == width && format.height == height)
            return true;
    return false;
}

}  // namespace lumivane
