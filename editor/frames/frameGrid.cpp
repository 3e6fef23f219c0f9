/*
 * Shows the frames as a three-column table and turns Qt's mouse, key, paint and editor events into
 * calls on the std::function handlers the owner has set, each tested for being set before it is
 * called. Presses on the vertical header reach HandlePressed and HandleReleased through an event
 * filter, and these set the selection by SelectRows. A dragged row is put back and only reported,
 * so the owner decides the order of the frames. The delegate opens the cell editors: a name goes
 * into the table's model, a time only to the owner. Handlers count columns from 1 and the table
 * from 0, so TableColumn and GridColumn convert at each crossing.
 */
#include "editor/frames/frameGrid.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "editor/widgets/oneByteValidator.h"

namespace lumivane {

namespace {

// A thumbnail cell: it shows no text, so it tells a screen reader what its
// link mark and tooltip show, the hint of its row, as its description.
class TThumbnailItem : public QTableWidgetItem {
public:
    explicit TThumbnailItem(const TFrameGrid& grid) : grid_(grid) { setFlags(flags() & ~Qt::ItemIsEditable); }

    QVariant data(int role) const override
    {
        // row() is -1 while the item is in no table, and the hint can only be asked for a real
        // row.
        if (role == Qt::AccessibleDescriptionRole && grid_.thumbnailHint && row() >= 0)
            return grid_.thumbnailHint(row());
        return QTableWidgetItem::data(role);
    }
    // Without this a clone would be a plain QTableWidgetItem and lose the description. The copy
    // refers to the same grid.
    QTableWidgetItem* clone() const override { return new TThumbnailItem(*this); }

private:
    const TFrameGrid& grid_;
};

}  // namespace

TFrameGrid::TFrameGrid(QWidget* parent) : QTableWidget(parent)
{
    setColumnCount(3);
    horizontalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionsMovable(true);
    verticalHeader()->setFixedWidth(32);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // This limits what Qt's own mouse and key handling in the cells can select. SelectRows writes
    // to the selection model directly, so Ctrl presses on the handles can still leave gaps, such
    // as rows 1 and 3.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // setItemDelegate takes no ownership; the delegate makes the grid its parent and is deleted
    // with it.
    setItemDelegate(new TFrameDelegate(*this));
    connect(verticalHeader(), &QHeaderView::sectionMoved, this, &TFrameGrid::HeaderSectionMoved);
    // The handle column selects rows itself (HandlePressed), so that a drag
    // can start on a row of several selected ones without losing the others.
    disconnect(verticalHeader(), &QHeaderView::sectionPressed, nullptr, nullptr);
    disconnect(verticalHeader(), &QHeaderView::sectionEntered, nullptr, nullptr);
    // The header is a scroll area, so its mouse events arrive at its viewport and a filter on the
    // header itself would miss them.
    verticalHeader()->viewport()->installEventFilter(this);
}

std::vector<int> TFrameGrid::SelectedRows() const
{
    // Read from the selection's ranges, not row by row: asking every row
    // whether it is selected costs a pass over the ranges each time.
    const int lastColumn = columnCount() - 1;
    std::vector<std::pair<int, int>> whole;  // rows selected in every column
    std::vector<int> partly;                 // rows some columns of which are selected
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        if (range.parent().isValid())
            continue;
        if (range.left() == 0 && range.right() == lastColumn)
            whole.emplace_back(range.top(), range.bottom());
        else
            for (int row = range.top(); row <= range.bottom(); ++row)
                partly.push_back(row);
    }
    std::sort(whole.begin(), whole.end());
    std::sort(partly.begin(), partly.end());
    partly.erase(std::unique(partly.begin(), partly.end()), partly.end());
    std::vector<int> rows;
    int next = 0;  // the first row not yet taken
    for (const auto& [top, bottom] : whole) {
        for (int row = std::max(top, next); row <= bottom; ++row)
            rows.push_back(row);
        // Keeps overlapping ranges from giving a row twice: after 1 to 4, next is 5, so a range 3
        // to 6 adds only 5 and 6. The rows also stay ascending, which the binary searches below
        // need.
        next = std::max(next, bottom + 1);
    }
    // Rows made whole by ranges of some columns each: a cell selection
    // touches few rows.
    for (const int row : partly)
        if (!std::binary_search(rows.begin(), rows.end(), row) &&
            selectionModel()->isRowSelected(row, QModelIndex()))
            rows.insert(std::upper_bound(rows.begin(), rows.end(), row), row);
    // With no row selected whole the current row stands in; the result is empty only when there is
    // no current row either.
    if (rows.empty() && currentRow() >= 0)
        rows.push_back(currentRow());
    return rows;
}

