#pragma once

#include <QDialog>
#include <QString>
#include <vector>

class QAction;
class QTreeWidget;
class QWidget;

namespace lumivane {

class TActionRegistry;

// A line of the keyboard shortcuts: a command under its caption (without
// its access letter), its keys in the system's words ("Ctrl+Shift+S"), and
// where they work ("in the pixel grid"; empty for the whole main window).
struct TShortcutLine {
    QString command;
    QString keys;
    QString where;
};

// Every command of the registry with its keys, in the order the commands
// were registered; a command that stands in several places (a tool bar
// button and a menu entry) is one line.
std::vector<TShortcutLine> ShortcutLines(const TActionRegistry& registry, const QWidget& mainWindow);

// Help › Keyboard shortcuts: the lines in a list that can be searched by
// typing, and copied.
class TShortcutList : public QDialog {
    Q_OBJECT

public:
    TShortcutList(const TActionRegistry& registry, QWidget& mainWindow);

    // Fills the list again from the registry.
    void Refill();

    QTreeWidget* lstShortcuts = nullptr;

private:
    const TActionRegistry& registry_;
    QWidget& mainWindow_;
};

}  // namespace lumivane
