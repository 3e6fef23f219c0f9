#pragma once

#include <QStyledItemDelegate>
#include <QTableWidget>
#include <functional>
#include <vector>

namespace lumivane {

// The frame list: one row per frame and an empty last row where a new frame
// is typed. The vertical header is the grey handle by which rows are
// dragged; the columns are the frame's name, its thumbnail and its time.
class TFrameGrid : public QTableWidget {
    Q_OBJECT

public:
    // Columns as the editor counts them: 0 is the handle (the vertical
    // header), so the table's own columns are 1 to 3.
    static constexpr int kNameColumn = 1;
    static constexpr int kThumbnailColumn = 2;
    static constexpr int kTimeColumn = 3;
    static int TableColumn(int column) { return column - 1; }
    static int GridColumn(int tableColumn) { return tableColumn + 1; }

    explicit TFrameGrid(QWidget* parent = nullptr);

    // The current cell as the editor counts columns.
    int CurrentColumn() const { return GridColumn(currentColumn()); }
    void SetCellText(int column, int row, const QString& text);
    QString CellText(int column, int row) const;
    // Makes the grid `count` rows, each row's handle blank and its name and
    // time cells `text(column, row)`, telling the view once: for a refill of
    // thousands of rows, where a notice per cell would cost more than the
    // cells.
    void SetRows(int count, const std::function<QString(int column, int row)>& text);
    // Ends an open cell editor as Enter would, so that what was typed takes
    // effect before anything reads or replaces the project.
    void CommitEditor();
    // Ends an open cell editor without its text taking effect, and stops
    // calling the owner: for a window that is going away.
    void Detach();

    // The owner's handlers. selectCell runs for every change of the current
    // cell and for a click on a thumbnail, which it may refuse (false): the
    // current cell then stays.
    std::function<bool(int column, int row)> selectCell;
    std::function<void(QKeyEvent*)> keyDown;         // before the grid moves
    std::function<void(QMouseEvent*)> mouseDown;     // before the grid acts on it
    std::function<void(int from, int to)> rowMoved;  // a row was dragged
    std::function<void(QPainter&, const QRect&, int row)> drawThumbnail;
    std::function<void(int column, int row, const QString&)> editText;  // every keystroke
    std::function<void(int column, int row)> editorOpened;
    std::function<QString(int column, int row)> editorText;                // opening an editor
    std::function<void(int column, int row, const QString&)> editingDone;  // Enter, or focus left
    std::function<void(int column, int row)> editCancelled;                // Esc
    // The frame command a key stands for (copy, cut, paste), or nothing. While
    // no cell is edited the grid takes such keys before any shortcut of the
    // window and triggers the command instead of its own copying.
    std::function<QAction*(const QKeyEvent*)> commandForKey;
    // The hint of a row's thumbnail; none when empty.
    std::function<QString(int row)> thumbnailHint;

    // The rows selected whole through the handle column, ascending; when
    // there are none, the current row.
    std::vector<int> SelectedRows() const;
    // Selects these rows whole and makes `current` the current row.
    void SelectRows(const std::vector<int>& rows, int current);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    void HeaderSectionMoved(int logical, int oldVisual, int newVisual);
    // Handle clicks: alone, with Ctrl (one row in or out) or with Shift (the
    // rows from the last plain or Ctrl click).
    void HandlePressed(int row, Qt::KeyboardModifiers modifiers);
    void HandleReleased(int row);

    int anchorRow_ = 0;
    // A plain press on one of several selected rows may start dragging them
    // all; only its release without a drag makes it the one selected row.
    int pendingRow_ = -1;
    QPoint pressPos_;
};

// Thumbnails, and the cell editors of names and times.
class TFrameDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit TFrameDelegate(TFrameGrid& grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    void EditorClosed(QWidget* editor, QAbstractItemDelegate::EndEditHint hint);

    TFrameGrid& grid_;
};

}  // namespace lumivane
