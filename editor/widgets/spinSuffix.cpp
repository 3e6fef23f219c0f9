/*
 * Sets a spin box's suffix at once and again at each value change, through a connection that ends
 * with the box.
 */
#include "editor/widgets/spinSuffix.h"

#include <QSpinBox>

namespace lumivane {

void SetCountSuffix(QSpinBox& box, const QString& one, const QString& many)
{
    const auto follow = [&box, one, many](int value) { box.setSuffix(value == 1 ? one : many); };
    QObject::connect(&box, &QSpinBox::valueChanged, &box, follow);
    follow(box.value());
}

}  // namespace lumivane
