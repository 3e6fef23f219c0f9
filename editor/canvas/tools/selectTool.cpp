/*
 * Tracks a selected rectangle and, while one exists, a block of lamps floating above the screen. A
 * press starts a drag that either stretches a new rectangle or moves the block, and moving changes
 * just the position. Composed gives a copy of the screen with the block put down; it has to be
 * asked for before Land, which forgets the block.
 */
#include "editor/canvas/tools/selectTool.h"

#include <algorithm>

namespace lumivane {

void TSelectTool::Select(const TLampArea& area)
{
    area_ = area;
    block_.reset();
}

void TSelectTool::Drop()
{
    area_ = {};
    block_.reset();
    source_ = {};
    drag_ = TDrag::None;
}

void TSelectTool::PointerPress(TCell cell, bool copy, const TmyScreen& screen)
{
    anchor_ = cell;
    moved_ = false;
    if (HasArea() && area_.Contains(cell.column, cell.row)) {
        // A block already floating is dragged on as it is, so `copy` counts only at the first
        // press.
        if (!Floating())
            Lift(screen, copy);
        drag_ = TDrag::Move;
        startX_ = area_.x;
        startY_ = area_.y;
        return;
    }
    block_.reset();
    drag_ = TDrag::Rectangle;
    area_ = {cell.column, cell.row, 1, 1};
}

void TSelectTool::PointerMove(TCell cell, const TmyScreen& screen)
{
    moved_ = moved_ || cell != anchor_;
    if (drag_ == TDrag::Move) {
        PlaceAt(startX_ + cell.column - anchor_.column, startY_ + cell.row - anchor_.row, screen);
    } else if (drag_ == TDrag::Rectangle) {
        // The rectangle stops at the screen's edges.
        const int column = std::clamp(cell.column, 0, std::max(screen.Width() - 1, 0));
        const int row = std::clamp(cell.row, 0, std::max(screen.Height() - 1, 0));
        area_ = {std::min(column, anchor_.column), std::min(row, anchor_.row),
                 std::abs(column - anchor_.column) + 1, std::abs(row - anchor_.row) + 1};
    }
}

void TSelectTool::PointerRelease()
{
    // moved_ stays true once the pointer has left the first cell, so coming back to it selects one
    // lamp.
    if (drag_ == TDrag::Rectangle && !moved_)
        area_ = {};
    drag_ = TDrag::None;
}

void TSelectTool::Lift(const TmyScreen& screen, bool copy)
{
    // Clipped before copying, so that the rectangle and the block have the same size.
    area_ = ClipToScreen(area_, screen);
    block_ = CopyLamps(screen, area_);
    origin_ = copy ? TOrigin::Copy : TOrigin::Move;
    source_ = copy ? TLampArea{} : area_;
    home_ = area_;
}

void TSelectTool::Float(TmyScreen lamps, int x, int y)
{
    area_ = {x, y, lamps.Width(), lamps.Height()};
    block_ = std::move(lamps);
    origin_ = TOrigin::Paste;
    source_ = {};
    home_ = {};
}

void TSelectTool::Nudge(int columns, int rows, const TmyScreen& screen)
{
    PlaceAt(area_.x + columns, area_.y + rows, screen);
}

void TSelectTool::PlaceAt(int x, int y, const TmyScreen& screen)
{
    // A block 3 wide on a screen 16 wide may stand from -2 to 15. The inner max keeps the upper
    // bound from falling below the lower one, which std::clamp requires.
    area_.x = std::clamp(x, 1 - area_.width, std::max(screen.Width() - 1, 1 - area_.width));
    area_.y = std::clamp(y, 1 - area_.height, std::max(screen.Height() - 1, 1 - area_.height));
}

void TSelectTool::CancelFloat()
{
    if (!Floating())
        return;
    area_ = home_;
    block_.reset();
    drag_ = TDrag::None;
}

TmyScreen TSelectTool::Composed(const TmyScreen& screen) const
{
    TmyScreen composed = screen;
    if (block_) {
        // Darkened first, so that a block overlapping its old place keeps its lamps.
        DarkenLamps(composed, source_);
        PutLamps(composed, *block_, area_.x, area_.y);
    }
    return composed;
}

void TSelectTool::Land(const TmyScreen& screen)
{
    if (!block_)
        return;
    block_.reset();
    source_ = {};
    area_ = ClipToScreen(area_, screen);
}

TmyScreen TSelectTool::Discard(const TmyScreen& screen)
{
    TmyScreen after = screen;
    if (block_)
        DarkenLamps(after, source_);
    Drop();
    return after;
}

TmyScreen TSelectTool::Lamps(const TmyScreen& screen) const
{
    return block_ ? *block_ : CopyLamps(screen, ClipToScreen(area_, screen));
}

}  // namespace lumivane
