/*
 * Owns the project and its undo stack and keeps the two in step. Push, Undo, Redo and Replace
 * announce the change before they touch either.
 */
#include "editor/document/projectDocument.h"

#include <QUuid>

namespace lumivane {

TProjectDocument::TProjectDocument(QObject* parent)
    : QObject(parent), projectId_(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    connect(&undoStack_, &QUndoStack::cleanChanged, this, [this](bool clean) {
        project_.saved = clean;
        emit cleanChanged(clean);
    });
}

TProjectDocument::~TProjectDocument()
{
    Close();
}

void TProjectDocument::NotifyAboutToChange()
{
    // A listener that ends its gesture may call Push, which comes back here; the flag stops the
    // recursion.
    if (notifying_)
        return;
    notifying_ = true;
    emit aboutToChange();
    notifying_ = false;
}

void TProjectDocument::Replace(TmyProject project, const QString& shownFile)
{
    Replace([&project](TmyProject& current) { current = std::move(project); }, shownFile);
}

void TProjectDocument::Replace(const std::function<void(TmyProject&)>& change, const QString& shownFile)
{
    NotifyAboutToChange();
    // The commands refer to the screens of the project that goes.
    undoStack_.clear();
    change(project_);
    undoStack_.setClean();
    // Set directly, since cleanChanged is not emitted when the stack was clean already.
    project_.saved = true;
    shownFile_ = shownFile;
    projectId_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
    emit replaced();
}

void TProjectDocument::Push(const TChange& change)
{
    NotifyAboutToChange();
    // The stack takes ownership of the command and calls its redo at once.
    if (QUndoCommand* command = change(project_))
        undoStack_.push(command);
}

void TProjectDocument::Undo()
{
    NotifyAboutToChange();
    undoStack_.undo();
}

void TProjectDocument::Redo()
{
    NotifyAboutToChange();
    undoStack_.redo();
}

void TProjectDocument::Close()
{
    // Disconnected first, so that clearing the stack cannot emit cleanChanged to a listener that
    // is being torn down.
    disconnect(&undoStack_, nullptr, nullptr, nullptr);
    undoStack_.clear();
}

}  // namespace lumivane
