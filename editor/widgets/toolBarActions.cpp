#include "editor/widgets/toolBarActions.h"

#include <QAction>
#include <QIcon>
#include <QToolBar>
#include <QToolButton>

namespace lumivane {

QIcon Icon(const char* name)
{
    return QIcon(QStringLiteral(":/icons/%1.png").arg(QLatin1String(name)));
}

QAction* MakeAction(QObject* parent, const QString& objectName, const QString& text, const char* icon,
                    const QString& hint)
{
    auto* action = new QAction(Icon(icon), text, parent);
    action->setObjectName(objectName);
    action->setToolTip(hint.isEmpty() ? text : hint);
    action->setStatusTip(action->toolTip());
    return action;
}

QToolButton* AddButton(QToolBar* bar, QAction* action, const QString& objectName, QAction* before)
{
    bar->insertAction(before, action);
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    button->setObjectName(objectName);
    button->setMinimumSize(48, 64);
    button->setAccessibleName(action->text());
    return button;
}

}  // namespace lumivane
