/*
 * Puts one command on the tool bar and in a menu and opens the sign view window from it. The
 * constructor registers the action, so AddTo and SignViewClick work on the same one. A trigger
 * from the button, the menu or the shortcut ends in SignViewClick, which gets the window through
 * View.
 */
#include "editor/playback/signViewFeature.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "editor/widgets/actionRegistry.h"
#include "editor/widgets/editorView.h"
#include "editor/playback/signView.h"
#include "editor/widgets/toolBarActions.h"

namespace lumivane {

TSignViewFeature::TSignViewFeature(TProjectDocument& document, TEditorView& view, QObject* parent)
    : QObject(parent), document_(document), view_(view)
{
    setObjectName(QStringLiteral("SignViewFeature"));
    action_ = view_.Actions().Add(this, {"actSignView", QStringLiteral("Sign view"), "sign-view", QStringLiteral("Play the position as the sign shows it")});
    action_->setShortcut(Qt::Key_F5);
    connect(action_, &QAction::triggered, this, &TSignViewFeature::SignViewClick);
}

void TSignViewFeature::AddTo(QToolBar& bar, QAction* beside, QMenu& menu)
{
    auto* button = new QToolButton(&bar);
    button->setObjectName(QStringLiteral("btnSignView"));
    // With a default action the button takes its text and icon from the action and triggers it
    // when clicked.
    button->setDefaultAction(action_);
    button->setAccessibleName(action_->text());
    // Shown like the tool bar's own buttons: the caption under the icon.
    button->setToolButtonStyle(bar.toolButtonStyle());
    button->setIconSize(bar.iconSize());
    button->setMinimumSize(48, 64);
    connect(&bar, &QToolBar::toolButtonStyleChanged, button, &QToolButton::setToolButtonStyle);
    QAction* before = nullptr;
    const QList<QAction*> actions = bar.actions();
    // An entry matches if it is `beside` itself or a tool button that has `beside` as its default
    // action. With entries A, B, C and `beside` B, the match at i = 1 gives C. The last entry is
    // not tried: if it is `beside`, `before` stays null and appending puts the button right after
    // it.
    for (qsizetype i = 0; i + 1 < actions.size(); ++i) {
        const auto* shown = qobject_cast<QToolButton*>(bar.widgetForAction(actions[i]));
        if (actions[i] == beside || (shown != nullptr && shown->defaultAction() == beside))
            before = actions[i + 1];
    }
    if (before != nullptr)
        bar.insertWidget(before, button);
    else
        bar.addWidget(button);
    menu.addAction(action_);
}

TSignView& TSignViewFeature::View()
{
    // Later calls return the same window, so its state outlasts hiding.
    if (window_ == nullptr)
        window_ = new TSignView(document_, view_, view_.Window());
    return *window_;
}

void TSignViewFeature::SignViewClick()
{
    TSignView& window = View();
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace lumivane
