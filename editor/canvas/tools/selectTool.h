#pragma once

#include <optional>

#include "editor/canvas/tools/cell.h"
#include "model/lampArea.h"
#include "model/myAnim.h"

namespace lumivane {

// "Select": a rectangle of lamps, and the floating selection, lamps lifted
// or copied from the screen (or pasted) that move above it until they are
// put down. The tool changes no screen: it says what the screen would be
// with the floating lamps put down (Composed), and the window makes that one
// undo command.
class TSelectTool {
public:
    // How the floating lamps came: the name of the command putting them
    // down makes.
    enum class TOrigin { Move, Copy, Paste };

    // The rectangle selected; while lamps float, their place, which may lie
    // partly off the screen.
    const TLampArea& Area() const { return area_; }
    bool HasArea() const { return !area_.Empty(); }
    bool Floating() const { return block_.has_value(); }
    bool Dragging() const { return drag_ != TDrag::None; }
    TOrigin Origin() const { return origin_; }

    // Selects a rectangle; nothing floats.
    void Select(const TLampArea& area);
    // Nothing selected, nothing floats, no drag: the screen stays as it was.
    void Drop();

    // A press of the left button on a cell: inside the selection it lifts
    // the lamps (a copy of them with `copy`) and begins to move them;
    // elsewhere it begins a new rectangle. Lamps still floating must have
    // been put down before a press outside them.
    void PointerPress(TCell cell, bool copy, const TmyScreen& screen);
    // The cell under the pointer, off the screen too.
    void PointerMove(TCell cell, const TmyScreen& screen);
    // A click that did not move selects nothing.
    void PointerRelease();

    // The lamps of the selection begin to float: lifted (their place goes
    // dark) or, with `copy`, copied.
    void Lift(const TmyScreen& screen, bool copy);
    // Pasted lamps float at (x, y).
    void Float(TmyScreen lamps, int x, int y);
    // Moves the floating lamps; at least one of them stays on the screen.
    void Nudge(int columns, int rows, const TmyScreen& screen);
    // The floating lamps go back where they came from: the rectangle they
    // were lifted from stays selected, pasted ones leave nothing selected.
    void CancelFloat();
    // What the screen would be with the floating lamps put down now.
    TmyScreen Composed(const TmyScreen& screen) const;
    // The floating lamps are down: their part on the screen stays selected.
    void Land(const TmyScreen& screen);
    // The screen with the floating lamps thrown away: lifted ones leave
    // their place dark. Nothing stays selected.
    TmyScreen Discard(const TmyScreen& screen);
    // The lamps selected: the floating ones, or those of the rectangle.
    TmyScreen Lamps(const TmyScreen& screen) const;

private:
    enum class TDrag { None, Rectangle, Move };

    // Where floating lamps may go: at least one of them on the screen.
    void PlaceAt(int x, int y, const TmyScreen& screen);

    TLampArea area_;
    std::optional<TmyScreen> block_;
    TOrigin origin_ = TOrigin::Move;
    TLampArea source_;  // where lifted lamps leave the screen dark
    TLampArea home_;    // what was selected before the lamps began to float
    TDrag drag_ = TDrag::None;
    TCell anchor_;
    int startX_ = 0;
    int startY_ = 0;
    bool moved_ = false;
};

}  // namespace lumivane