// Rows outside the table are dropped and repeated ones do no harm. An empty list clears the
// selection, after which SelectedRows falls back to the current row.
void TFrameGrid::SelectRows(const std::vector<int>& rows, int current)
{
    // NoUpdate moves the current cell without touching the selection, which is set as a whole at
    // the end. The move runs currentChanged, so selectCell is called while the old selection still
    // stands. A `current` out of range leaves the current cell where it is.
    if (current >= 0 && current < rowCount())
        setCurrentCell(current, TableColumn(kNameColumn), QItemSelectionModel::NoUpdate);
    std::vector<int> sorted;
    sorted.reserve(rows.size());
    for (const int row : rows)
        if (row >= 0 && row < rowCount())
            sorted.push_back(row);
    std::sort(sorted.begin(), sorted.end());
    // One range per run of neighbouring rows.
    QItemSelection selection;
    // Rows 1, 2, 2, 5 give two ranges, 1 to 2 and 5 to 5: the test `<= sorted[last] + 1` takes in
    // both a neighbour and a duplicate.
    for (size_t first = 0; first < sorted.size();) {
        size_t last = first;
        while (last + 1 < sorted.size() && sorted[last + 1] <= sorted[last] + 1)
            ++last;
        selection.append(QItemSelectionRange(model()->index(sorted[first], 0),
                                             model()->index(sorted[last], columnCount() - 1)));
        first = last + 1;
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void TFrameGrid::HandlePressed(int row, Qt::KeyboardModifiers modifiers)
{
    pendingRow_ = -1;
    // A press below the last row gives -1 and leaves the selection as it is.
    if (row < 0 || row >= rowCount())
        return;
    std::vector<int> rows;
    if (modifiers & Qt::ShiftModifier) {
        // With the anchor at 5, a press on 2 selects 2 to 5. The anchor stays at 5, so the next
        // Shift press measures from there again. An anchor left beyond a list that has since
        // shrunk is harmless, as SelectRows drops rows that do not exist.
        for (int r = std::min(anchorRow_, row); r <= std::max(anchorRow_, row); ++r)
            rows.push_back(r);
    } else if (modifiers & Qt::ControlModifier) {
        // When no row is selected whole, SelectedRows gives the current row, so the first Ctrl
        // press on another handle selects both.
        rows = SelectedRows();
        const auto it = std::find(rows.begin(), rows.end(), row);
        if (it != rows.end())
            rows.erase(it);
        else
            rows.insert(std::upper_bound(rows.begin(), rows.end(), row), row);
        anchorRow_ = row;
    } else {
        const std::vector<int> selected = SelectedRows();
        if (selected.size() > 1 && std::find(selected.begin(), selected.end(), row) != selected.end()) {
            // The selection is kept for now, since this press may begin a drag of all the selected
            // rows. HandleReleased narrows it to this row if pendingRow_ is still set by then.
            pendingRow_ = row;
            rows = selected;
        } else {
            rows = {row};
        }
        anchorRow_ = row;
    }
    // The pressed row becomes the current one even when Ctrl has just taken it out of the
    // selection.
    SelectRows(rows, row);
}

void TFrameGrid::HandleReleased(int row)
{
    // With rows 2 to 5 selected, a press and release on 3 leaves only 3. A release over another
    // row, or after a drag has cleared pendingRow_, keeps all four.
    if (pendingRow_ >= 0 && pendingRow_ == row)
        SelectRows({row}, row);
    pendingRow_ = -1;
}

bool TFrameGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == verticalHeader()->viewport() && event->type() == QEvent::MouseMove && pendingRow_ >= 0) {
        // The same distance after which the handle starts moving the row.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The distance is the sum of both directions: with a start distance of 10, moving 3 across
        // and 7 down already counts as a drag.
        if ((mouse->position().toPoint() - pressPos_).manhattanLength() >= QApplication::startDragDistance())
            pendingRow_ = -1;
    }
    if (watched == verticalHeader()->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const int row = verticalHeader()->logicalIndexAt(mouse->position().toPoint());
            if (event->type() == QEvent::MouseButtonPress) {
                pressPos_ = mouse->position().toPoint();
                // Keys pressed next must reach the grid. An open cell editor loses the focus here
                // and so commits its text before the selection changes.
                setFocus(Qt::MouseFocusReason);
                HandlePressed(row, mouse->modifiers());
            } else {
                HandleReleased(row);
            }
        }
    }
    // The event is passed on, not consumed, because the header does the dragging of the row
    // itself.
    return QTableWidget::eventFilter(watched, event);
}

