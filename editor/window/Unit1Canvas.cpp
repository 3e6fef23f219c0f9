// The pixel grid: its lamps, the tools, the text cursor, rolling and zoom.
#include <QCheckBox>
#include <QKeyEvent>
#include <QPainter>
#include <optional>

#include "editor/window/Unit1.h"
#include "editor/frames/frameGrid.h"
#include "editor/canvas/pixelGrid.h"
#include "editor/document/undoCommands.h"
#include "model/rollScreen.h"
#include "text/oneByteText.h"
#include "text/typeGlyph.h"

namespace lumivane {

namespace {

// The one-byte character a key types, if any. Delete is a key, not a
// character: the text tool handles it when it goes down. The undo and redo
// shortcuts reach the grid while there is nothing to undo or redo (their
// actions are disabled then) and must not type their control codes.
std::optional<uint8_t> TypedCode(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Delete || event.matches(QKeySequence::Undo) ||
        event.matches(QKeySequence::Redo))
        return std::nullopt;
    const std::u32string text = event.text().toStdU32String();
    if (text.size() != 1)
        return std::nullopt;
    return OneByteCode(text.front());
}

}  // namespace

void TForm1::DrawGrid1DrawCell(QPainter& painter, int column, int row, const QRect& rect, int state)
{
    canvas_->DrawCell(painter, column, row, rect, state);
}

void TForm1::PushScreenEdit(TmyScreen before, const QString& text)
{
    // The stroke or the typing changed the screen as it went, after the
    // notice its first step gave.
    document_.Push([&](TmyProject&) {
        return new TScreenCommand(document_, PositionOf(curAnim), *curScreen, std::move(before), text);
    });
    CurScreenChanged();
}

void TForm1::CurScreenChanged()
{
    // An edit may have taken the text flag away (or the text itself): the
    // box and the thumbnail show the screen as it is now.
    if (curScreen != nullptr && curScreen != document_.project().workScreen.get()) {
        const QSignalBlocker blocker(isText);
        isText->setChecked(curScreen->isText);
    }
    RepaintGrid();
    pgm->viewport()->update();
}

void TForm1::DrawGrid1MouseDown(Qt::MouseButton button, QPoint pos, Qt::KeyboardModifiers modifiers)
{
    if (canvas_->Press(button, pos, modifiers))
        return;
    const int current = tools_.Current();
    if (button == Qt::LeftButton) {
        const QPoint cell = DrawGrid1->CellAt(pos);
        tools_.SetPenValue(1);
        if (current == kToolPencil || current == kToolErase)
            canvas_->BeginStroke();
        else if (current == kToolText && cell.x() >= 0)
            DrawGrid1->SetCurrentCell(cell.x(), DrawGrid1->CurrentCell().y());
        // A click alone paints the pressed cell.
        DrawGrid1MouseMove(pos);
    } else if (button == Qt::RightButton && current == kToolPencil) {
        canvas_->BeginStroke();
        tools_.SetPenValue(0);
        // Nothing is painted until the pointer moves; then the line from here.
        const QPoint cell = DrawGrid1->CellAt(pos);
        if (cell.x() >= 0)
            canvas_->SetStrokeStart(cell);
    }
}

void TForm1::DrawGrid1MouseMove(QPoint pos, Qt::KeyboardModifiers modifiers)
{
    if (canvas_->Move(pos, modifiers))
        return;
    if (!tools_.Stroking() || curScreen == nullptr)
        return;
    canvas_->StrokeTo(DrawGrid1->CellAt(pos));
    isText->setChecked(curScreen->isText);
}

void TForm1::DrawGrid1MouseUp(Qt::MouseButton button, QPoint pos, Qt::KeyboardModifiers modifiers)
{
    if (canvas_->Release(button, pos, modifiers))
        return;
    if (button == Qt::LeftButton) {
        canvas_->EndStroke();
    } else if (button == Qt::RightButton) {
        tools_.SetPenValue(1);
        canvas_->EndStroke();
    }
    CurScreenChanged();
}

