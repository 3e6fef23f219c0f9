// The pixel grid's lamps, the pencil and eraser strokes, the tools of
// canvas/tools and the onion skin.
#include "editor/canvas/gridCanvas.h"

#include <QAction>
#include <QKeyEvent>
#include <QPainter>

#include "editor/document/projectDocument.h"
#include "editor/widgets/editorView.h"
#include "editor/canvas/lampSelection.h"
#include "editor/canvas/pixelGrid.h"
#include "editor/canvas/toolState.h"
#include "editor/canvas/tools/cell.h"
#include "editor/canvas/tools/boxTool.h"
#include "editor/canvas/tools/fillTool.h"
#include "editor/canvas/tools/lineTool.h"
#include "editor/document/undoCommands.h"

namespace lumivane {

TGridCanvas::TGridCanvas(TProjectDocument& document, TEditorView& view, TPixelGrid& grid, TToolState& tools)
    : QObject(view.Window()), document_(document), view_(view), grid_(grid), tools_(tools)
{
    connect(&document_, &TProjectDocument::aboutToChange, this, &TGridCanvas::EndGesture);
}

void TGridCanvas::SetOnionActions(const QAction* previous, const QAction* next)
{
    onionSkin_ = previous;
    onionNext_ = next;
}

void TGridCanvas::DrawCell(QPainter& painter, int column, int row, const QRect& rect, int state)
{
    TPixelGrid& grid = grid_;
    if (!grid.isEnabled()) {
        painter.fillRect(rect, QColor(238, 238, 238));
        return;
    }
    const TmyScreen* current = view_.CurrentScreen();
    const bool selected = (state & TPixelGrid::kSelected) != 0;
    // A tool's gesture in progress shows the picture it would leave.
    const TmyScreen* shown = toolPreview_ && current == toolScreen_ ? &*toolPreview_ : current;
    if (selection_ != nullptr)
        shown = selection_->Shown(shown);
    const bool lit = shown != nullptr && shown->GetPixel(column, row) != 0;
    painter.drawPixmap(rect.topLeft(),
                       lampSprites_.Sprite(rect.width(), painter.device()->devicePixelRatioF(), selected, lit,
                                           OnionMarks(column, row)));
    if (selection_ != nullptr)
        selection_->DrawOutline(painter, column, row, rect);
    // The current cell of the focused grid, where the keys draw: a ring
    // inside the blue of the cell's edge, which shows on either lamp.
    if ((state & TPixelGrid::kFocused) != 0 && rect.width() >= 5) {
        const qreal thick = std::max(1, rect.width() / 8);
        const qreal inset = 1 + thick / 2;
        painter.setPen(QPen(QColor(255, 200, 0), thick, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect).adjusted(inset, inset, -inset - 1, -inset - 1));
    }
}

// ---- the stroke ----

void TGridCanvas::BeginStroke()
{
    TmyScreen* screen = view_.CurrentScreen();
    if (!tools_.Stroking() && screen != nullptr) {
        strokeScreen_ = screen;
        strokePosition_ = view_.CurrentPosition();
        strokeBefore_ = *screen;
        strokeLast_.reset();
        strokeWrote_ = false;
    }
    tools_.SetStroking(true);
}

void TGridCanvas::StrokeTo(QPoint cell)
{
    if (cell.x() < 0) {
        strokeLast_.reset();
        return;
    }
    const int current = tools_.Current();
    TmyScreen* screen = view_.CurrentScreen();
    if ((current == TGridCanvas::kToolPencil || current == TGridCanvas::kToolErase) && screen != nullptr) {
        const uint8_t value = current == TGridCanvas::kToolPencil ? tools_.penValue() : 0;
        // The pointer reports only some of the places it passes: the cells
        // between two reported ones are painted too.
        const TCell from =
            strokeLast_ ? TCell{strokeLast_->x(), strokeLast_->y()} : TCell{cell.x(), cell.y()};
        for (const TCell& c : LineCells(from, {cell.x(), cell.y()})) {
            screen->SetPixel(c.column, c.row, value);
            grid_.RepaintCell(c.column, c.row);
        }
        strokeWrote_ = true;
    }
    strokeLast_ = cell;
}

void TGridCanvas::EndStroke()
{
    tools_.SetStroking(false);
    if (strokeBefore_ && strokeWrote_ && strokeScreen_ != nullptr) {
        // One command for the whole stroke, even when every cell it wrote
        // already had the pen's value: the user still changed the picture.
        // The stroke drew as it went, after the notice its press gave.
        document_.Push([this](TmyProject&) {
            return new TScreenCommand(document_, strokePosition_, *strokeScreen_, std::move(*strokeBefore_),
                                      tools_.Current() == TGridCanvas::kToolErase ? QStringLiteral("Erase")
                                                                                  : QStringLiteral("Pencil"));
        });
    }
    strokeBefore_.reset();
    strokeLast_.reset();
    strokeScreen_ = nullptr;
    strokeWrote_ = false;
}

void TGridCanvas::EndGesture()
{
    // A stroke's command restores only the screen it began on: before the
    // project or the screen shown changes, the stroke ends here with what it
    // drew, and the pointer paints nothing more until it is pressed again.
    if (tools_.Stroking() && strokeScreen_ != nullptr) {
        EndStroke();
        view_.ScreenEdited();
    }
    // A shape not yet drawn belongs to the picture it was begun over.
    if (toolScreen_ != nullptr)
        CancelGridTool();
    // Floating lamps are put down.
    if (selection_ != nullptr)
        selection_->End();
    tools_.SetStroking(false);
}

// ---- the tools of canvas/tools ----

TGridTool* TGridCanvas::GridTool() const
{
    const int index = tools_.Current() - kToolLine;
    if (index < 0 || index >= static_cast<int>(gridTools_.size()))
        return nullptr;
    return gridTools_[static_cast<size_t>(index)].get();
}

void TGridCanvas::ChooseGridTool(int value)
{
    if (gridTools_[0] == nullptr) {
        gridTools_[0] = std::make_unique<TLineTool>();
        gridTools_[1] = std::make_unique<TBoxTool>();
        gridTools_[2] = std::make_unique<TFillTool>();
    }
    grid_.SetRangeSelect(false);
    tools_.SetTool(value);
}

bool TGridCanvas::Press(Qt::MouseButton button, QPoint pos, Qt::KeyboardModifiers modifiers)
{
    if (tools_.Current() == kToolSelect && selection_ != nullptr)
        return selection_->Press(button, pos, modifiers);
    TGridTool* gridTool = GridTool();
    if (gridTool == nullptr)
        return false;
    // The pencil's value follows the buttons whatever the tool, as the
    // window's own handlers keep it.
    if (button == Qt::LeftButton)
        tools_.SetPenValue(1);
    TmyScreen* screen = view_.CurrentScreen();
    if (gridTool->Active() || screen == nullptr || (button != Qt::LeftButton && button != Qt::RightButton))
        return true;
    const QPoint cell = grid_.CellAt(pos);
    if (cell.x() < 0)
        return true;
    gridTool->PointerPress({{cell.x(), cell.y()}, button, modifiers}, *screen);
    toolScreen_ = screen;
    tools_.SetStroking(true);
    ShowToolPreview();
    return true;
}

bool TGridCanvas::Move(QPoint pos, Qt::KeyboardModifiers modifiers)
{
    if (tools_.Current() == kToolSelect && selection_ != nullptr)
        return selection_->Move(pos);
    TGridTool* gridTool = GridTool();
    if (gridTool == nullptr)
        return false;
    if (!gridTool->Active())
        return true;
    const QPoint cell = grid_.ClampedCellAt(pos);
    gridTool->PointerMove({{cell.x(), cell.y()}, gridTool->Button(), modifiers});
    ShowToolPreview();
    return true;
}

bool TGridCanvas::Release(Qt::MouseButton button, QPoint pos, Qt::KeyboardModifiers modifiers)
{
    if (tools_.Current() == kToolSelect && selection_ != nullptr)
        return selection_->Release(button);
    TGridTool* gridTool = GridTool();
    if (gridTool == nullptr)
        return false;
    if (button == Qt::RightButton)
        tools_.SetPenValue(1);
    if (gridTool->Active() && button == gridTool->Button() && toolScreen_ == view_.CurrentScreen()) {
        const QPoint cell = grid_.ClampedCellAt(pos);
        TmyScreen& screen = *toolScreen_;
        const TCellPaint paint = gridTool->PointerRelease({{cell.x(), cell.y()}, button, modifiers}, screen);
        tools_.SetStroking(false);
        toolScreen_ = nullptr;
        ShowToolPreview();
        const bool changed = std::any_of(paint.cells.begin(), paint.cells.end(), [&](const TCell& c) {
            return screen.GetPixel(c.column, c.row) != paint.value;
        });
        if (changed)
            document_.Push([&](TmyProject&) {
                TmyScreen before = screen;
                for (const TCell& c : paint.cells)
                    screen.SetPixel(c.column, c.row, paint.value);
                return new TScreenCommand(document_, view_.CurrentPosition(), screen, std::move(before),
                                          gridTool->CommandText());
            });
    }
    view_.ScreenEdited();
    return true;
}

bool TGridCanvas::Key(QKeyEvent* event)
{
    TGridTool* gridTool = GridTool();
    if (gridTool == nullptr || !gridTool->Active() || !gridTool->KeyPress(event->key(), event->modifiers()))
        return false;
    if (gridTool->Active())
        ShowToolPreview();
    else
        CancelGridTool();
    return true;
}

void TGridCanvas::CancelGridTool()
{
    if (TGridTool* gridTool = GridTool())
        gridTool->Cancel();
    tools_.SetStroking(false);
    toolScreen_ = nullptr;
    ShowToolPreview();
}

void TGridCanvas::ShowToolPreview()
{
    const TGridTool* gridTool = GridTool();
    TmyScreen* screen = view_.CurrentScreen();
    TCellPaint paint;
    if (gridTool != nullptr && gridTool->Active() && screen != nullptr && screen == toolScreen_)
        paint = gridTool->Preview();
    // Only the cells of the old and the new shape can look different. One
    // rectangle around them all: the grid repaints the rectangle around what
    // it is asked to anyway, and asking cell by cell costs more than that.
    QRect changed;
    const auto include = [&changed](const std::vector<TCell>& cells) {
        for (const TCell& c : cells)
            changed |= QRect(c.column, c.row, 1, 1);
    };
    include(previewCells_);
    include(paint.cells);
    grid_.RepaintCells(changed);
    if (paint.cells.empty()) {
        toolPreview_.reset();
        previewCells_.clear();
        return;
    }
    toolPreview_ = *screen;
    for (const TCell& c : paint.cells)
        toolPreview_->SetPixel(c.column, c.row, paint.value);
    previewCells_ = std::move(paint.cells);
}

// ---- the onion skin: a view only, the project never sees it ----

int TGridCanvas::OnionMarks(int column, int row) const
{
    if (onionSkin_ == nullptr || !onionSkin_->isChecked())
        return 0;
    const int position = view_.CurrentPosition();
    if (position < 0 || position >= kPositionCount)
        return 0;
    const TmyAnim& anim = document_.project().positions[static_cast<size_t>(position)];
    const int current = view_.CurrentRow();
    const int count = anim.Count();
    if (current < 0 || current >= count ||
        anim.frames[static_cast<size_t>(current)].screen != view_.CurrentScreen())
        return 0;
    const auto lit = [&](int index) {
        return index >= 0 && index < count &&
               anim.frames[static_cast<size_t>(index)].screen->GetPixel(column, row) != 0;
    };
    int marks = 0;
    if (lit(current - 1))
        marks |= kOnionPrevious;
    if (onionNext_ != nullptr && onionNext_->isChecked() && lit(current + 1))
        marks |= kOnionNext;
    return marks;
}

}  // namespace lumivane
