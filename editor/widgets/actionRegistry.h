#pragma once

#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QString>
#include <vector>

class QAction;
class QObject;

namespace lumivane {

// What a command of the editor is: its id (the action's object name), its
// caption (with its access letter), its icon (one of editor/icons, or none),
// its hint (the tool tip and status tip; the caption when empty), its keys
// and the name a screen reader gives its buttons (the caption without its
// access letter when empty). Keys that a widget claims itself while it has
// the focus (the grid's Ctrl+C for lamps, the frame list's for frames) name
// that place in `keysWhere`; the action then only shows them.
struct TActionSpec {
    const char* id = "";
    QString caption;
    const char* icon = nullptr;
    QString hint = {};
    QKeySequence shortcut = {};
    bool checkable = false;
    QString accessibleName = {};
    QString keysWhere = {};
};

// Every command of the editor, registered once: the tool bars, the menus and
// the keyboard take the same QAction from here, and the list of keys is read
// from it.
class TActionRegistry {
public:
    // A new action owned by `owner`, registered under its id.
    QAction* Add(QObject* owner, const TActionSpec& command);
    // Registers an action made elsewhere (the undo stack's menu entries).
    QAction* Adopt(QAction* action, const QString& accessibleName = {});

    // The action of an id; null when there is none (or it is gone).
    QAction* Find(const QString& id) const;
    // The live actions in the order they were registered.
    std::vector<QAction*> Actions() const;

    // The name a button of the action is read by.
    static QString AccessibleName(const QAction& action);
    // Where its keys work ("in the pixel grid"); empty for the whole window.
    static QString KeysWhere(const QAction& action);
    // Its keys work only where a widget claims them: the action shows them.
    static void SetKeysWhere(QAction& action, const QString& where);

private:
    std::vector<QPointer<QAction>> actions_;
};

}  // namespace lumivane