bool TFrameGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && thumbnailHint) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid() && GridColumn(index.column()) == kThumbnailColumn) {
            const QString hint = thumbnailHint(index.row());
            // An empty hint also has to take away the tip that a neighbouring row may still be
            // showing.
            if (hint.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), hint, viewport(), visualRect(index));
            return true;
        }
    }
    return QTableWidget::viewportEvent(event);
}

bool TFrameGrid::event(QEvent* event)
{
    // Accepting ShortcutOverride makes Qt deliver the key as an ordinary key press instead of
    // firing a window shortcut; keyPressEvent then looks the command up again and triggers it.
    // During editing the keys are left alone, so the line edit keeps its own copy and paste.
    if (event->type() == QEvent::ShortcutOverride && state() != EditingState && commandForKey &&
        commandForKey(static_cast<QKeyEvent*>(event)) != nullptr) {
        event->accept();
        return true;
    }
    return QTableWidget::event(event);
}

void TFrameGrid::SetCellText(int column, int row, const QString& text)
{
    const int tableColumn = TableColumn(column);
    QTableWidgetItem* cell = item(row, tableColumn);
    if (cell == nullptr) {
        // The thumbnail cell must be a TThumbnailItem from the start, or its row's hint would not
        // reach a screen reader. setItem hands the item over to the table.
        cell = column == kThumbnailColumn ? new TThumbnailItem(*this) : new QTableWidgetItem;
        setItem(row, tableColumn, cell);
    }
    cell->setText(text);
}

void TFrameGrid::SetRows(int count, const std::function<QString(int column, int row)>& text)
{
    // Done before the signals are blocked, so that the view still learns of rows added or removed.
    setRowCount(count);
    // The notices at the end need a last row; with no rows, count - 1 would be -1.
    if (count == 0)
        return;
    {
        const QSignalBlocker quiet(model());
        for (int row = 0; row < count; ++row) {
            // Without an item of its own the header would show the row's number on the handle.
            if (verticalHeaderItem(row) == nullptr)
                setVerticalHeaderItem(row, new QTableWidgetItem(QString()));
            for (const int column : {kNameColumn, kThumbnailColumn, kTimeColumn})
                SetCellText(column, row, column == kThumbnailColumn ? QString() : text(column, row));
        }
    }
    // These two notices make up for the blocked ones. For 5 rows they cover rows 0 to 4; without
    // them the view would go on showing the old contents.
    emit model()->headerDataChanged(Qt::Vertical, 0, count - 1);
    emit model()->dataChanged(model()->index(0, 0), model()->index(count - 1, columnCount() - 1));
}

