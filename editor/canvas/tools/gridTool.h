#pragma once

#include <QtCore/qnamespace.h>

#include <QString>
#include <cstdint>
#include <vector>

#include "editor/canvas/tools/cell.h"
#include "model/myAnim.h"

namespace lumivane {

// What a tool's gesture does to a screen: these cells take this value.
struct TCellPaint {
    std::vector<TCell> cells;
    uint8_t value = 1;
};

// A pointer event on the pixel grid. Its cell lies in the grid: a pointer
// beyond an edge gives the nearest cell on that edge.
struct TToolPointer {
    TCell cell;
    Qt::MouseButton button = Qt::NoButton;
    Qt::KeyboardModifiers modifiers;
};

// A tool of the pixel grid, beside the four the window's grid handlers know
// themselves. While it is chosen the window hands it the pointer and the
// keys. A tool never changes a screen: it tells what its gesture would paint
// while the gesture lasts (the window shows that over the lamps) and what it
// paints when the gesture ends, which the window makes one undo command.
//
// A gesture begins with a press of the left button, which lights lamps, or
// of the right one, which darkens them, and ends with the release of that
// button or with Esc.
class TGridTool {
public:
    virtual ~TGridTool() = default;

    // The name of the undo command a finished gesture makes.
    virtual QString CommandText() const = 0;

    // The window passes only left and right presses, and only while no
    // gesture lasts.
    virtual void PointerPress(const TToolPointer& pointer, const TmyScreen& screen);
    virtual void PointerMove(const TToolPointer& pointer);
    // Ends the gesture: what it paints (no cells for nothing).
    virtual TCellPaint PointerRelease(const TToolPointer& pointer, const TmyScreen& screen) = 0;
    // A key that went down during the gesture; true when the tool used it.
    // Esc cancels the gesture.
    virtual bool KeyPress(int key, Qt::KeyboardModifiers modifiers);
    // What a release now would paint; no cells while nothing is shown.
    virtual TCellPaint Preview() const { return {}; }

    bool Active() const { return button_ != Qt::NoButton; }
    Qt::MouseButton Button() const { return button_; }
    void Cancel() { button_ = Qt::NoButton; }

protected:
    // 1 for a gesture of the left button, 0 for the right one.
    uint8_t Value() const { return button_ == Qt::RightButton ? 0 : 1; }

    TCell start_;
    TCell end_;
    Qt::KeyboardModifiers modifiers_;

private:
    Qt::MouseButton button_ = Qt::NoButton;
};

}  // namespace lumivane
