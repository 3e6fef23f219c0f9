#pragma once

#include "editor/canvas/tools/gridTool.h"

namespace lumivane {

// A tool that draws a shape from the cell where its button went down to the
// cell where the pointer is, shown while the drag lasts and painted at the
// release.
class TShapeTool : public TGridTool {
public:
    TCellPaint PointerRelease(const TToolPointer& pointer, const TmyScreen& screen) override;
    TCellPaint Preview() const override;

protected:
    virtual std::vector<TCell> Shape(TCell from, TCell to, Qt::KeyboardModifiers modifiers) const = 0;
};

}  // namespace lumivane
