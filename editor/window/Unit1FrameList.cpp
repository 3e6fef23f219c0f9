// The frame list: thumbnails, choosing a frame, dragging rows, deleting a
// frame, and making and renaming frames by typing.
#include <QKeyEvent>
#include <QPainter>

#include "editor/window/Unit1.h"
#include "editor/frames/frameCommands.h"
#include "editor/frames/frameGrid.h"
#include "editor/widgets/oneByteValidator.h"
#include "editor/canvas/pixelGrid.h"
#include "editor/widgets/thumbnail.h"
#include "editor/widgets/timeText.h"
#include "editor/document/undoCommands.h"
#include "text/renderText.h"

namespace lumivane {

void TForm1::CommitCellEdit()
{
    pgm->CommitEditor();
}

int TForm1::CurrentRow() const
{
    return pgm->currentRow();
}

// The list can have one row more than there are frames, the empty row for typing a new name, so a
// row at or past Count() draws nothing.
void TForm1::pgmDrawCell(QPainter& painter, const QRect& rect, int row)
{
    if (curAnim == nullptr || row < 0 || row >= curAnim->Count())
        return;
    const TmyScreen& screen = *curAnim->frames[static_cast<size_t>(row)].screen;
    DrawThumbnail(painter, rect, screen);
    frameCommands_->DrawLinkMark(painter, rect, screen);
}

void TForm1::RepaintThumbnail(int row)
{
    const QModelIndex index = pgm->model()->index(row, TFrameGrid::TableColumn(TFrameGrid::kThumbnailColumn));
    pgm->viewport()->update(pgm->visualRect(index));
}

// Makes the chosen row's screen the one being edited. The answer is false only for the thumbnail
// column, and by then the screen has been switched already. Without a position any cell is
// accepted and curScreen stays as it is.
bool TForm1::pgmSelectCell(int column, int row)
{
    if (curAnim == nullptr)
        return true;
    if (row >= 0 && row < curAnim->Count()) {
        ShowScreen(curAnim->frames[static_cast<size_t>(row)].screen);
    } else {
        // The empty row: edits go to the work screen, and the grid keeps
        // whatever enabled state it had.
        if (curScreen != document_.project().workScreen.get())
            document_.NotifyAboutToChange();
        curScreen = document_.project().workScreen.get();
        RepaintGrid();
    }
    return column != TFrameGrid::kThumbnailColumn;
}

void TForm1::pgmRowMoved(int from, int to)
{
    if (curAnim == nullptr || curAnim->Count() == 0)
        return;
    // A move that frameCommands_ handles itself ends here; otherwise the one dragged row is moved
    // below.
    if (frameCommands_->MoveSelectedFrames(from, to))
        return;
    const int last = curAnim->Count() - 1;
    // The empty row is no frame, so both ends are held to the last one. With 3 frames, dragging
    // row 0 onto the empty row 3 gives s = 0 and t = 2; dragging row 3 onto row 2 gives 2 and 2,
    // and nothing happens.
    const int s = std::min(from, last);
    const int t = std::min(to, last);
    if (s == t)
        return;
    const int position = PositionOf(curAnim);
    document_.Push([&](TmyProject& project) {
        project.positions[static_cast<size_t>(position)].Move(s, t);
        return new TMoveFrameCommand(document_, position, s, t);
    });
    {
        // Listeners of the selection model must not hear of this step: the rows still show the old
        // order until FillFrameList has run.
        const QSignalBlocker blocker(pgm->selectionModel());
        pgm->setCurrentCell(t, pgm->currentColumn());
    }
    FillFrameList();
}

void TForm1::pgmKeyDown(QKeyEvent* event)
{
    if (curAnim == nullptr)
        return;
    // Keys of the number pad, and on macOS the arrow keys, carry the keypad modifier, which must
    // not count as a modifier here.
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Down && modifiers == Qt::NoModifier) {
        // On the last row, with no empty row left: a new empty row.
        const int rows = pgm->rowCount();
        // Rows equal to frames means that no empty row is left. With 3 frames in 3 rows and row 2
        // current, row 3 is added and becomes current.
        if (pgm->currentRow() == rows - 1 && curAnim->Count() == rows) {
            pgm->setRowCount(rows + 1);
            pgm->setVerticalHeaderItem(rows, new QTableWidgetItem(QString()));
            pgm->SetCellText(TFrameGrid::kNameColumn, rows, QString());
            pgm->SetCellText(TFrameGrid::kThumbnailColumn, rows, QString());
            pgm->SetCellText(TFrameGrid::kTimeColumn, rows, QString());
            pgm->setCurrentCell(rows, TFrameGrid::TableColumn(TFrameGrid::kNameColumn));
            event->accept();
        }
    } else if (event->key() == Qt::Key_Delete && modifiers == Qt::ControlModifier) {
        frameCommands_->DeleteFramesClick();
    }
}

