/*
 * Maps widget pixels to cells and leaves the drawing of each cell to the drawCell callback. A left
 * press and the arrow keys go through SetCurrentCell, which clamps the cell, keeps the selection
 * on it while range selection is off, and emits currentCellChanged. Only then is the input itself
 * passed on as a signal, so its listeners already see the new current cell. State changes just
 * schedule repaints, and paintEvent then draws the cells that the damaged area touches.
 */
#include "editor/canvas/pixelGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace lumivane {

TPixelGrid::TPixelGrid(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before a paint, so drawCell has to cover its whole
    // rectangle or old pixels stay visible.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPixelGrid::SetGridSize(int columns, int rows)
{
    // Compared before the members are overwritten, and with the same clamping, so a negative size
    // on an empty grid counts as no change.
    const bool resized = std::max(columns, 0) != columns_ || std::max(rows, 0) != rows_;
    columns_ = std::max(columns, 0);
    rows_ = std::max(rows, 0);
    setFixedSize(columns_ * cellSize_, rows_ * cellSize_);
    const QPoint before = current_;
    // Clamps against the new size: shrinking from 10 columns to 4 moves a current cell in column 7
    // to column 3. That move emits the signal itself, so the emit below is limited to a cell that
    // stayed.
    SetCurrentCell(current_.x(), current_.y());
    update();
    // A selection that depends on the current cell must fit the new grid
    // even where the current cell stayed where it was.
    if (resized && current_ == before)
        emit currentCellChanged(current_.x(), current_.y());
}

void TPixelGrid::SetCellSize(int size)
{
    // At least 1, because CellAt and paintEvent divide by it.
    cellSize_ = std::max(size, 1);
    setFixedSize(columns_ * cellSize_, rows_ * cellSize_);
    update();
}

void TPixelGrid::SetCurrentCell(int column, int row)
{
    // The inner max keeps the upper bound at 0 for an empty grid, since std::clamp needs low <=
    // high; the current cell is then (0, 0).
    const QPoint cell(std::clamp(column, 0, std::max(columns_ - 1, 0)),
                      std::clamp(row, 0, std::max(rows_ - 1, 0)));
    const bool moved = cell != current_;
    current_ = cell;
    if (!rangeSelect_)
        selection_ = QRect(current_, QSize(1, 1));
    update();
    if (moved)
        emit currentCellChanged(current_.x(), current_.y());
}

void TPixelGrid::SetSelection(const QRect& cells)
{
    if (!rangeSelect_)
        return;
    selection_ = cells.normalized();
    update();
}

void TPixelGrid::SetRangeSelect(bool on)
{
    rangeSelect_ = on;
    if (!on)
        selection_ = QRect(current_, QSize(1, 1));
    update();
}

QPoint TPixelGrid::CellAt(QPoint pos) const
{
    // Tested before dividing, as integer division rounds towards zero: x = -5 with cells of 9
    // pixels would give column 0.
    if (pos.x() < 0 || pos.y() < 0)
        return {-1, -1};
    const int column = pos.x() / cellSize_;
    const int row = pos.y() / cellSize_;
    if (column >= columns_ || row >= rows_)
        return {-1, -1};
    return {column, row};
}

QPoint TPixelGrid::ClampedCellAt(QPoint pos) const
{
    if (columns_ == 0 || rows_ == 0)
        return {-1, -1};
    // Divided only once inside, so that a point left of or above the grid
    // does not round towards the first cell from the wrong side.
    const int column = std::clamp(pos.x(), 0, columns_ * cellSize_ - 1) / cellSize_;
    // With 3 rows of 9 pixels, y = 40 is clamped to 26 and gives row 2.
    const int row = std::clamp(pos.y(), 0, rows_ * cellSize_ - 1) / cellSize_;
    return {column, row};
}

QRect TPixelGrid::CellRect(int column, int row) const
{
    return {column * cellSize_, row * cellSize_, cellSize_, cellSize_};
}

void TPixelGrid::RepaintCell(int column, int row)
{
    update(CellRect(column, row));
}

void TPixelGrid::RepaintCells(const QRect& cells)
{
    if (!cells.isEmpty())
        update(QRect(cells.left() * cellSize_, cells.top() * cellSize_, cells.width() * cellSize_,
                     cells.height() * cellSize_));
}

void TPixelGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (!drawCell || columns_ == 0 || rows_ == 0)
        return;
    const QRect area = event->rect();
    const int firstColumn = std::max(area.left() / cellSize_, 0);
    // QRect::right() is the last pixel inside, so pixels 9 to 17 with cells of 9 give column 1
    // alone.
    const int lastColumn = std::min(area.right() / cellSize_, columns_ - 1);
    const int firstRow = std::max(area.top() / cellSize_, 0);
    const int lastRow = std::min(area.bottom() / cellSize_, rows_ - 1);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const QPoint cell(column, row);
            int state = 0;
            // The current cell is drawn as selected even when a range selection lies elsewhere.
            if (selection_.contains(cell) || cell == current_)
                state |= kSelected;
            if (cell == current_ && hasFocus())
                state |= kFocused;
            drawCell(painter, column, row, CellRect(column, row), state);
        }
    }
}

void TPixelGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        const QPoint cell = CellAt(pos);
        if (cell.x() >= 0)
            SetCurrentCell(cell.x(), cell.y());
    }
    emit mousePressed(event->button(), pos, event->modifiers());
}

void TPixelGrid::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(event->position().toPoint(), event->modifiers());
}

void TPixelGrid::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseReleased(event->button(), event->position().toPoint(), event->modifiers());
}

QPoint TPixelGrid::ArrowStep(int key)
{
    switch (key) {
        case Qt::Key_Left:
            return {-1, 0};
        case Qt::Key_Right:
            return {1, 0};
        case Qt::Key_Up:
            return {0, -1};
        case Qt::Key_Down:
            return {0, 1};
        default:
            return {};
    }
}

void TPixelGrid::keyPressEvent(QKeyEvent* event)
{
    const QPoint step = ArrowStep(event->key());
    // At an edge the clamp holds the cell in place, so currentCellChanged stays silent while
    // keyPressed is still emitted.
    if (!step.isNull())
        SetCurrentCell(current_.x() + step.x(), current_.y() + step.y());
    emit keyPressed(event);
}

void TPixelGrid::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Focus shows only in the current cell's kFocused flag, so one cell is enough to repaint.
    RepaintCell(current_.x(), current_.y());
}

void TPixelGrid::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    RepaintCell(current_.x(), current_.y());
}

}  // namespace lumivane
