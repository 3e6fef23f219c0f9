/*
 * Watches the grid's events and turns Shift with the arrow keys into a stroke that is drawn on the
 * screen at once and recorded as it ends. A stroke is open as long as before_ holds a copy of the
 * screen: Key opens it and paints, and End compares that copy with the screen and pushes one
 * command when they differ. End also runs on the document's aboutToChange, so that an open stroke
 * is closed before another change goes through. Describe keeps the grid's accessible text in step
 * with the current cell and its lamp.
 */
#include "editor/canvas/keyboardDrawing.h"

#include <QAccessible>
#include <QKeyEvent>

#include "editor/document/projectDocument.h"
#include "editor/widgets/editorView.h"
#include "editor/canvas/gridCanvas.h"
#include "editor/canvas/pixelGrid.h"
#include "editor/canvas/toolState.h"
#include "editor/document/undoCommands.h"

namespace lumivane {

TKeyboardDrawing::TKeyboardDrawing(TProjectDocument& document, TEditorView& view, TPixelGrid& grid,
                                   const TToolState& tools)
    : QObject(view.Window()), document_(document), view_(view), grid_(grid), tools_(tools)
{
    grid.installEventFilter(this);
    connect(&document_, &TProjectDocument::aboutToChange, this, &TKeyboardDrawing::End);
    connect(&grid, &TPixelGrid::currentCellChanged, this, &TKeyboardDrawing::Describe);
    // An edit, an undo or another screen may change the lamp under the cell.
    connect(&document_.undoStack(), &QUndoStack::indexChanged, this, &TKeyboardDrawing::Describe);
    connect(&document_, &TProjectDocument::replaced, this, &TKeyboardDrawing::Describe);
    Describe();
}

QString TKeyboardDrawing::CellDescription() const
{
    const TPixelGrid& grid = grid_;
    // A grid that shows no frame has no lamps to tell of.
    if (!grid.isEnabled()) {
        const int position = view_.CurrentPosition();
        const bool none = position < 0 || position >= kPositionCount ||
                          document_.project().positions[static_cast<size_t>(position)].Count() == 0;
        return none ? QStringLiteral("empty: position %1 has no frames").arg(position, 2, 10, QLatin1Char('0'))
                    : QStringLiteral("empty: no frame is chosen");
    }
    const QPoint cell = grid.CurrentCell();
    const TmyScreen* screen = view_.CurrentScreen();
    const bool lit = screen != nullptr && screen->GetPixel(cell.x(), cell.y()) != 0;
    return QStringLiteral("column %1, row %2, %3")
        .arg(cell.x() + 1)
        .arg(cell.y() + 1)
        .arg(lit ? QStringLiteral("lit") : QStringLiteral("dark"));
}

void TKeyboardDrawing::Describe()
{
    TPixelGrid& grid = grid_;
    const QString text = CellDescription();
    // An equal text raises no event, so the several signals that can lead here for one key press
    // announce a cell once.
    if (text == grid.accessibleDescription())
        return;
    grid.setAccessibleDescription(text);
    // Assistive technology hears of it as the cell moves.
    QAccessibleEvent event(&grid, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

bool TKeyboardDrawing::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
        case QEvent::KeyPress:
            if (Key(*static_cast<QKeyEvent*>(event)))
                return true;
            break;
        case QEvent::KeyRelease:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Shift)
                End();
            break;
        // A mouse stroke is a step of its own.
        case QEvent::MouseButtonPress:
        // Shift may go up while another widget has the focus, and that release would not reach
        // this filter.
        case QEvent::FocusOut:
            End();
            break;
        case QEvent::EnabledChange:
            End();
            Describe();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

bool TKeyboardDrawing::Key(const QKeyEvent& event)
{
    const QPoint step = TPixelGrid::ArrowStep(event.key());
    // Shift itself arrives as a key press too: keys that are no arrows pass on without ending the
    // stroke.
    if (step.isNull())
        return false;
    const int tool = tools_.tool();  // a mouse stroke sets the stroke flag and keeps the keys out
    TPixelGrid& grid = grid_;
    TmyScreen* screen = view_.CurrentScreen();
    // Arrow keys can carry the keypad flag, which is masked out so that Shift alone is asked for.
    // Any other combination closes the open stroke and leaves the key to the grid.
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier ||
        (tool != TGridCanvas::kToolPencil && tool != TGridCanvas::kToolErase) || screen == nullptr ||
        !grid.isEnabled()) {
        End();
        return false;
    }
    if (before_ && screen != screen_)
        End();
    const QPoint from = grid.CurrentCell();
    // The first step also paints the cell it leaves: from column 3, Shift+Right writes columns 3
    // and 4, and the next press writes only column 5.
    if (!before_) {
        screen_ = screen;
        position_ = view_.CurrentPosition();
        before_ = *screen;
        value_ = tool == TGridCanvas::kToolPencil ? 1 : 0;
        Paint(from.x(), from.y());
    }
    grid.SetCurrentCell(from.x() + step.x(), from.y() + step.y());
    // Read back from the grid rather than computed, so that the lamp painted is the one the grid
    // made current.
    const QPoint to = grid.CurrentCell();
    Paint(to.x(), to.y());
    Describe();
    return true;
}

void TKeyboardDrawing::Paint(int column, int row)
{
    screen_->SetPixel(column, row, value_);
    grid_.RepaintCell(column, row);
}

void TKeyboardDrawing::End()
{
    // A push that raises aboutToChange calls End again; the emptied before_ and ending_ both turn
    // that call back.
    if (!before_ || ending_)
        return;
    ending_ = true;
    TmyScreen before = std::move(*before_);
    before_.reset();
    bool changed = false;
    for (int y = 0; y < before.Height() && !changed; ++y)
        for (int x = 0; x < before.Width() && !changed; ++x)
            changed = before.GetPixel(x, y) != screen_->GetPixel(x, y);
    if (changed)
        // The keys drew as they went; the stroke is recorded as it ends.
        document_.Push([&](TmyProject&) {
            return new TScreenCommand(document_, position_, *screen_, std::move(before),
                                      value_ == 0 ? QStringLiteral("Erase") : QStringLiteral("Pencil"));
        });
    screen_ = nullptr;
    ending_ = false;
    view_.ScreenEdited();
}

}  // namespace lumivane
