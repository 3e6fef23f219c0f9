#pragma once

#include <QObject>

class QAction;
class QMenu;
class QToolBar;

namespace lumivane {

class TEditorView;
class TProjectDocument;
class TSignView;

// The command "Sign view" (F5): shows the window that plays the current
// position as the sign shows it. The window is made when first asked for
// and lives as long as this feature's parent.
class TSignViewFeature : public QObject {
    Q_OBJECT

public:
    TSignViewFeature(TProjectDocument& document, TEditorView& view, QObject* parent);

    QAction* action() const { return action_; }
    // Puts the command on the tool bar just after `beside`'s button and at
    // the end of the menu.
    void AddTo(QToolBar& bar, QAction* beside, QMenu& menu);
    // The window, made when first asked for.
    TSignView& View();
    // Shows the window, or brings it to the front.
    void SignViewClick();

private:
    TProjectDocument& document_;
    TEditorView& view_;
    QAction* action_ = nullptr;
    TSignView* window_ = nullptr;
};

}  // namespace lumivane
