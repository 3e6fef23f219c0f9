#pragma once

#include <vector>

#include "model/myAnim.h"

namespace lumivane {

// Operations on several frames of one animation at once. Each takes the
// frames as they are and gives the frames as they become, so the editor can
// keep both for its undo command.

// The rows that hold frames, ascending, each once.
std::vector<int> FrameRows(const std::vector<TmyFrame>& frames, std::vector<int> rows);

// Takes the rows out and puts them back together, in their order, so that
// the row `dragged` (one of them) lands at `to` as far as the frames allow.
// `first` receives the row where the block begins. One row moved this way is
// TmyAnim::Move.
std::vector<TmyFrame> MoveRows(const std::vector<TmyFrame>& frames, const std::vector<int>& rows, int dragged,
                               int to, int& first);

std::vector<TmyFrame> DeleteRows(const std::vector<TmyFrame>& frames, const std::vector<int>& rows);

// Puts `inserted` before row `at` (cut to the end of the frames).
std::vector<TmyFrame> InsertFrames(const std::vector<TmyFrame>& frames, int at,
                                   const std::vector<TmyFrame>& inserted);

// A new pool screen with the pixels, text and text flag of `screen`.
TmyScreen* CopyScreen(TmyProject& project, const TmyScreen& screen);

// Frames with the same times, each showing a new copy of its screen.
std::vector<TmyFrame> CopyFrames(TmyProject& project, const std::vector<TmyFrame>& frames);

// Where a screen is shown: position and row of every frame showing it.
struct TFramePlace {
    int position = 0;
    int row = 0;
    bool operator==(const TFramePlace&) const = default;
};
std::vector<TFramePlace> PlacesShowing(const TmyProject& project, const TmyScreen* screen);

}  // namespace lumivane
