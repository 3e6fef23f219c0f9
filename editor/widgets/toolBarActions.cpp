#include "editor/widgets/toolBarActions.h"

#include "editor/widgets/actionRegistry.h"

#include <QAction>
#include <QIcon>
#include <QToolBar>
#include <QToolButton>

namespace lumivane {

QIcon Icon(const char* name)
{
    return QIcon(QStringLiteral(":/icons/%1.png").arg(QLatin1String(name)));
}

QToolButton* AddButton(QToolBar* bar, QAction* action, const QString& objectName, QAction* before)
{
    bar->insertAction(before, action);
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    button->setObjectName(objectName);
    button->setMinimumSize(48, 64);
    button->setAccessibleName(TActionRegistry::AccessibleName(*action));
    return button;
}

}  // namespace lumivane