QString TFrameGrid::CellText(int column, int row) const
{
    const QTableWidgetItem* cell = item(row, TableColumn(column));
    return cell == nullptr ? QString() : cell->text();
}

void TFrameGrid::CommitEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    QWidget* editor = indexWidget(currentIndex());
    if (editor == nullptr)
        return;
    // Runs the delegate's setModelData, which writes a name to the model or hands a time to
    // editingDone. It must come before closeEditor, which discards the editor.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TFrameGrid::Detach()
{
    // A focused editor that is destroyed with the window would otherwise
    // commit its text into an owner whose members are already gone.
    selectCell = nullptr;
    keyDown = nullptr;
    mouseDown = nullptr;
    rowMoved = nullptr;
    drawThumbnail = nullptr;
    editText = nullptr;
    editorOpened = nullptr;
    editorText = nullptr;
    editingDone = nullptr;
    editCancelled = nullptr;
    // Unlike CommitEditor this closes without commitData, so the typed text is dropped. The
    // handlers above are cleared first, so that nothing set off by the closing can call them.
    if (state() == QAbstractItemView::EditingState)
        if (QWidget* editor = indexWidget(currentIndex()))
            closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TFrameGrid::keyPressEvent(QKeyEvent* event)
{
    if (state() != EditingState && commandForKey) {
        if (QAction* command = commandForKey(event)) {
            // The key ends here: neither keyDown nor Qt's own copying sees it.
            command->trigger();
            event->accept();
            return;
        }
    }
    // keyDown returns nothing and cannot hold the key back; the table handles it afterwards in any
    // case.
    if (keyDown)
        keyDown(event);
    QTableWidget::keyPressEvent(event);
}

void TFrameGrid::mousePressEvent(QMouseEvent* event)
{
    if (mouseDown)
        mouseDown(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // The owner is asked before Qt acts on the press, because the answer given in currentChanged
    // comes too late to refuse a cell and is ignored there.
    if (index.isValid() && GridColumn(index.column()) == kThumbnailColumn && selectCell &&
        !selectCell(kThumbnailColumn, index.row()))
        return;  // the thumbnail never becomes the current cell
    QTableWidget::mousePressEvent(event);
}

void TFrameGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The base class goes first, so the view is up to date when the owner's handler runs. Moves
    // made by the program, such as those of SelectRows, arrive here too.
    QTableWidget::currentChanged(current, previous);
    if (current.isValid() && selectCell)
        selectCell(GridColumn(current.column()), current.row());
}

QModelIndex TFrameGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    QModelIndex next = QTableWidget::moveCursor(action, modifiers);
    // The keyboard steps over the thumbnails.
    if (next.isValid() && GridColumn(next.column()) == kThumbnailColumn) {
        // The thumbnail is table column 1 of 0 to 2, so a step either way stays inside the table:
        // Right from 0 lands on 1 and goes on to 2, Left from 2 lands on 1 and goes on to 0.
        const int step = next.column() > currentIndex().column() ? 1 : -1;
        next = model()->index(next.row(), next.column() + step);
    }
    return next;
}

// SelectRows is not affected by this, as it gives its selection flags outright.
QItemSelectionModel::SelectionFlags TFrameGrid::selectionCommand(const QModelIndex& index,
                                                                 const QEvent* event) const
{
    // The program moves the current cell (rebuilding the list, after an undo)
    // often while Ctrl is held for a shortcut; Qt would then read the held key
    // as a Ctrl+click and keep the old selection. Such a move selects the new
    // cell alone.
    if (event == nullptr)
        return QItemSelectionModel::ClearAndSelect;
    return QTableWidget::selectionCommand(index, event);
}

