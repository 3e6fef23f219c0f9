/*
 * Builds the editor's QActions from command descriptions and keeps guarded pointers to them, so
 * that lookups pass over actions their owners have deleted. Add fills in a new action and hands it
 * to Adopt, the one place that appends to the list. The spoken name and the place where keys work
 * are stored as dynamic properties on the action itself, which is why the static readers need no
 * registry.
 */
#include "editor/widgets/actionRegistry.h"

#include <QAction>
#include <QVariant>

#include "editor/widgets/toolBarActions.h"

namespace lumivane {

namespace {

constexpr const char* kAccessibleNameProperty = "accessibleName";
constexpr const char* kKeysWhereProperty = "keysWhere";

// Double ampersands are parked as character 1 while the single ones are dropped: "&Save && Close"
// ends as "Save & Close".
QString WithoutAccessLetter(QString caption)
{
    // "&&" stands for an ampersand shown as it is.
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return caption;
}

}  // namespace

QAction* TActionRegistry::Add(QObject* owner, const TActionSpec& command)
{
    auto* action = new QAction(command.caption, owner);
    if (command.icon != nullptr)
        action->setIcon(Icon(command.icon));
    action->setObjectName(QString::fromLatin1(command.id));
    action->setToolTip(command.hint.isEmpty() ? WithoutAccessLetter(command.caption) : command.hint);
    action->setStatusTip(action->toolTip());
    if (!command.shortcut.isEmpty())
        action->setShortcut(command.shortcut);
    action->setCheckable(command.checkable);
    if (!command.keysWhere.isEmpty())
        SetKeysWhere(*action, command.keysWhere);
    return Adopt(action, command.accessibleName);
}

QAction* TActionRegistry::Adopt(QAction* action, const QString& accessibleName)
{
    if (!accessibleName.isEmpty())
        action->setProperty(kAccessibleNameProperty, accessibleName);
    // The list holds a QPointer and takes no ownership; ids are not checked for duplicates here.
    actions_.emplace_back(action);
    return action;
}

QAction* TActionRegistry::Find(const QString& id) const
{
    // With two live actions of one id, the one registered first is found.
    for (const QPointer<QAction>& action : actions_)
        if (action != nullptr && action->objectName() == id)
            return action;
    return nullptr;
}

std::vector<QAction*> TActionRegistry::Actions() const
{
    std::vector<QAction*> live;
    live.reserve(actions_.size());
    for (const QPointer<QAction>& action : actions_)
        if (action != nullptr)
            live.push_back(action);
    return live;
}

QString TActionRegistry::AccessibleName(const QAction& action)
{
    const QString name = action.property(kAccessibleNameProperty).toString();
    return name.isEmpty() ? WithoutAccessLetter(action.text()) : name;
}

QString TActionRegistry::KeysWhere(const QAction& action)
{
    return action.property(kKeysWhereProperty).toString();
}

void TActionRegistry::SetKeysWhere(QAction& action, const QString& where)
{
    action.setProperty(kKeysWhereProperty, where);
    // Added to no widget, a widget shortcut never fires: the widget that
    // has the focus claims the keys.
    action.setShortcutContext(Qt::WidgetShortcut);
}

}  // namespace lumivane
