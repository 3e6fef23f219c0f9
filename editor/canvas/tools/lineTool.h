#pragma once

#include "editor/canvas/tools/shapeTool.h"

namespace lumivane {

// "Line": the straight line of cells between the two ends, both included.
class TLineTool : public TShapeTool {
public:
    QString CommandText() const override { return QStringLiteral("Line"); }

protected:
    std::vector<TCell> Shape(TCell from, TCell to, Qt::KeyboardModifiers modifiers) const override;
};

}  // namespace lumivane
