#pragma once

#include <QUndoCommand>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "editor/document/projectDocument.h"
#include "model/myAnim.h"

namespace lumivane {

// Every change of the project is one of these. A command is made by the
// change that TProjectDocument::Push runs, after the change (a stroke, a
// keystroke), so its first redo, the one QUndoStack::push runs, does
// nothing; later undos and redos change the project and then let the window
// follow.
class TProjectCommand : public QUndoCommand {
public:
    TProjectCommand(TProjectDocument& document, int position, const QString& text);

    void undo() final;
    void redo() final;

protected:
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    TmyAnim& Anim() const;
    TmyProject& Project() const { return document_.project_; }

    TProjectDocument& document_;
    int position_;

private:
    bool applied_ = true;
};

// Whether a command is what the keystrokes of frame-list name edit
// `session` made: a rename, or the frame typed into the empty row.
bool IsNameEdit(const QUndoCommand* command, int session);

// Command ids: commands of one kind that may merge with the one before.
enum TCommandId {
    kNameEditId = 1,    // the keystrokes of one frame-list name edit
    kTextLineId = 2,    // the keystrokes of one text line
    kTimeEditId = 3,
};

// A screen's pixels, text and text flag before and after an edit: strokes,
// typed columns, rolls, pastes, clearing, renaming and re-rendering.
class TScreenCommand : public TProjectCommand {
public:
    TScreenCommand(TProjectDocument& document, int position, TmyScreen& screen, TmyScreen before, const QString& text,
                   int id = -1, int session = 0);

    int id() const override { return id_; }
    bool mergeWith(const QUndoCommand* other) override;
    TmyScreen* screen() const { return &screen_; }
    int session() const { return session_; }

protected:
    void Undo() override;
    void Redo() override;

private:
    TmyScreen& screen_;
    TmyScreen before_;
    TmyScreen after_;
    int id_;
    int session_;
};

// Several screens' pixels, text and text flag before and after one edit: a
// transform of every screen a position's frames show.
class TScreensCommand : public TProjectCommand {
public:
    // Each screen as it was before; the screens as they are now are the after.
    TScreensCommand(TProjectDocument& document, int position, std::vector<std::pair<TmyScreen*, TmyScreen>> before,
                    const QString& text);

protected:
    void Undo() override;
    void Redo() override;

private:
    struct Change {
        TmyScreen* screen;
        TmyScreen before;
        TmyScreen after;
    };
    std::vector<Change> changes_;
};

// A frame made by typing into the empty row; the keystrokes that follow in
// the same edit (renaming its screen) merge into it.
class TAddFrameCommand : public TProjectCommand {
public:
    TAddFrameCommand(TProjectDocument& document, int position, TmyScreen& screen, uint8_t time, int session);

    int id() const override { return kNameEditId; }
    bool mergeWith(const QUndoCommand* other) override;
    int session() const { return session_; }

protected:
    void Undo() override;
    void Redo() override;

private:
    TmyScreen& screen_;
    TmyScreen after_;
    uint8_t time_;
    int index_;
    int session_;
};

class TMoveFrameCommand : public TProjectCommand {
public:
    TMoveFrameCommand(TProjectDocument& document, int position, int from, int to);

protected:
    void Undo() override;
    void Redo() override;

private:
    int from_;
    int to_;
};

// Several frames of one position at once (moving, deleting, duplicating,
// pasting, cutting, unlinking): the position's frames before and after. The
// screens they show stay in the pool, so both lists stay valid.
class TFramesCommand : public TProjectCommand {
public:
    TFramesCommand(TProjectDocument& document, int position, std::vector<TmyFrame> before, std::vector<TmyFrame> after,
                   const QString& text);

protected:
    void Undo() override;
    void Redo() override;

private:
    std::vector<TmyFrame> before_;
    std::vector<TmyFrame> after_;
};

// Frames appended to a position in one go (a picture's frames); undone,
// they leave the position, their screens stay in the pool.
class TAppendFramesCommand : public TProjectCommand {
public:
    TAppendFramesCommand(TProjectDocument& document, int position, int first, std::vector<TmyFrame> frames, const QString& text);

protected:
    void Undo() override;
    void Redo() override;

private:
    int first_;
    std::vector<TmyFrame> frames_;
};

// A frame's time; a time entered on the empty row changes nothing of the
// project but still counts as an edit.
class TFrameTimeCommand : public TProjectCommand {
public:
    TFrameTimeCommand(TProjectDocument& document, int position, int index, uint8_t before, uint8_t after);

protected:
    void Undo() override;
    void Redo() override;

private:
    int index_;
    uint8_t before_;
    uint8_t after_;
};

// The display mode (1 to 5, 0 for none) and the three text lines; the
// keystrokes of one line merge.
class TProjectSettingsCommand : public TProjectCommand {
public:
    struct Settings {
        int mode = kDefaultMode;
        std::array<std::string, kTextLineCount> lines;
        bool operator==(const Settings&) const = default;
    };
    TProjectSettingsCommand(TProjectDocument& document, Settings before, Settings after, const QString& text, int id,
                            int line = -1);

    int id() const override { return id_; }
    bool mergeWith(const QUndoCommand* other) override;

protected:
    void Undo() override;
    void Redo() override;

private:
    Settings before_;
    Settings after_;
    int id_;
    int line_;
};

// An edit that, as the user sees it, changed the project although nothing
// in it differs (a click on a lit pixel with the pencil, a time cell opened
// and left): it only takes the project out of its saved state.
class TNoChangeCommand : public TProjectCommand {
public:
    TNoChangeCommand(TProjectDocument& document, int position, const QString& text);

protected:
    void Undo() override {}
    void Redo() override {}
};

}  // namespace lumivane