// Runs while a name is being typed. Text in the empty row makes a new frame, and text in a frame's
// row renames it and, for a text frame, draws it again.
void TForm1::pgmSetEditText(int column, int row, const QString& text)
{
    if (column != TFrameGrid::kNameColumn || curAnim == nullptr || row < 0)
        return;
    const std::string bytes = OneByteBytes(text);
    if (row >= curAnim->Count()) {
        AddTextFrame(bytes);
        pgm->SetCellText(TFrameGrid::kTimeColumn, row, TimeText(defaultTime));
    } else {
        document_.Push([&](TmyProject&) {
            TmyScreen& screen = *curAnim->frames[static_cast<size_t>(row)].screen;
            TmyScreen before = screen;
            screen.text = bytes;
            if (screen.isText)
                RenderText(screen, screen.text, fontLib, fontIndex);
            return new TScreenCommand(document_, PositionOf(curAnim), screen, std::move(before),
                                      QStringLiteral("Rename frame"), kNameEditId, editSession_);
        });
        RepaintGrid();
    }
    RepaintThumbnail(row);
    // After AddTextFrame the row counts as a frame, so the window leaves the work screen and shows
    // the new frame's screen.
    if (row == pgm->currentRow() && row < curAnim->Count())
        ShowScreen(curAnim->frames[static_cast<size_t>(row)].screen);
    RepaintGrid();
}

void TForm1::pgmEditorOpened(int /*column*/, int /*row*/)
{
    // A new number keeps the name commands of this edit apart from those of an earlier one, and
    // editStart_ marks how far back Esc may go.
    ++editSession_;
    editStart_ = document_.undoStack().index();
}

void TForm1::pgmEditCancelled(int column, int /*row*/)
{
    // Every keystroke took effect at once, all of them one command of this
    // edit; Esc takes that back and nothing else, such as the lamps that
    // were floating and the first keystroke put down.
    if (column != TFrameGrid::kNameColumn)
        return;
    // With editStart_ at 4, lamps put down as command 5 and the name edit as command 6, one undo
    // brings the index to 5. The command below it is no name edit, so the loop stops and the lamps
    // stay.
    QUndoStack& stack = document_.undoStack();
    while (stack.index() > editStart_ && IsNameEdit(stack.command(stack.index() - 1), editSession_))
        stack.undo();
}

// Adds a frame with the default time at the end of the current position, drawn from the text. The
// position is kept as an index, and the project makes the screen, so nothing is to be freed here.
void TForm1::AddTextFrame(const std::string& text)
{
    const int position = PositionOf(curAnim);
    document_.Push([&](TmyProject& project) {
        TmyScreen* screen = project.AddScreen();
        screen->text = text;
        RenderText(*screen, text, fontLib, fontIndex);
        screen->isText = true;
        project.positions[static_cast<size_t>(position)].Add(screen, static_cast<uint8_t>(defaultTime));
        return new TAddFrameCommand(document_, position, *screen, static_cast<uint8_t>(defaultTime), editSession_);
    });
    RefreshGauge();
}

}  // namespace lumivane