void TForm1::SelectTextColumn(int column)
{
    DrawGrid1->SetSelection(QRect(column, 0, 1, DrawGrid1->RowCount()));
}

void TForm1::DrawGrid1Selection(int column)
{
    if (tools_.tool() == kToolText)
        SelectTextColumn(column);
}

void TForm1::DrawGrid1KeyDown(QKeyEvent* event)
{
    if (canvas_->Key(event))
        return;
    if (tools_.tool() != kToolText || event->key() != Qt::Key_Delete || curScreen == nullptr)
        return;
    document_.NotifyAboutToChange();
    TmyScreen before = *curScreen;
    curScreen->DeleteColumn(DrawGrid1->CurrentCell().x());
    PushScreenEdit(std::move(before), QStringLiteral("Delete column"));
    RepaintGrid();
}

void TForm1::DrawGrid1KeyPress(QKeyEvent* event)
{
    const std::optional<uint8_t> code = TypedCode(*event);
    if (!code || curScreen == nullptr)
        return;
    const QPoint cell = DrawGrid1->CurrentCell();
    if (tools_.tool() == kToolPencil) {
        if (*code == ' ') {
            document_.NotifyAboutToChange();
            TmyScreen before = *curScreen;
            curScreen->SetPixel(cell.x(), cell.y(), 1);
            PushScreenEdit(std::move(before), QStringLiteral("Pencil"));
        }
        RepaintGrid();
    } else if (tools_.tool() == kToolText) {
        document_.NotifyAboutToChange();
        TmyScreen before = *curScreen;
        const TTyped typed = TypeAtColumn(*curScreen, cell.x(), *code, fontLib, fontIndex);
        if (typed.changed)
            PushScreenEdit(std::move(before), QStringLiteral("Type"));
        DrawGrid1->SetCurrentCell(typed.cursor, cell.y());
        RepaintGrid();
    }
}

void TForm1::ToolButton3Click()
{
    DrawGrid1->SetRangeSelect(false);
    tools_.SetTool(kToolMove);
}

void TForm1::ToolButton1Click()
{
    DrawGrid1->SetRangeSelect(false);
    tools_.SetTool(kToolPencil);
}

void TForm1::ToolButton5Click()
{
    DrawGrid1->SetRangeSelect(false);
    tools_.SetTool(kToolErase);
}

void TForm1::ToolButton2Click()
{
    tools_.SetTool(kToolText);
    DrawGrid1->SetCurrentCell(DrawGrid1->Selection().left(), DrawGrid1->CurrentCell().y());
    DrawGrid1->SetRangeSelect(true);
    SelectTextColumn(DrawGrid1->CurrentCell().x());
}

void TForm1::ToolButton9Click()
{
    if (DrawGrid1->CellSize() < kMaxCellSize)
        DrawGrid1->SetCellSize(DrawGrid1->CellSize() + 1);
}

void TForm1::ToolButton8Click()
{
    if (DrawGrid1->CellSize() > kMinCellSize)
        DrawGrid1->SetCellSize(DrawGrid1->CellSize() - 1);
}

void TForm1::RollCurScreen(TRollDirection direction)
{
    if (curScreen == nullptr)
        return;
    document_.NotifyAboutToChange();
    TmyScreen before = *curScreen;
    RollScreen(*curScreen, direction);
    PushScreenEdit(std::move(before), QStringLiteral("Roll"));
    RepaintGrid();
}

void TForm1::Button1Click()
{
    RollCurScreen(TRollDirection::Up);
}

void TForm1::Button2Click()
{
    RollCurScreen(TRollDirection::Down);
}

void TForm1::Button3Click()
{
    RollCurScreen(TRollDirection::Right);
}

void TForm1::Button4Click()
{
    RollCurScreen(TRollDirection::Left);
}

}  // namespace lumivane
