#pragma once

#include <QString>

class QSpinBox;

namespace lumivane {

// A number box whose unit follows its number: " lamp" after 1, " lamps"
// after any other.
void SetCountSuffix(QSpinBox& box, const QString& one, const QString& many);

}  // namespace lumivane
