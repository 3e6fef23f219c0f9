// The "Select" tool: its rectangle of lamps, the floating selection and the
// lamp clipboard of the grid.
#include "editor/canvas/lampSelection.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QToolBar>

#include "editor/document/projectDocument.h"
#include "editor/widgets/actionRegistry.h"
#include "editor/widgets/editorView.h"
#include "editor/canvas/gridCanvas.h"
#include "editor/canvas/lampClipboard.h"
#include "editor/canvas/pixelGrid.h"
#include "editor/canvas/toolState.h"
#include "editor/widgets/toolBarActions.h"
#include "editor/document/undoCommands.h"

namespace lumivane {

namespace {

constexpr int kStrokeFlag = TGridCanvas::kStrokeFlag;
// Shift with an arrow moves floating lamps this far.
constexpr int kLongStep = 8;

// The cell under a point, beyond the grid's edges too.
TCell CellUnder(const TPixelGrid& grid, QPoint pos)
{
    // Plain division rounds toward zero, which would put a point just left of the grid in column
    // 0. With cells of 10 pixels, x = 25 gives 2, -1 gives -((1 + 9) / 10) = -1, and -11 gives -2.
    const auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    return {floorDiv(pos.x(), grid.CellSize()), floorDiv(pos.y(), grid.CellSize())};
}

}  // namespace

// Puts the floating lamps down when something would pull the screen from under them: the document
// about to change, or another tool chosen. The filter installed on the grid lets eventFilter see
// its keys before the grid does.
TLampSelection::TLampSelection(TProjectDocument& document, TEditorView& view, TPixelGrid& grid, TToolState& tools)
    : QObject(view.Window()), document_(document), view_(view), grid_(grid), tools_(tools)
{
    actSelect = view.Actions().Add(view.Window(), {"actSelect", QStringLiteral("Select"), "select", QStringLiteral("Tool: Select")});
    actSelect->setCheckable(true);
    connect(actSelect, &QAction::triggered, this, &TLampSelection::Choose);
    connect(&document_, &TProjectDocument::aboutToChange, this, &TLampSelection::End);
    // Another tool puts the floating lamps down.
    connect(&tools_, &TToolState::toolChanged, this, [this](int tool) {
        if (tool != TGridCanvas::kToolSelect)
            End();
    });
    grid_.installEventFilter(this);
}

void TLampSelection::AddTo(QToolBar* bar, QActionGroup* tools, QAction* after)
{
    tools->addAction(actSelect);
    const QList<QAction*> actions = bar->actions();
    const qsizetype at = actions.indexOf(after);
    AddButton(bar, actSelect, QStringLiteral("ToolButtonSelect"),
              at >= 0 && at + 1 < actions.size() ? actions.at(at + 1) : nullptr);

}

void TLampSelection::AddToMenu(QMenu* menu)
{
    const QString where = QStringLiteral("in the pixel grid");
    QWidget* window = view_.Window();
    TActionRegistry& actions = view_.Actions();
    actCutLamps = actions.Add(window, {"actCutLamps", QStringLiteral("Cu&t lamps"), nullptr,
                                       QStringLiteral("Cut the selected lamps"), QKeySequence::Cut, false, {}, where});
    actCopyLamps = actions.Add(window, {"actCopyLamps", QStringLiteral("&Copy lamps"), nullptr,
                                        QStringLiteral("Copy the selected lamps"), QKeySequence::Copy, false, {}, where});
    actPasteLamps = actions.Add(window, {"actPasteLamps", QStringLiteral("Paste l&amps"), nullptr,
                                         QStringLiteral("Float the clipboard's lamps at the current cell"),
                                         QKeySequence::Paste, false, {}, where});
    actDeleteLamps = actions.Add(window, {"actDeleteLamps", QStringLiteral("&Delete lamps"), nullptr,
                                          QStringLiteral("Darken the selected lamps"), QKeySequence::Delete, false, {},
                                          where});
    actSelectAllLamps = actions.Add(window, {"actSelectAllLamps", QStringLiteral("Select &all lamps"), nullptr,
                                             QStringLiteral("Select the whole screen"), QKeySequence::SelectAll,
                                             false, {}, where});
    for (QAction* action : {actCutLamps, actCopyLamps, actPasteLamps, actDeleteLamps, actSelectAllLamps})
        menu->addAction(action);
    connect(actCutLamps, &QAction::triggered, this, &TLampSelection::CutLamps);
    connect(actCopyLamps, &QAction::triggered, this, &TLampSelection::CopyLamps);
    connect(actPasteLamps, &QAction::triggered, this, &TLampSelection::PasteLamps);
    connect(actDeleteLamps, &QAction::triggered, this, &TLampSelection::DeleteLamps);
    connect(actSelectAllLamps, &QAction::triggered, this, &TLampSelection::SelectAllLamps);
    connect(menu, &QMenu::aboutToShow, this, [this] {
        // As far as the grid's keys would act now.
        const bool onScreen = view_.CurrentScreen() != nullptr && grid_.isEnabled() && !tools_.Stroking() &&
                              tools_.Current() != TGridCanvas::kToolText;
        const bool selected = onScreen && tools_.Current() == TGridCanvas::kToolSelect && tool_.HasArea();
        for (QAction* action : {actCutLamps, actCopyLamps, actDeleteLamps})
            action->setEnabled(selected);
        actPasteLamps->setEnabled(onScreen);
        actSelectAllLamps->setEnabled(onScreen);
    });
}

void TLampSelection::Choose()
{
    grid_.SetRangeSelect(false);
    tools_.SetTool(TGridCanvas::kToolSelect);
}

// Gives the current screen and notices when it is no longer the one the selection was made on. The
// area and any floating lamps are then dropped, not put down, because they belong to the other
// screen. The commands ask here first, so that an old area is not applied to a new screen.
TmyScreen* TLampSelection::Screen()
{
    TmyScreen* screen = view_.CurrentScreen();
    if (screen != screen_) {
        tool_.Drop();
        screen_ = screen;
        Changed();
    }
    return screen;
}

// ---- the pointer ----

bool TLampSelection::Press(Qt::MouseButton button, QPoint pos, Qt::KeyboardModifiers modifiers)
{
    TPixelGrid& grid = grid_;
    TmyScreen* screen = Screen();
    const QPoint cell = grid.CellAt(pos);
    if (button != Qt::LeftButton || screen == nullptr || !grid.isEnabled() || cell.x() < 0 ||
        tool_.Dragging())
        return true;
    const TCell at{cell.x(), cell.y()};
    // A press inside the floating lamps takes hold of them again; one outside first lands them as
    // a command, then begins anew on the screen as that left it.
    if (tool_.Floating() && !tool_.Area().Contains(at.column, at.row))
        PutDown();
    tool_.PointerPress(at, (modifiers & Qt::AltModifier) != 0, *screen);
    // Marks the drag as a stroke, which keeps this tool's menu commands and its keys, Esc aside,
    // out until Release or Esc clears it.
    tools_.SetStroking(true);
    Changed();
    return true;
}

bool TLampSelection::Move(QPoint pos)
{
    TmyScreen* screen = Screen();
    if (!tool_.Dragging() || screen == nullptr)
        return true;
    // CellAt would not do here: a drag may run past the edges, so that floating lamps can hang
    // partly off the screen.
    tool_.PointerMove(CellUnder(grid_, pos), *screen);
    Changed();
    return true;
}

bool TLampSelection::Release(Qt::MouseButton button)
{
    if (button == Qt::LeftButton && tool_.Dragging()) {
        tool_.PointerRelease();
        tools_.SetStroking(false);
        Changed();
    }
    return true;
}

// ---- painting ----

const TmyScreen* TLampSelection::Shown(const TmyScreen* screen) const
{
    // The composed picture stands in only for the screen it was made from. Another pointer, such
    // as the preview of a shape, comes back unchanged, and so does null.
    return shown_ && screen == screen_ ? &*shown_ : screen;
}

void TLampSelection::DrawOutline(QPainter& painter, int column, int row, const QRect& rect) const
{
    // Called cell by cell, so a cell draws just the sides that lie on the area's border. The four
    // tests below are independent: an area of one lamp gets all four sides.
    const TLampArea& area = tool_.Area();
    if (!area.Contains(column, row) || screen_ != view_.CurrentScreen())
        return;
    // Black and white dashes on the cells' edges, half a cell each: nothing
    // a lamp looks like, on lit and dark lamps alike.
    const int thick = std::max(2, rect.width() / 8);
    const int half = rect.width() / 2;
    // White fills the whole strip first and black then covers its first half, so a cell 9 wide
    // shows 4 black and 5 white pixels and the dashes alternate from cell to cell.
    const auto dashes = [&painter, half](const QRect& strip, bool across) {
        const QRect first = across ? QRect(strip.left(), strip.top(), half, strip.height())
                                   : QRect(strip.left(), strip.top(), strip.width(), half);
        painter.fillRect(strip, Qt::white);
        painter.fillRect(first, Qt::black);
    };
    if (row == area.y)
        dashes(QRect(rect.left(), rect.top(), rect.width(), thick), true);
    if (row == area.y + area.height - 1)
        dashes(QRect(rect.left(), rect.bottom() - thick + 1, rect.width(), thick), true);
    if (column == area.x)
        dashes(QRect(rect.left(), rect.top(), thick, rect.height()), false);
    if (column == area.x + area.width - 1)
        dashes(QRect(rect.right() - thick + 1, rect.top(), thick, rect.height()), false);
}

// Brings the grid into line after the tool's state changes: rebuilds the picture with the floating
// lamps, then repaints the old and the new area together so that no outline is left behind. Moving
// a block of 4 x 2 from column 2 to column 5 repaints columns 2 to 8.
void TLampSelection::Changed()
{
    shown_.reset();
    if (tool_.Floating() && screen_ != nullptr && screen_ == view_.CurrentScreen())
        shown_ = tool_.Composed(*screen_);
    const TLampArea& area = tool_.Area();
    const QRect now(area.x, area.y, area.width, area.height);
    const QRect before(painted_.x, painted_.y, painted_.width, painted_.height);
    grid_.RepaintCells(now.isEmpty() ? before : before.isEmpty() ? now : now | before);
    painted_ = area;
}

// ---- ending ----

void TLampSelection::End()
{
    // Our own command keeps what is selected.
    if (changing_)
        return;
    // Landing comes before dropping, or the floating lamps would be lost. Its own push can call
    // End again, which changing_ stops.
    PutDown();
    tool_.Drop();
    Changed();
}

// Writes the floating lamps into the screen as one command and keeps their area selected, which
// TransformArea relies on. Does nothing when no lamps float, so callers need not ask.
void TLampSelection::PutDown()
{
    TmyScreen* screen = Screen();
    if (screen == nullptr || !tool_.Floating())
        return;
    static const QString kTexts[] = {QStringLiteral("Move lamps"), QStringLiteral("Copy lamps"),
                                     QStringLiteral("Paste lamps")};
    // The text is looked up by the origin's number, so the array has to follow the order of its
    // enumerators.
    const QString& text = kTexts[static_cast<int>(tool_.Origin())];
    TmyScreen after = tool_.Composed(*screen);
    tool_.Land(*screen);
    Change(std::move(after), text);
    Changed();
}

// Replaces the screen's lamps with after and records it. Equal pictures push nothing: lifting a
// block and landing it where it was leaves no step to undo.
void TLampSelection::Change(TmyScreen after, const QString& text)
{
    TmyScreen* screen = Screen();
    if (screen == nullptr || SameLamps(*screen, after))
        return;
    // Held just around the push: an aboutToChange raised there reaches End, which returns while
    // this is set.
    changing_ = true;
    document_.Push([&](TmyProject&) {
        TmyScreen before = *screen;
        *screen = std::move(after);
        return new TScreenCommand(document_, view_.CurrentPosition(), *screen, std::move(before), text);
    });
    changing_ = false;
    view_.ScreenEdited();
}

// ---- the commands ----

void TLampSelection::CopyLamps()
{
    TmyScreen* screen = Screen();
    if (screen != nullptr && tool_.HasArea())
        QGuiApplication::clipboard()->setMimeData(LampsMimeData(tool_.Lamps(*screen)));
}

void TLampSelection::CutLamps()
{
    CopyLamps();
    DeleteLamps();
}

void TLampSelection::DeleteLamps()
{
    TmyScreen* screen = Screen();
    if (screen == nullptr || !tool_.HasArea())
        return;
    if (tool_.Floating()) {
        // Floating lamps are not on the screen yet: they go, and lifted ones
        // leave their place dark.
        Change(tool_.Discard(*screen), QStringLiteral("Delete lamps"));
    } else {
        // A copy is darkened because Change compares it with the screen, so an area that is dark
        // already gives no command.
        TmyScreen after = *screen;
        DarkenLamps(after, tool_.Area());
        Change(std::move(after), QStringLiteral("Delete lamps"));
    }
    Changed();
}

void TLampSelection::PasteLamps()
{
    TmyScreen* screen = Screen();
    if (screen == nullptr || !grid_.isEnabled())
        return;
    // The clipboard is read before the tool is switched or anything is put down, so damaged or
    // missing lamps leave the selection as it was.
    TClipLamps clip = LampsFromMimeData(QGuiApplication::clipboard()->mimeData());
    if (!clip.error.isEmpty()) {
        view_.ShowNotice(QStringLiteral("The lamps on the clipboard are damaged: %1").arg(clip.error));
        return;
    }
    if (!clip.lamps)
        return;
    if (!actSelect->isChecked())
        actSelect->trigger();
    // Lamps floating from before land as a command of their own, as Float takes their place in the
    // tool.
    PutDown();
    const QPoint cell = grid_.CurrentCell();
    // Said where a refusal may still stand, which it replaces.
    view_.ShowNotice(QStringLiteral("Pasted %1 x %2 lamps at column %3, row %4: Enter puts them down")
                         .arg(clip.lamps->Width())
                         .arg(clip.lamps->Height())
                         .arg(cell.x() + 1)
                         .arg(cell.y() + 1));
    // Last because the move empties clip.lamps, whose size the notice reads.
    tool_.Float(std::move(*clip.lamps), cell.x(), cell.y());
    Changed();
}

void TLampSelection::SelectAllLamps()
{
    TmyScreen* screen = Screen();
    if (screen == nullptr || !grid_.isEnabled())
        return;
    if (!actSelect->isChecked())
        actSelect->trigger();
    PutDown();
    tool_.Select({0, 0, screen->Width(), screen->Height()});
    Changed();
}

// Gives the area an outside operation may work on, or nothing without the Select tool and an area.
// Floating lamps land first, so that the screen holds them, and an area hanging over the edge is
// cut to the screen; if none of it is left, there is nothing to transform.
std::optional<TLampArea> TLampSelection::TransformArea()
{
    TmyScreen* screen = Screen();
    if (screen == nullptr || tools_.Current() != TGridCanvas::kToolSelect ||
        !tool_.HasArea())
        return std::nullopt;
    PutDown();
    const TLampArea area = ClipToScreen(tool_.Area(), *screen);
    if (area.Empty())
        return std::nullopt;
    return area;
}

// Selects an area again after a change from outside, whose aboutToChange made End drop it.
void TLampSelection::Reselect(const TLampArea& area)
{
    if (Screen() == nullptr)
        return;
    tool_.Select(area);
    Changed();
}

// ---- the keys ----

bool TLampSelection::ClaimsKey(const QKeyEvent& event) const
{
    // The tests run in order: a drag claims Esc alone; the Text tool, a stroke or a missing screen
    // claim nothing; Paste and Select all work from the other tools too; what follows needs Select
    // with an area.
    const int tool = tools_.Current();
    // Esc while the button is still down puts everything back too.
    if (tool == TGridCanvas::kToolSelect && tool_.Dragging())
        return event.key() == Qt::Key_Escape;
    if (tool == TGridCanvas::kToolText || tools_.Stroking() ||
        view_.CurrentScreen() == nullptr || !grid_.isEnabled())
        return false;
    if (event.matches(QKeySequence::Paste) || event.matches(QKeySequence::SelectAll))
        return true;
    if (tool != TGridCanvas::kToolSelect || !tool_.HasArea())
        return false;
    if (event.matches(QKeySequence::Copy) || event.matches(QKeySequence::Cut))
        return true;
    if ((event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0)
        return false;
    switch (event.key()) {
        case Qt::Key_Escape:
        case Qt::Key_Delete:
            return true;
        // Otherwise the arrows move the current cell, where a paste goes.
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return tool_.Floating();
        default:
            return false;
    }
}

// Carries out a key that ClaimsKey accepted. The last branch relies on that, taking whatever is
// left for an arrow.
bool TLampSelection::Key(const QKeyEvent& event)
{
    if (event.matches(QKeySequence::Paste))
        PasteLamps();
    else if (event.matches(QKeySequence::SelectAll))
        SelectAllLamps();
    else if (event.matches(QKeySequence::Copy))
        CopyLamps();
    else if (event.matches(QKeySequence::Cut))
        CutLamps();
    else if (event.key() == Qt::Key_Delete)
        DeleteLamps();
    else if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        PutDown();
    else if (event.key() == Qt::Key_Escape) {
        // Floating lamps go back; a rectangle goes.
        if (tool_.Floating())
            tool_.CancelFloat();
        else
            tool_.Drop();
        // Esc can come in mid-drag, so the flag that Press set is cleared here and not left to
        // Release.
        tools_.SetStroking(false);
        Changed();
    } else if (TmyScreen* screen = Screen(); screen != nullptr) {
        const int step = (event.modifiers() & Qt::ShiftModifier) != 0 ? kLongStep : 1;
        const QPoint by = TPixelGrid::ArrowStep(event.key()) * step;
        tool_.Nudge(by.x(), by.y(), *screen);
        Changed();
    }
    return true;
}

bool TLampSelection::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (ClaimsKey(*key)) {
            event->accept();
            // Accepting ShortcutOverride makes Qt send the key on as a normal press instead of
            // firing a window shortcut such as Copy. The work is done on that KeyPress, so it
            // happens once.
            return event->type() == QEvent::ShortcutOverride || Key(*key);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace lumivane
