#pragma once

#include <QIcon>
#include <QString>

namespace lumivane {

// One of our own icons (editor/icons), by its file name without ".png":
// the picture NAME.png and, for screens of twice the density, NAME@2x.png.
// Neither is read before the icon is first painted, and then as PNG, so
// that a window's icons cost nothing until they show (an icon in a menu
// not yet opened, nothing at all) and the toolkit never looks through its
// picture plugins to learn what kind of file they are.
QIcon LazyIcon(const QString& name);

}  // namespace lumivane
