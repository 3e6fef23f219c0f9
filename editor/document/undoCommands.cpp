/*
 * Holds the undo commands for screens, frames and project settings. The base class wraps each
 * command's Undo and Redo and announces the position afterwards. A command is made once its change
 * is already in the project, so the redo that comes with the push is skipped. Commands refer to
 * screens by address, which is why they must not outlive the project's screens. Some merge with
 * the next command, so that a run of edits becomes one undo step.
 */
#include "editor/document/undoCommands.h"

#include "editor/document/projectDocument.h"

namespace lumivane {

// A name edit may sit in a screen command or in the command that added the frame, so both types
// are tried.
bool IsNameEdit(const QUndoCommand* command, int session)
{
    if (command == nullptr || command->id() != kNameEditId)
        return false;
    if (const auto* renamed = dynamic_cast<const TScreenCommand*>(command))
        return renamed->session() == session;
    if (const auto* added = dynamic_cast<const TAddFrameCommand*>(command))
        return added->session() == session;
    return false;
}

TProjectCommand::TProjectCommand(TProjectDocument& document, int position, const QString& text)
    : QUndoCommand(text), document_(document), position_(position)
{
}

void TProjectCommand::undo()
{
    Undo();
    document_.NotifyApplied(position_);
}

void TProjectCommand::redo()
{
    // QUndoStack::push calls redo at once, although the change is already made. The flag uses up
    // that call, and later ones do the work.
    if (applied_) {
        applied_ = false;
        return;
    }
    Redo();
    document_.NotifyApplied(position_);
}

TmyAnim& TProjectCommand::Anim() const
{
    // at() throws for a position outside the project, so a command made with position -1 must not
    // call this.
    return Project().positions.at(static_cast<size_t>(position_));
}

// The later state is copied from the screen here, so the screen has to be changed before the
// command is made.
TScreenCommand::TScreenCommand(TProjectDocument& document, int position, TmyScreen& screen, TmyScreen before,
                               const QString& text, int id, int session)
    : TProjectCommand(document, position, text), screen_(screen), before_(std::move(before)), after_(screen),
      id_(id), session_(session)
{
}

bool TScreenCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = dynamic_cast<const TScreenCommand*>(other);
    if (next == nullptr || next->screen() != &screen_ || next->session() != session_)
        return false;
    // The earlier state stays as it was: merging A to B with B to C leaves one step that undoes C
    // straight to A.
    after_ = next->after_;
    return true;
}

void TScreenCommand::Undo()
{
    screen_ = before_;
}

void TScreenCommand::Redo()
{
    screen_ = after_;
}

TScreensCommand::TScreensCommand(TProjectDocument& document, int position,
                                 std::vector<std::pair<TmyScreen*, TmyScreen>> before, const QString& text)
    : TProjectCommand(document, position, text)
{
    changes_.reserve(before.size());
    // The earlier pictures are moved in, and the present content of each screen is copied as the
    // state to redo.
    for (auto& [screen, picture] : before)
        changes_.push_back({screen, std::move(picture), *screen});
}

void TScreensCommand::Undo()
{
    for (const Change& change : changes_)
        *change.screen = change.before;
}

void TScreensCommand::Redo()
{
    for (const Change& change : changes_)
        *change.screen = change.after;
}

// The index is taken as the last frame, so the new frame must already be at the end: with five
// frames it is 4.
TAddFrameCommand::TAddFrameCommand(TProjectDocument& document, int position, TmyScreen& screen, uint8_t time, int session)
    : TProjectCommand(document, position, QStringLiteral("New frame")), screen_(screen), after_(screen),
      time_(time), index_(document.project().positions.at(static_cast<size_t>(position)).Count() - 1),
      session_(session)
{
}

// Takes in a screen edit of the same session, so one undo removes the new frame together with what
// was typed into it.
bool TAddFrameCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = dynamic_cast<const TScreenCommand*>(other);
    if (next == nullptr || next->screen() != &screen_ || next->session() != session_)
        return false;
    after_ = *next->screen();
    return true;
}

