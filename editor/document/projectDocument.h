#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <functional>

#include "model/myAnim.h"

class QUndoCommand;

namespace lumivane {

// The project the editor shows, with its one undo stack, the file it came
// from and the identity the frame clipboard names it by. Every change of the
// project is a command pushed here, and the project is saved exactly while
// the stack is at its clean state.
//
// Anything that is about to replace the project, undo or redo, or show
// another screen says so first (aboutToChange): a gesture in progress (a
// stroke, a drag, a floating selection) ends there, in one place, while the
// screens it refers to still exist.
class TProjectDocument : public QObject {
    Q_OBJECT

public:
    explicit TProjectDocument(QObject* parent = nullptr);
    ~TProjectDocument() override;

    // The project, to read: it changes only through Push, Replace and the
    // commands' undo and redo.
    const TmyProject& project() const { return project_; }
    QUndoStack& undoStack() { return undoStack_; }
    bool saved() const { return project_.saved; }

    // The file the dialogs propose: the one saved or opened last.
    const QString& fileName() const { return fileName_; }
    void SetFileName(const QString& name) { fileName_ = name; }
    // The file whose project is shown; empty for a new one or one read from
    // the sign.
    const QString& shownFile() const { return shownFile_; }
    void SetShownFile(const QString& name) { shownFile_ = name; }
    // Names the project in frames copied to the clipboard; every replaced
    // project gets a new one, so "Paste as link" links only into the project
    // whose pool the frames name.
    const QString& projectId() const { return projectId_; }

    // Says aboutToChange, so that a gesture in progress ends (before a
    // change, and before the project is read whole: Save, Transfer data,
    // closing, a box that takes the mouse); a call made while it is being
    // said is ignored.
    void NotifyAboutToChange();

    // Replaces the whole project: the undo history goes, the new project is
    // saved and shows shownFile.
    void Replace(TmyProject project, const QString& shownFile);
    // The same, changing the project in place (a format change keeps the
    // mode and the text lines).
    void Replace(const std::function<void(TmyProject&)>& change, const QString& shownFile);

    // Every change of the project: says aboutToChange, then lets `change`
    // make it and return the command that undoes and redoes it (whose first
    // redo does nothing; see TProjectCommand), and puts that on the stack.
    // A change that turns out to be none returns null.
    using TChange = std::function<QUndoCommand*(TmyProject& project)>;
    void Push(const TChange& change);
    void Undo();
    void Redo();

    // Commands call this after an undo or a redo changed the project.
    void NotifyApplied(int position) { emit applied(position); }

    // Empties the undo stack without a word to anyone: for the window's end.
    void Close();

signals:
    void aboutToChange();
    void replaced();
    void applied(int position);
    void cleanChanged(bool clean);

private:
    friend class TProjectCommand;

    TmyProject project_;
    QUndoStack undoStack_;
    QString fileName_;
    QString shownFile_;
    QString projectId_;
    bool notifying_ = false;
};

}  // namespace lumivane
