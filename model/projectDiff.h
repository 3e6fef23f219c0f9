#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/myAnim.h"

namespace lumivane {

// One frame that differs between two projects, A (the one wanted, such as
// the project) and B (the one found, such as what the sign holds).
struct TFrameDifference {
    enum class Kind {
        Changed,  // at the same place in both, with other lamps, time or label
        Moved,    // the same lamps and time, at another place in the animation
        Missing,  // in A only
        Extra,    // in B only
    };
    Kind kind = Kind::Changed;
    int position = 0;
    int frameA = -1;  // the frame's index in A; -1 for Extra
    int frameB = -1;  // the frame's index in B; -1 for Missing
    int lamps = 0;    // Changed: how many lamps differ
    int timeA = 0;    // ticks
    int timeB = 0;
    std::string labelA;  // the screens' texts
    std::string labelB;

    bool operator==(const TFrameDifference&) const = default;
};

// A text line that differs.
struct TLineDifference {
    int line = 0;  // 0 to 2
    std::string textA;
    std::string textB;
    bool operator==(const TLineDifference&) const = default;
};

// What differs between two projects in what the sign shows: the format, the
// mode, the text lines, and per position the frames. How the image lays
// them out (shared screens, the order of the pool, isText) is not compared.
struct TProjectDiff {
    bool formatDiffers = false;
    int widthA = 0, heightA = 0, widthB = 0, heightB = 0;
    bool modeDiffers = false;
    int modeA = 0, modeB = 0;
    std::vector<TLineDifference> lines;
    std::vector<int> missingPositions;  // positions with frames in A and none in B
    std::vector<int> extraPositions;    // positions with frames in B and none in A
    // In position order, within a position in A's frame order (extra frames
    // after those of A).
    std::vector<TFrameDifference> frames;

    bool Equal() const
    {
        return !formatDiffers && !modeDiffers && lines.empty() && missingPositions.empty() &&
               extraPositions.empty() && frames.empty();
    }
};

// Compares B with A. Frames are matched within each position: a longest
// run of equal frames (lamps and time) in order first (CommonRun), then
// frames equal to one on the other side as moved, then the rest in order as
// changed, and what is left as missing or extra. Each screen's lamps are
// read once, so the cost grows with the frames and the differences, not
// with their product. When the formats differ no lamps are compared: only
// the times of the frames of each position. progress, when given, is told
// after each position how many of the 30 are done, and may answer false to
// stop: what comes back is then incomplete.
TProjectDiff CompareProjects(const TmyProject& a, const TmyProject& b,
                             const std::function<bool(int done, int total)>& progress = {});

// How many lamps differ between two screens of the same size (lit is any
// value but 0).
int CountDifferentLamps(const TmyScreen& a, const TmyScreen& b);

// A text between double quotes, as it is.
std::string QuoteText(const std::string& text);

// The comparison as lines for people, nameA and nameB naming the two sides
// ("the project", "the sign"):
//   format: 72 x 10 in A.gdf, 48 x 16 in B.gdf
//   mode: 4 - Normal 1 in A.gdf, 1 - Normal 2 in B.gdf
//   text line 1: "Open" in A.gdf, "Closed" in B.gdf
//   position 03: missing from B.gdf
//   position 04: extra in B.gdf
//   position 00, frame 1: 5 lamps differ
//   position 00, frame 2: time 43 in A.gdf, 61 in B.gdf
//   position 00, frame 3: moved to frame 1 in B.gdf
//   position 00, frame 4: missing from B.gdf
//   position 00, frame 5 of B.gdf: extra
// with the places named as placeNames.h does (frames from 1).
// None when the projects are equal. quote shows a text of a project (a
// line, a label) with its quotes, in the encoding of the names.
std::vector<std::string> DescribeDifferences(
    const TProjectDiff& diff, const std::string& nameA, const std::string& nameB,
    const std::function<std::string(const std::string& text)>& quote = QuoteText);

// The name of a mode, "4 - Normal 1", or "none" for 0.
std::string ModeName(int mode);

}  // namespace lumivane
