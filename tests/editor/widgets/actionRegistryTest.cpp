// Every command of the editor is registered once, and the tool bar, the
// menus and the keys take it from the registry.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include "editor/widgets/actionRegistry.h"
#include "tests/editor/editorFixture.h"

namespace lumivane::testing {
namespace {

// The actions a user can reach in the window: its menus (and their
// submenus), its tool bars and its own shortcuts.
QSet<QAction*> Reachable(TForm1& form)
{
    QSet<QAction*> found;
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* action : menu->actions()) {
            if (action->menu() != nullptr)
                walk(action->menu());
            else if (!action->isSeparator())
                found.insert(action);
        }
    };
    for (QAction* top : form.menuBar()->actions())
        if (top->menu() != nullptr)
            walk(top->menu());
    for (QToolBar* bar : form.findChildren<QToolBar*>())
        for (QAction* action : bar->actions()) {
            // A button of its own on the bar (New with its formats) does
            // what its default action does.
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            if (button == nullptr)
                continue;
            if (qobject_cast<QWidgetAction*>(action) != nullptr)
                action = button->defaultAction();
            if (action != nullptr && !action->isSeparator())
                found.insert(action);
        }
    for (QAction* action : form.actions())
        found.insert(action);
    return found;
}

TEST_F(EditorTest, EveryCommandInTheMenusAndToolBarsIsRegisteredOnceByItsId)
{
    TForm1& form = Show();
    const std::vector<QAction*> registered = form.Actions().Actions();
    const QSet<QAction*> all(registered.begin(), registered.end());
    QSet<QString> ids;
    for (QAction* action : registered) {
        EXPECT_FALSE(action->objectName().isEmpty()) << action->text().toStdString();
        EXPECT_FALSE(ids.contains(action->objectName())) << action->objectName().toStdString();
        ids.insert(action->objectName());
        EXPECT_EQ(form.Actions().Find(action->objectName()), action);
        EXPECT_FALSE(TActionRegistry::AccessibleName(*action).isEmpty()) << action->objectName().toStdString();
    }
    // Open Recent's entries name files, not commands.
    const QMenu* recent = form.findChild<QMenu*>(QStringLiteral("MenuRecent"));
    for (QAction* action : Reachable(form)) {
        if (recent != nullptr && recent->actions().contains(action) && action->objectName().isEmpty())
            continue;
        EXPECT_TRUE(all.contains(action)) << "not registered: \"" << action->text().toStdString() << "\" " << action->objectName().toStdString()
            << " of " << (action->parent() ? action->parent()->metaObject()->className() : "");
    }
}

TEST_F(EditorTest, NoTwoCommandsOfTheMainWindowShareAKey)
{
    TForm1& form = Show();
    // A key is the whole window's, or the key of one place that claims it
    // while it has the focus (the grid's Ctrl+C, the frame list's): two
    // places may share a key, nothing else may.
    QHash<QKeySequence, QList<std::pair<QString, QString>>> users;
    for (QAction* action : form.Actions().Actions()) {
        // The sign view's commands are keys of its own window.
        const auto* owner = qobject_cast<const QWidget*>(action->parent());
        if (owner != nullptr && owner->window() != &form)
            continue;
        for (const QKeySequence& key : action->shortcuts())
            if (!users[key].contains({TActionRegistry::KeysWhere(*action), action->objectName()}))
                users[key].append({TActionRegistry::KeysWhere(*action), action->objectName()});
    }
    for (auto it = users.cbegin(); it != users.cend(); ++it) {
        QSet<QString> places;
        bool windowWide = false;
        QStringList ids;
        for (const auto& [where, id] : it.value()) {
            places.insert(where);
            windowWide = windowWide || where.isEmpty();
            ids << id;
        }
        const bool shared = windowWide ? it.value().size() > 1 : places.size() < it.value().size();
        EXPECT_FALSE(shared) << it.key().toString().toStdString() << ": " << ids.join(", ").toStdString();
    }
}

TEST(ActionRegistry, ButtonsAreReadByTheCaptionWithoutItsAccessLetter)
{
    TActionRegistry registry;
    QObject owner;
    const struct {
        const char* id;
        QString caption;
        QString accessible;
        QString expected;
    } cases[] = {
        {"a", QStringLiteral("Te&xt effect…"), {}, QStringLiteral("Text effect…")},
        {"b", QStringLiteral("Copy && paste"), {}, QStringLiteral("Copy & paste")},
        {"c", QStringLiteral("&Undo"), QStringLiteral("Undo the last change"), QStringLiteral("Undo the last change")},
    };
    for (const auto& c : cases) {
        QAction* action = registry.Add(&owner, {c.id, c.caption, nullptr, {}, {}, false, c.accessible});
        EXPECT_EQ(TActionRegistry::AccessibleName(*action), c.expected) << c.id;
        EXPECT_EQ(registry.Find(QString::fromLatin1(c.id)), action);
    }
    delete registry.Find(QStringLiteral("b"));
    EXPECT_EQ(registry.Find(QStringLiteral("b")), nullptr);
    EXPECT_EQ(registry.Actions().size(), 2u);
}

}  // namespace
}  // namespace lumivane::testing
