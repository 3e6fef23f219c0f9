// The pixel grid: its lamps, the tools, the text cursor, rolling and zoom.
#include <QCheckBox>
#include <QKeyEvent>
#include <QPainter>
#include <optional>

#include "editor/Unit1.h"
#include "editor/frameGrid.h"
#include "editor/pixelGrid.h"
#include "editor/strokeLine.h"
#include "editor/undoCommands.h"
#include "text/oneByteText.h"
#include "model/rollScreen.h"
#include "text/typeGlyph.h"

namespace lumivane {

namespace {

constexpr int kToolMask = 0xFF;

// The one-byte character a key types, if any. Delete is a key, not a
// character: the text tool handles it when it goes down. The undo and redo
// shortcuts reach the grid while there is nothing to undo or redo (their
// actions are disabled then) and must not type their control codes.
std::optional<uint8_t> TypedCode(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Delete || event.matches(QKeySequence::Undo) ||
        event.matches(QKeySequence::Redo))
        return std::nullopt;
    // Counted in whole code points, so a character outside the basic plane is one, not two. Keys
    // that type nothing give an empty text and end here.
    const std::u32string text = event.text().toStdU32String();
    if (text.size() != 1)
        return std::nullopt;
    return OneByteCode(text.front());
}

}  // namespace

void TForm1::DrawGrid1DrawCell(QPainter& painter, int column, int row, const QRect& rect, int state)
{
    if (!DrawGrid1->isEnabled()) {
        painter.fillRect(rect, QColor(238, 238, 238));
        return;
    }
    const bool selected = (state & TPixelGrid::kSelected) != 0;
    // A tool's gesture in progress shows the picture it would leave.
    const TmyScreen* shown = toolPreview_ && curScreen == toolScreen_ ? &*toolPreview_ : curScreen;
    const bool lit = shown != nullptr && shown->GetPixel(column, row) != 0;
    painter.drawPixmap(rect.topLeft(),
                       lampSprites_.Sprite(rect.width(), painter.device()->devicePixelRatioF(), selected, lit,
                                           OnionMarks(column, row)));
}

// Expects curScreen to be set and already changed, with `before` a copy made ahead of the change.
// Callers therefore notify the document, copy the screen, edit it and only then push.
void TForm1::PushScreenEdit(TmyScreen before, const QString& text)
{
    document_.Push(new TScreenCommand(document_, PositionOf(curAnim), *curScreen, std::move(before), text));
    CurScreenChanged();
}

void TForm1::CurScreenChanged()
{
    // An edit may have taken the text flag away (or the text itself): the
    // box and the thumbnail show the screen as it is now.
    if (curScreen != nullptr && curScreen != document_.project().workScreen.get()) {
        // Without the blocker, setting the box from code would emit its signals as if the user had
        // toggled it.
        const QSignalBlocker blocker(isText);
        isText->setChecked(curScreen->isText);
    }
    RepaintGrid();
    pgm->viewport()->update();
}

void TForm1::BeginStroke()
{
    if ((tool & kStrokeFlag) == 0 && curScreen != nullptr) {
        strokeScreen_ = curScreen;
        strokeBefore_ = *curScreen;
        strokeLast_.reset();
        strokeWrote_ = false;
    }
    tool |= kStrokeFlag;
}

void TForm1::EndStroke()
{
    tool &= ~kStrokeFlag;
    if (strokeBefore_ && strokeWrote_) {
        // One command for the whole stroke, even when every cell it wrote
        // already had the pen's value: the user still changed the picture.
        document_.Push(new TScreenCommand(
            document_, PositionOf(curAnim), *strokeScreen_, std::move(*strokeBefore_),
            (tool & kToolMask) == kToolErase ? QStringLiteral("Erase") : QStringLiteral("Pencil")));
    }
    strokeBefore_.reset();
    strokeLast_.reset();
    strokeScreen_ = nullptr;
    strokeWrote_ = false;
}

void TForm1::EndGesture()
{
    // A stroke's command restores only the screen it began on: before the
    // project or the screen shown changes, the stroke ends here with what it
    // drew, and the pointer paints nothing more until it is pressed again.
    if ((tool & kStrokeFlag) != 0 && strokeScreen_ != nullptr) {
        EndStroke();
        CurScreenChanged();
    }
    // A shape not yet drawn belongs to the picture it was begun over.
    if (toolScreen_ != nullptr)
        CancelGridTool();
    tool &= ~kStrokeFlag;
}

void TForm1::PaintStrokeTo(QPoint cell)
{
    const int current = tool & kToolMask;
    if (current != kToolPencil && current != kToolErase)
        return;
    const uint8_t value = current == kToolPencil ? penValue : 0;
    // The pointer reports only some of the places it passes: the cells
    // between two reported ones are painted too.
    const TCell from = strokeLast_ ? TCell{strokeLast_->x(), strokeLast_->y()} : TCell{cell.x(), cell.y()};
    for (const TCell& c : LineCells(from, {cell.x(), cell.y()})) {
        curScreen->SetPixel(c.column, c.row, value);
        DrawGrid1->RepaintCell(c.column, c.row);
    }
    strokeWrote_ = true;
}

