/*
 * Formats places in a project as text, the frame text built on the position text.
 */
#include "model/placeNames.h"

#include <cstdio>

namespace lumivane {

std::string PositionPlace(int position)
{
    // Even the longest value, "position -2147483648", takes only 21 bytes with its terminator.
    char name[24];
    std::snprintf(name, sizeof name, "position %02d", position);
    return name;
}

std::string FramePlace(int position, int frameIndex)
{
    return PositionPlace(position) + ", frame " + std::to_string(FrameNumber(frameIndex));
}

std::string LinePlace(int line)
{
    return "text line " + std::to_string(line);
}

}  // namespace lumivane
