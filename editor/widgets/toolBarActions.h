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

// A command with a caption, an icon and a hint (the caption when none is
// given), shown in the status bar too.
QAction* MakeAction(QObject* parent, const QString& objectName, const QString& text, const char* icon,
                    const QString& hint = {});

// A tool bar button for an action, named after its component, at the end or
// before the button of `before`.
QToolButton* AddButton(QToolBar* bar, QAction* action, const QString& objectName, QAction* before = nullptr);

}  // namespace lumivane
