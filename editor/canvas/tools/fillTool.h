#pragma once

#include "editor/canvas/tools/gridTool.h"

namespace lumivane {

// "Fill": a click fills the region of equal lamps around the clicked cell.
class TFillTool : public TGridTool {
public:
    QString CommandText() const override { return QStringLiteral("Fill"); }
    TCellPaint PointerRelease(const TToolPointer& pointer, const TmyScreen& screen) override;
};

}  // namespace lumivane
