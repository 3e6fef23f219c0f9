#pragma once

#include "editor/canvas/tools/shapeTool.h"

namespace lumivane {

// "Box": the outline of the rectangle the two cells span, or with Shift
// held the whole rectangle.
class TBoxTool : public TShapeTool {
public:
    QString CommandText() const override { return QStringLiteral("Box"); }

protected:
    std::vector<TCell> Shape(TCell from, TCell to, Qt::KeyboardModifiers modifiers) const override;
};

}  // namespace lumivane
