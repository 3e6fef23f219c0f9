/*
 * Edits lists of frames as whole values: the list passed in stays as it was and a new one is
 * returned. Operations on chosen rows first pass them through FrameRows, since their binary
 * searches need sorted rows. Moved, deleted and inserted frames keep pointing at the same pool
 * screens; only the copying functions add screens to the project.
 */
#include "model/frameOps.h"

#include <algorithm>

namespace lumivane {

std::vector<int> FrameRows(const std::vector<TmyFrame>& frames, std::vector<int> rows)
{
    const int count = static_cast<int>(frames.size());
    // With five frames, the rows 4, 1, 1, 9 become 1, 4. Sorting has to come before unique, which
    // drops only neighbouring duplicates.
    std::erase_if(rows, [count](int row) { return row < 0 || row >= count; });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

std::vector<TmyFrame> MoveRows(const std::vector<TmyFrame>& frames, const std::vector<int>& rows, int dragged,
                               int to, int& first)
{
    const std::vector<int> moved = FrameRows(frames, rows);
    const auto draggedAt = std::find(moved.begin(), moved.end(), dragged);
    // When the dragged row is not among the valid rows, nothing moves and first is -1.
    if (moved.empty() || draggedAt == moved.end()) {
        first = -1;
        return frames;
    }
    std::vector<TmyFrame> block;
    std::vector<TmyFrame> rest;
    for (int row = 0; row < static_cast<int>(frames.size()); ++row)
        (std::binary_search(moved.begin(), moved.end(), row) ? block : rest)
            .push_back(frames[static_cast<size_t>(row)]);
    // Example: frames A B C D E, rows 1 and 3, dragged 3, to 4. The block is B D, the rest A C E
    // and the offset 1, so the block begins at 3 and the result is A C E B D, with D at row 4.
    const int offset = static_cast<int>(draggedAt - moved.begin());
    // Near an end the block stays whole and the dragged row may miss its goal.
    first = std::clamp(to - offset, 0, static_cast<int>(rest.size()));
    rest.insert(rest.begin() + first, block.begin(), block.end());
    return rest;
}

std::vector<TmyFrame> DeleteRows(const std::vector<TmyFrame>& frames, const std::vector<int>& rows)
{
    const std::vector<int> deleted = FrameRows(frames, rows);
    std::vector<TmyFrame> rest;
    for (int row = 0; row < static_cast<int>(frames.size()); ++row)
        if (!std::binary_search(deleted.begin(), deleted.end(), row))
            rest.push_back(frames[static_cast<size_t>(row)]);
    return rest;
}

std::vector<TmyFrame> InsertFrames(const std::vector<TmyFrame>& frames, int at,
                                   const std::vector<TmyFrame>& inserted)
{
    std::vector<TmyFrame> result = frames;
    // A negative row inserts at the front.
    const int place = std::clamp(at, 0, static_cast<int>(frames.size()));
    result.insert(result.begin() + place, inserted.begin(), inserted.end());
    return result;
}

TmyScreen* CopyScreen(TmyProject& project, const TmyScreen& screen)
{
    // The pool may grow here, but it holds its screens by pointer, so a reference to one of them
    // stays valid.
    TmyScreen* copy = project.AddScreen();
    *copy = screen;
    return copy;
}

std::vector<TmyFrame> CopyFrames(TmyProject& project, const std::vector<TmyFrame>& frames)
{
    std::vector<TmyFrame> result;
    result.reserve(frames.size());
    // Two frames that share a screen get a copy each and no longer share.
    for (const TmyFrame& frame : frames)
        result.push_back({CopyScreen(project, *frame.screen), frame.time});
    return result;
}

std::vector<TFramePlace> PlacesShowing(const TmyProject& project, const TmyScreen* screen)
{
    std::vector<TFramePlace> places;
    for (int p = 0; p < kPositionCount; ++p) {
        const TmyAnim& anim = project.positions[static_cast<size_t>(p)];
        // Matches the very same screen, not one with equal pixels.
        for (int row = 0; row < anim.Count(); ++row)
            if (anim.frames[static_cast<size_t>(row)].screen == screen)
                places.push_back({p, row});
    }
    return places;
}

}  // namespace lumivane
