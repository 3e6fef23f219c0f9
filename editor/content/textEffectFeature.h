#pragma once

#include <QObject>
#include <QString>

#include "text/textEffect.h"

class QAction;
class QMenu;

namespace lumivane {

class TEditorView;
class TProjectDocument;

// "Text effect…" (Frame menu, Ctrl+T): the dialog, then its frames added to
// the current position (or inserted before the current frame) as one
// command. The text and values chosen last are offered again.
class TTextEffectFeature : public QObject {
    Q_OBJECT

public:
    TTextEffectFeature(TProjectDocument& document, TEditorView& view, QObject* parent = nullptr);

    QAction* action() const { return action_; }
    void AddToMenu(QMenu* menu);

    // Opens the dialog and adds what it made.
    void TextEffectClick();
    // Adds the frames to the current position before frame `at` (at the
    // end when `at` is -1) as one command, and shows the first of them.
    // False when no position is shown.
    bool AddFrames(const TEffectFrames& frames, int at);

private:
    TProjectDocument& document_;
    TEditorView& view_;
    QAction* action_;
    QString lastText_;
    TTextEffect lastEffect_;
};

}  // namespace lumivane