void TForm1::DrawGrid1MouseDown(Qt::MouseButton button, QPoint pos, Qt::KeyboardModifiers modifiers)
{
    if (TGridTool* gridTool = GridTool()) {
        GridToolPress(*gridTool, button, pos, modifiers);
        return;
    }
    const int current = tool & kToolMask;
    if (button == Qt::LeftButton) {
        const QPoint cell = DrawGrid1->CellAt(pos);
        penValue = 1;
        if (current == kToolPencil || current == kToolErase)
            BeginStroke();
        else if (current == kToolText && cell.x() >= 0)
            DrawGrid1->SetCurrentCell(cell.x(), DrawGrid1->CurrentCell().y());
        // A click alone paints the pressed cell.
        DrawGrid1MouseMove(pos);
    } else if (button == Qt::RightButton && current == kToolPencil) {
        BeginStroke();
        penValue = 0;
        // Nothing is painted until the pointer moves; then the line from here.
        const QPoint cell = DrawGrid1->CellAt(pos);
        if (cell.x() >= 0)
            strokeLast_ = cell;
    }
}

void TForm1::DrawGrid1MouseMove(QPoint pos, Qt::KeyboardModifiers modifiers)
{
    if (TGridTool* gridTool = GridTool()) {
        GridToolMove(*gridTool, pos, modifiers);
        return;
    }
    if ((tool & kStrokeFlag) == 0 || curScreen == nullptr)
        return;
    const QPoint cell = DrawGrid1->CellAt(pos);
    if (cell.x() >= 0) {
        PaintStrokeTo(cell);
        strokeLast_ = cell;
    } else {
        strokeLast_.reset();
    }
    isText->setChecked(curScreen->isText);
}

void TForm1::DrawGrid1MouseUp(Qt::MouseButton button, QPoint pos, Qt::KeyboardModifiers modifiers)
{
    if (TGridTool* gridTool = GridTool()) {
        GridToolRelease(*gridTool, button, pos, modifiers);
        return;
    }
    if (button == Qt::LeftButton) {
        EndStroke();
    } else if (button == Qt::RightButton) {
        penValue = 1;
        EndStroke();
    }
    CurScreenChanged();
}

void TForm1::SelectTextColumn(int column)
{
    // One column wide and as high as the grid: column 5 of 16 rows selects rows 0 to 15.
    DrawGrid1->SetSelection(QRect(column, 0, 1, DrawGrid1->RowCount()));
}

void TForm1::DrawGrid1Selection(int column)
{
    if (tool == kToolText)
        SelectTextColumn(column);
}

void TForm1::DrawGrid1KeyDown(QKeyEvent* event)
{
    if (GridToolKey(event))
        return;
    if (tool != kToolText || event->key() != Qt::Key_Delete || curScreen == nullptr)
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
    // Compared without the mask, so no key draws while kStrokeFlag is set. With the pencil only
    // the space bar sets a pixel, at the current cell; other characters just repaint.
    if (tool == kToolPencil) {
        if (*code == ' ') {
            document_.NotifyAboutToChange();
            TmyScreen before = *curScreen;
            curScreen->SetPixel(cell.x(), cell.y(), 1);
            PushScreenEdit(std::move(before), QStringLiteral("Pencil"));
        }
        RepaintGrid();
    } else if (tool == kToolText) {
        document_.NotifyAboutToChange();
        TmyScreen before = *curScreen;
        // Edits the screen in place, hence the copy above. A key that changes nothing adds no undo
        // step, yet the cursor still goes to the column returned, in the same row.
        const TTyped typed = TypeAtColumn(*curScreen, cell.x(), *code, fontLib, fontIndex);
        if (typed.changed)
            PushScreenEdit(std::move(before), QStringLiteral("Type"));
        DrawGrid1->SetCurrentCell(typed.cursor, cell.y());
        RepaintGrid();
    }
}

// Range selection is switched on only for the text tool, so the other tools turn it off. Assigning
// `tool` whole also drops any flag it carried.
void TForm1::ToolButton3Click()
{
    DrawGrid1->SetRangeSelect(false);
    tool = kToolMove;
}

void TForm1::ToolButton1Click()
{
    DrawGrid1->SetRangeSelect(false);
    tool = kToolPencil;
}

void TForm1::ToolButton5Click()
{
    DrawGrid1->SetRangeSelect(false);
    tool = kToolErase;
}

void TForm1::ToolButton2Click()
{
    tool = kToolText;
    // The left edge of the selection becomes the cursor column and the row is kept: with columns 4
    // to 9 selected, the cursor goes to column 4, which is then the only one selected.
    DrawGrid1->SetCurrentCell(DrawGrid1->Selection().left(), DrawGrid1->CurrentCell().y());
    DrawGrid1->SetRangeSelect(true);
    SelectTextColumn(DrawGrid1->CurrentCell().x());
}

void TForm1::ToolButton9Click()
{
    // Each click changes the cell size by one; at the limit it does nothing.
    if (DrawGrid1->CellSize() < kMaxCellSize)
        DrawGrid1->SetCellSize(DrawGrid1->CellSize() + 1);
}

void TForm1::ToolButton8Click()
{
    if (DrawGrid1->CellSize() > kMinCellSize)
        DrawGrid1->SetCellSize(DrawGrid1->CellSize() - 1);
}

// The four roll buttons share this path, so each click is one undo step named "Roll", whatever the
// direction. Without a current screen nothing is pushed.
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