void TAddFrameCommand::Undo()
{
    Anim().Delete(index_);
}

void TAddFrameCommand::Redo()
{
    // The content is put back before the frame that shows the screen returns.
    screen_ = after_;
    TmyAnim& anim = Anim();
    anim.frames.insert(anim.frames.begin() + std::min(index_, anim.Count()), TmyFrame{&screen_, time_});
}

TMoveFrameCommand::TMoveFrameCommand(TProjectDocument& document, int position, int from, int to)
    : TProjectCommand(document, position, QStringLiteral("Move frame")), from_(from), to_(to)
{
}

void TMoveFrameCommand::Undo()
{
    // The arguments are swapped to take the frame back to where it came from.
    Anim().Move(to_, from_);
}

void TMoveFrameCommand::Redo()
{
    Anim().Move(from_, to_);
}

TFramesCommand::TFramesCommand(TProjectDocument& document, int position, std::vector<TmyFrame> before,
                               std::vector<TmyFrame> after, const QString& text)
    : TProjectCommand(document, position, text), before_(std::move(before)), after_(std::move(after))
{
}

void TFramesCommand::Undo()
{
    // The whole frame list is replaced, which covers any mix of added, removed and reordered
    // frames.
    Anim().frames = before_;
}

void TFramesCommand::Redo()
{
    Anim().frames = after_;
}

TAppendFramesCommand::TAppendFramesCommand(TProjectDocument& document, int position, int first, std::vector<TmyFrame> frames,
                                           const QString& text)
    : TProjectCommand(document, position, text), first_(first), frames_(std::move(frames))
{
}

void TAppendFramesCommand::Undo()
{
    TmyAnim& anim = Anim();
    // Both ends are limited to the present count to keep the erase in range. For `first` 3 and two
    // frames it removes 3 and 4; if only four frames are left, just 3.
    const int first = std::min(first_, anim.Count());
    const int last = std::min(first_ + static_cast<int>(frames_.size()), anim.Count());
    anim.frames.erase(anim.frames.begin() + first, anim.frames.begin() + last);
}

void TAppendFramesCommand::Redo()
{
    TmyAnim& anim = Anim();
    anim.frames.insert(anim.frames.begin() + std::min(first_, anim.Count()), frames_.begin(), frames_.end());
}

TFrameTimeCommand::TFrameTimeCommand(TProjectDocument& document, int position, int index, uint8_t before, uint8_t after)
    : TProjectCommand(document, position, QStringLiteral("Frame time")), index_(index), before_(before),
      after_(after)
{
}

void TFrameTimeCommand::Undo()
{
    // An index outside the animation makes this do nothing.
    if (index_ >= 0 && index_ < Anim().Count())
        Anim().frames[static_cast<size_t>(index_)].time = before_;
}

void TFrameTimeCommand::Redo()
{
    if (index_ >= 0 && index_ < Anim().Count())
        Anim().frames[static_cast<size_t>(index_)].time = after_;
}

// Settings belong to no single position, so -1 is passed and listeners get that number with the
// signal.
TProjectSettingsCommand::TProjectSettingsCommand(TProjectDocument& document, Settings before, Settings after,
                                                 const QString& text, int id, int line)
    : TProjectCommand(document, -1, text), before_(std::move(before)), after_(std::move(after)), id_(id), line_(line)
{
}

bool TProjectSettingsCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = dynamic_cast<const TProjectSettingsCommand*>(other);
    // Edits join only when they carry the same line number, so changes to two different lines
    // remain separate steps.
    if (next == nullptr || next->line_ != line_)
        return false;
    after_ = next->after_;
    return true;
}

void TProjectSettingsCommand::Undo()
{
    // Just the mode and the lines are written back; the frames and screens are not touched.
    Project().mode = before_.mode;
    Project().lines = before_.lines;
}

void TProjectSettingsCommand::Redo()
{
    Project().mode = after_.mode;
    Project().lines = after_.lines;
}

TNoChangeCommand::TNoChangeCommand(TProjectDocument& document, int position, const QString& text)
    : TProjectCommand(document, position, text)
{
}

}  // namespace lumivane
