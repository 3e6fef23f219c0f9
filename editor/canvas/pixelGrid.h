#pragma once

#include <QKeyEvent>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <functional>

namespace lumivane {

// A grid of square cells, every cell drawn by its owner, with a current cell
// that clicks and the arrow keys move and a selection rectangle. Range
// selection lets the selection span more than the current cell; without it
// the selection is the current cell.
class TPixelGrid : public QWidget {
    Q_OBJECT

public:
    // Flags of the draw state handed to drawCell.
    static constexpr int kSelected = 1;
    static constexpr int kFocused = 2;

    explicit TPixelGrid(QWidget* parent = nullptr);

    // Keeps the current cell inside the new grid; currentCellChanged follows
    // a change of size even when the current cell stays.
    void SetGridSize(int columns, int rows);
    int ColCount() const { return columns_; }
    int RowCount() const { return rows_; }
    int CellSize() const { return cellSize_; }
    void SetCellSize(int size);

    QPoint CurrentCell() const { return current_; }
    // Moves the current cell, kept inside the grid; currentCellChanged follows
    // every change, whatever caused it.
    void SetCurrentCell(int column, int row);
    QRect Selection() const { return selection_; }
    // Takes effect only while range selection is on.
    void SetSelection(const QRect& cells);
    bool RangeSelect() const { return rangeSelect_; }
    // Switching it off shrinks the selection to the current cell.
    void SetRangeSelect(bool on);

    // The step an arrow key moves the current cell by; (0, 0) for any other key.
    static QPoint ArrowStep(int key);

    // The cell under a point of the widget, or (-1, -1) when there is none.
    QPoint CellAt(QPoint pos) const;
    // The cell under a point, or for a point beyond an edge the nearest cell
    // on that edge; (-1, -1) only for an empty grid.
    QPoint ClampedCellAt(QPoint pos) const;
    QRect CellRect(int column, int row) const;
    void RepaintCell(int column, int row);
    // Repaints the cells of a rectangle given in columns and rows.
    void RepaintCells(const QRect& cells);

    // Paints one cell: painter, column, row, rectangle, draw state.
    std::function<void(QPainter&, int, int, const QRect&, int)> drawCell;

signals:
    void currentCellChanged(int column, int row);
    void mousePressed(Qt::MouseButton button, QPoint pos, Qt::KeyboardModifiers modifiers);
    void mouseMoved(QPoint pos, Qt::KeyboardModifiers modifiers);
    void mouseReleased(Qt::MouseButton button, QPoint pos, Qt::KeyboardModifiers modifiers);
    // A key went down (after the grid moved its current cell for an arrow).
    void keyPressed(QKeyEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int columns_ = 0;
    int rows_ = 0;
    int cellSize_ = 9;
    QPoint current_{0, 0};
    QRect selection_{0, 0, 1, 1};
    bool rangeSelect_ = false;
};

}  // namespace lumivane
