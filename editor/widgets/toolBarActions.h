#pragma once

#include <QString>

class QAction;
class QComboBox;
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

// A list box on a tool bar as wide as its longest entry needs, from `least`
// to `most` pixels; its list as wide as every entry, and its tip the whole
// text of the entry chosen.
void FitComboBox(QComboBox& box, int least, int most);

}  // namespace lumivane
