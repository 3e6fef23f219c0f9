#pragma once

#include <string>

namespace lumivane {

// Places in a project as a user reads them everywhere: positions with two
// digits as the position list shows them ("00" to "29"), frames and their
// positions counted from 1 (the first frame of a position is frame 1), text
// lines by their labels, 0 to 2.

inline int FrameNumber(int index)
{
    return index + 1;
}

// "position 03"
std::string PositionPlace(int position);

// "position 03, frame 1" for the frame of index 0.
std::string FramePlace(int position, int frameIndex);

// "text line 0" for the first text line, as its label "0:" says.
std::string LinePlace(int line);

}  // namespace lumivane
