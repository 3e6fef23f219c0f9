// The tools of editor/tools on the pixel grid: the window hands them the
// pointer and the keys, shows their previews and makes what a finished
// gesture paints one undo command.
#include <QKeyEvent>

#include "editor/Unit1.h"
#include "editor/frameGrid.h"
#include "editor/pixelGrid.h"
#include "editor/tools/boxTool.h"
#include "editor/tools/fillTool.h"
#include "editor/tools/lineTool.h"

namespace lumivane {

TGridTool* TForm1::GridTool() const
{
    const int index = (tool & 0xFF) - kToolLine;
    if (index < 0 || index >= static_cast<int>(gridTools_.size()))
        return nullptr;
    return gridTools_[static_cast<size_t>(index)].get();
}

void TForm1::ChooseGridTool(int value)
{
    if (gridTools_[0] == nullptr) {
        gridTools_[0] = std::make_unique<TLineTool>();
        gridTools_[1] = std::make_unique<TBoxTool>();
        gridTools_[2] = std::make_unique<TFillTool>();
    }
    DrawGrid1->SetRangeSelect(false);
    tool = value;
}

void TForm1::ToolButtonLineClick()
{
    ChooseGridTool(kToolLine);
}

void TForm1::ToolButtonBoxClick()
{
    ChooseGridTool(kToolBox);
}

void TForm1::ToolButtonFillClick()
{
    ChooseGridTool(kToolFill);
}

void TForm1::GridToolPress(TGridTool& gridTool, Qt::MouseButton button, QPoint pos,
                           Qt::KeyboardModifiers modifiers)
{
    // The pencil's value follows the buttons whatever the tool, as the
    // window's own handlers keep it.
    if (button == Qt::LeftButton)
        penValue = 1;
    if (gridTool.Active() || curScreen == nullptr || (button != Qt::LeftButton && button != Qt::RightButton))
        return;
    const QPoint cell = DrawGrid1->CellAt(pos);
    if (cell.x() < 0)
        return;
    gridTool.PointerPress({{cell.x(), cell.y()}, button, modifiers}, *curScreen);
    toolScreen_ = curScreen;
    tool |= kStrokeFlag;
    ShowToolPreview();
}

void TForm1::GridToolMove(TGridTool& gridTool, QPoint pos, Qt::KeyboardModifiers modifiers)
{
    if (!gridTool.Active())
        return;
    const QPoint cell = DrawGrid1->ClampedCellAt(pos);
    gridTool.PointerMove({{cell.x(), cell.y()}, gridTool.Button(), modifiers});
    ShowToolPreview();
}

void TForm1::GridToolRelease(TGridTool& gridTool, Qt::MouseButton button, QPoint pos,
                             Qt::KeyboardModifiers modifiers)
{
    if (button == Qt::RightButton)
        penValue = 1;
    if (gridTool.Active() && button == gridTool.Button() && toolScreen_ == curScreen) {
        const QPoint cell = DrawGrid1->ClampedCellAt(pos);
        TmyScreen& screen = *toolScreen_;
        const TCellPaint paint = gridTool.PointerRelease({{cell.x(), cell.y()}, button, modifiers}, screen);
        tool &= ~kStrokeFlag;
        toolScreen_ = nullptr;
        ShowToolPreview();
        TmyScreen before = screen;
        bool changed = false;
        for (const TCell& c : paint.cells) {
            changed = changed || screen.GetPixel(c.column, c.row) != paint.value;
            screen.SetPixel(c.column, c.row, paint.value);
        }
        if (changed)
            PushScreenEdit(std::move(before), gridTool.CommandText());
    }
    CurScreenChanged();
}

bool TForm1::GridToolKey(QKeyEvent* event)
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

void TForm1::CancelGridTool()
{
    if (TGridTool* gridTool = GridTool())
        gridTool->Cancel();
    tool &= ~kStrokeFlag;
    toolScreen_ = nullptr;
    ShowToolPreview();
}

void TForm1::ShowToolPreview()
{
    const TGridTool* gridTool = GridTool();
    TCellPaint paint;
    if (gridTool != nullptr && gridTool->Active() && curScreen != nullptr && curScreen == toolScreen_)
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
    DrawGrid1->RepaintCells(changed);
    if (paint.cells.empty()) {
        toolPreview_.reset();
        previewCells_.clear();
        return;
    }
    toolPreview_ = *curScreen;
    for (const TCell& c : paint.cells)
        toolPreview_->SetPixel(c.column, c.row, paint.value);
    previewCells_ = std::move(paint.cells);
}

}  // namespace lumivane
