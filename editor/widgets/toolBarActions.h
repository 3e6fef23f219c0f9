#pragma once

#include <QString>

class QAction;
class QIcon;
class QObject;
class QToolBar;
class QToolButton;

namespace lumivane {

// One of our own icons (editor/icons), by its file name without ".png".
QIcon Icon(const char* name);

// A tool bar button for an action, named after its component, at the end or
// before the button of `before`.
QToolButton* AddButton(QToolBar* bar, QAction* action, const QString& objectName, QAction* before = nullptr);

}  // namespace lumivane
