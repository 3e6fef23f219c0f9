/*
 * Makes tool bar buttons from actions and fits list boxes to their entries. FitComboBox measures
 * the entries and reads the accessible name when called, so both must be set before it.
 */
#include "editor/widgets/toolBarActions.h"

#include "editor/widgets/actionRegistry.h"
#include "editor/widgets/lazyIcon.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QIcon>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

namespace lumivane {

QIcon Icon(const char* name)
{
    return LazyIcon(QLatin1String(name));
}

QToolButton* AddButton(QToolBar* bar, QAction* action, const QString& objectName, QAction* before)
{
    bar->insertAction(before, action);
    // The bar makes the button itself when the action is inserted, so it can be looked up only
    // afterwards.
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    button->setObjectName(objectName);
    button->setMinimumSize(48, 64);
    button->setAccessibleName(TActionRegistry::AccessibleName(*action));
    return button;
}

void FitComboBox(QComboBox& box, int least, int most)
{
    box.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The width is fixed from here on; entries added later don't widen it.
    box.setFixedWidth(std::clamp(box.sizeHint().width(), least, most));
    box.view()->setMinimumWidth(box.view()->sizeHintForColumn(0) + 2 * box.view()->frameWidth() + 8);
    const QString name = box.accessibleName();
    const auto tip = [&box, name](const QString& text) {
        box.setToolTip(text.isEmpty() ? name : QStringLiteral("%1: %2").arg(name, text));
    };
    QObject::connect(&box, &QComboBox::currentTextChanged, &box, tip);
    // The signal tells only of later changes, so the present entry's tip is set by hand.
    tip(box.currentText());
}

}  // namespace lumivane