void TFrameGrid::HeaderSectionMoved(int /*logical*/, int oldVisual, int newVisual)
{
    // The rows stay in their order until the owner has moved the frame and
    // rebuilt the list; a drag that moves no frame leaves them as they were.
    QHeaderView* header = verticalHeader();
    // Moving the section back would otherwise emit sectionMoved again and re-enter this method.
    const QSignalBlocker blocker(header);
    // A drag from 1 to 4 is undone by moving 4 back to 1, and then reported as rowMoved(1, 4).
    // Undoing each drag keeps visual positions equal to row numbers, which is why they can be
    // passed on as rows.
    header->moveSection(newVisual, oldVisual);
    if (rowMoved)
        rowMoved(oldVisual, newVisual);
}

TFrameDelegate::TFrameDelegate(TFrameGrid& grid) : QStyledItemDelegate(&grid), grid_(grid)
{
    connect(this, &QAbstractItemDelegate::closeEditor, this, &TFrameDelegate::EditorClosed);
}

void TFrameDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const
{
    // The base class paints the background and selection first; the thumbnail goes on top.
    QStyledItemDelegate::paint(painter, option, index);
    if (TFrameGrid::GridColumn(index.column()) == TFrameGrid::kThumbnailColumn && grid_.drawThumbnail) {
        painter->save();
        grid_.drawThumbnail(*painter, option.rect, index.row());
        painter->restore();
    }
}

QWidget* TFrameDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    const int column = TFrameGrid::GridColumn(index.column());
    // Returning null keeps the cell from being edited, whatever triggered the attempt.
    if (column == TFrameGrid::kThumbnailColumn)
        return nullptr;
    // Called before the editor exists, and so before setEditorData asks the owner for the text of
    // a time.
    if (grid_.editorOpened)
        grid_.editorOpened(column, index.row());
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setAccessibleName(column == TFrameGrid::kNameColumn ? QStringLiteral("Frame name")
                                                                : QStringLiteral("Frame time"));
    if (column == TFrameGrid::kNameColumn) {
        editor->setValidator(new TOneByteValidator(editor));
        const int row = index.row();
        // textEdited fires for the user's typing only, not for the setText that fills the editor.
        // The row is captured as it was at opening, while editText is tested at each keystroke
        // because Detach may have cleared it.
        connect(editor, &QLineEdit::textEdited, this, [this, row](const QString& text) {
            if (grid_.editText)
                grid_.editText(TFrameGrid::kNameColumn, row, text);
        });
    }
    (void)option;
    return editor;
}

void TFrameDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = static_cast<QLineEdit*>(editor);
    const int column = TFrameGrid::GridColumn(index.column());
    // The owner may give a time for editing in another form than the cell shows; without the
    // handler the cell's own text is used.
    if (column == TFrameGrid::kTimeColumn && grid_.editorText)
        line->setText(grid_.editorText(column, index.row()));
    else
        line->setText(index.data(Qt::EditRole).toString());
}

void TFrameDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const auto* line = static_cast<QLineEdit*>(editor);
    const int column = TFrameGrid::GridColumn(index.column());
    if (column == TFrameGrid::kTimeColumn) {
        // The time is set through the owner, which writes the cell itself.
        if (grid_.editingDone)
            grid_.editingDone(column, index.row(), line->text());
        return;
    }
    model->setData(index, line->text(), Qt::EditRole);
}

void TFrameDelegate::EditorClosed(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The delegate closes with RevertModelCache on Esc, with SubmitModelCache on Enter and with
    // NoHint when the focus leaves, so only a cancelled edit passes this test.
    if (hint != QAbstractItemDelegate::RevertModelCache || !grid_.editCancelled)
        return;
    const QModelIndex index = grid_.currentIndex();
    (void)editor;
    grid_.editCancelled(TFrameGrid::GridColumn(index.column()), index.row());
}

}  // namespace lumivane
