/*
 * Offers the text effect action and carries its result into the project. A click opens the dialog
 * with the last accepted values, and on OK the frames go to AddFrames, which changes the project
 * through the document's Push so that they are undone in one step.
 */
#include "editor/content/textEffectFeature.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "editor/document/projectDocument.h"
#include "editor/widgets/actionRegistry.h"
#include "editor/widgets/editorView.h"
#include "editor/content/textEffectDialog.h"
#include "editor/document/undoCommands.h"

namespace lumivane {

TTextEffectFeature::TTextEffectFeature(TProjectDocument& document, TEditorView& view, QObject* parent)
    : QObject(parent),
      document_(document),
      view_(view),
      action_(view.Actions().Add(this, {"actTextEffect", QStringLiteral("Te&xt effect\u2026"), nullptr,
                                        QStringLiteral("Make a scrolling, paged, blinking or typed text into frames"),
                                        QKeySequence(Qt::CTRL | Qt::Key_T)}))
{
    connect(action_, &QAction::triggered, this, &TTextEffectFeature::TextEffectClick);
}

void TTextEffectFeature::AddToMenu(QMenu* menu)
{
    menu->addSeparator();
    menu->addAction(action_);
}

void TTextEffectFeature::TextEffectClick()
{
    // A name or time still being typed joins the project first.
    view_.CommitCellEdit();
    const int position = view_.CurrentPosition();
    if (position < 0)
        return;
    const int row = view_.CurrentRow();
    const int count = document_.project().positions[static_cast<size_t>(position)].Count();
    // With four frames, rows 0 to 3 are frames; row 4 or -1 is not, and inserting is then not
    // offered.
    const bool onFrame = row >= 0 && row < count;
    TTextEffectDialog dialog(document_.project(), position, onFrame, view_.Fonts(), view_.FontIndex(),
                             view_.Window());
    dialog.SetValues(lastText_, lastEffect_);
    if (dialog.exec() != QDialog::Accepted || dialog.Frames().frames.empty())
        return;
    // Reached only after an accepted dialog with frames, so cancelling leaves the remembered
    // values alone.
    lastText_ = dialog.Text();
    lastEffect_ = dialog.Effect();
    AddFrames(dialog.Frames(), dialog.InsertChosen() ? row : -1);
}

bool TTextEffectFeature::AddFrames(const TEffectFrames& frames, int at)
{
    const int position = view_.CurrentPosition();
    if (position < 0 || frames.frames.empty())
        return false;
    int first = 0;
    // Push calls the function before it returns, so the captured `first` is set by the time
    // ShowFrame needs it.
    document_.Push([&](TmyProject& project) {
        first = AddEffectFrames(project, position, at, frames);
        const TmyAnim& anim = project.positions[static_cast<size_t>(position)];
        // The command takes the frames as they now stand in the project: with `first` 3 and two
        // frames, those at 3 and 4.
        std::vector<TmyFrame> added(
            anim.frames.begin() + first,
            anim.frames.begin() + first + static_cast<std::ptrdiff_t>(frames.frames.size()));
        return new TAppendFramesCommand(document_, position, first, std::move(added), QStringLiteral("Text effect"));
    });
    // The command's first redo does nothing and announces nothing, so the change is announced
    // here.
    document_.NotifyApplied(position);
    view_.ShowFrame(position, first);
    return true;
}

}  // namespace lumivane
