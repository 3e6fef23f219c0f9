/*
 * Gathers the registered commands and their keys into lines and shows them in a searchable list.
 * ShortcutLines does the gathering and knows nothing of the dialog; Refill turns its lines into
 * rows. The dialog holds references to the registry and the main window, so both must outlive it.
 * Its constructor builds the widgets first and calls Refill last, since Refill writes into
 * lstShortcuts. Typing in the search field hides or shows existing rows and does not read the
 * registry again.
 */
#include "editor/help/shortcutList.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "editor/widgets/actionRegistry.h"

namespace lumivane {

std::vector<TShortcutLine> ShortcutLines(const TActionRegistry& registry, const QWidget& mainWindow)
{
    std::vector<TShortcutLine> lines;
    for (QAction* action : registry.Actions()) {
        if (action->isSeparator())
            continue;
        TShortcutLine line;
        line.command = TActionRegistry::AccessibleName(*action);
        QStringList keys;
        for (const QKeySequence& key : action->shortcuts())
            keys << key.toString(QKeySequence::NativeText);
        line.keys = keys.join(QStringLiteral(", "));
        line.where = TActionRegistry::KeysWhere(*action);
        // Commands of another window (the sign view) work there; those of
        // a menu where the menu is.
        const auto* owner = qobject_cast<const QWidget*>(action->parent());
        // An action whose parent is not a widget has no window here, and its place stays as
        // KeysWhere gave it.
        const QWidget* window = owner != nullptr ? owner->window() : nullptr;
        if (line.where.isEmpty() && window != nullptr && window != &mainWindow && window->windowType() != Qt::Popup)
            line.where = QStringLiteral("in the %1 window").arg(window->windowTitle());
        // The place must be settled before this comparison: a command of the same name in two
        // windows stays two lines, while a button and a menu entry that work in the same place
        // become one.
        const auto same = std::find_if(lines.begin(), lines.end(), [&](const TShortcutLine& other) {
            return other.command == line.command && other.where == line.where;
        });
        // The first action decides the line's position in the list. Keys come from a later one
        // only while the line has none: a button "Save" without keys, then a menu entry "Save"
        // with Ctrl+S, give one line with Ctrl+S.
        if (same == lines.end())
            lines.push_back(line);
        else if (same->keys.isEmpty())
            same->keys = line.keys;
    }
    return lines;
}

TShortcutList::TShortcutList(const TActionRegistry& registry, QWidget& mainWindow)
    : QDialog(&mainWindow), registry_(registry), mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("ShortcutList"));
    setWindowTitle(QStringLiteral("Keyboard shortcuts"));
    auto* column = new QVBoxLayout(this);
    auto* search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("edtSearch"));
    search->setPlaceholderText(QStringLiteral("Search commands and keys"));
    search->setAccessibleName(QStringLiteral("Search"));
    search->setClearButtonEnabled(true);
    column->addWidget(search);
    lstShortcuts = new QTreeWidget(this);
    lstShortcuts->setObjectName(QStringLiteral("lstShortcuts"));
    lstShortcuts->setAccessibleName(QStringLiteral("Keyboard shortcuts"));
    lstShortcuts->setHeaderLabels({QStringLiteral("Command"), QStringLiteral("Keys"), QStringLiteral("Where")});
    lstShortcuts->setRootIsDecorated(false);
    lstShortcuts->setAlternatingRowColors(true);
    lstShortcuts->setSelectionMode(QAbstractItemView::ExtendedSelection);
    column->addWidget(lstShortcuts, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(search, &QLineEdit::textChanged, this, [this](const QString& text) {
        for (int i = 0; i < lstShortcuts->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = lstShortcuts->topLevelItem(i);
            // Letter case does not matter and part of a text is enough, so "ctrl+s" finds both
            // Ctrl+S and Ctrl+Shift+S. The Where column is not searched.
            const bool shown = text.isEmpty() || item->text(0).contains(text, Qt::CaseInsensitive) ||
                               item->text(1).contains(text, Qt::CaseInsensitive);
            item->setHidden(!shown);
        }
    });
    Refill();
    resize(560, 520);
}

void TShortcutList::Refill()
{
    lstShortcuts->clear();
    // Giving the list as parent appends the row and hands over its ownership; clear() has deleted
    // the earlier rows.
    for (const TShortcutLine& line : ShortcutLines(registry_, mainWindow_))
        new QTreeWidgetItem(lstShortcuts, {line.command, line.keys, line.where});
    for (int i = 0; i < 3; ++i)
        lstShortcuts->resizeColumnToContents(i);
}

}  // namespace lumivane
