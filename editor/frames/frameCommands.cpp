// Commands on several frames at once: selecting, moving and deleting them,
// duplicating, the frame clipboard, and screens shown by several frames.
#include "editor/frames/frameCommands.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QUuid>
#include <algorithm>
#include <unordered_map>

#include "editor/document/projectDocument.h"
#include "editor/widgets/editorView.h"
#include "editor/widgets/actionRegistry.h"
#include "editor/widgets/frameClipboard.h"
#include "editor/frames/frameGrid.h"
#include "editor/document/undoCommands.h"
#include "editor/widgets/userPrompts.h"
#include "model/frameOps.h"

namespace lumivane {

namespace {

QAction* MakeFrameAction(TActionRegistry& actions, QObject* parent, const char* objectName, const char* caption,
                         const QKeySequence& keys)
{
    return actions.Add(parent, {objectName, QString::fromUtf8(caption), nullptr, {}, keys});
}

QString FormatText(int width, int height)
{
    return QStringLiteral("%1 x %2").arg(width).arg(height);
}

// `count` rows from `first` on.
std::vector<int> Rows(int first, size_t count)
{
    std::vector<int> rows(count);
    for (size_t i = 0; i < count; ++i)
        rows[i] = first + static_cast<int>(i);
    return rows;
}

// Rows 0, 1, 2 as the user counts them: 1, 2, 3.
QString PlaceText(const TFramePlace& place)
{
    // The position is padded to two digits and keeps its zero-based number, while the row is
    // counted from 1: position 3, row 0 reads "position 03, row 1".
    return QStringLiteral("position %1, row %2")
        .arg(place.position, 2, 10, QLatin1Char('0'))
        .arg(place.row + 1);
}

}  // namespace

TFrameCommands::TFrameCommands(TProjectDocument& document, TEditorView& view, TFrameGrid& frameList)
    : QObject(view.Window()), document_(document), view_(view), pgm(&frameList)
{
}

// Looks the position up anew on each call, so the answer follows the window's current position.
// Null means that no valid position is chosen; callers check for it or rely on an empty selection.
const TmyAnim* TFrameCommands::Anim() const
{
    const int position = view_.CurrentPosition();
    if (position < 0 || position >= kPositionCount)
        return nullptr;
    return &document_.project().positions[static_cast<size_t>(position)];
}

void TFrameCommands::Build(QMenu* frameMenu)
{
    QWidget* window = view_.Window();
    actDuplicateFrame =
        MakeFrameAction(view_.Actions(), window, "actDuplicateFrame", "Duplicate frame", QKeySequence(Qt::CTRL | Qt::Key_D));
    actCopyFrames = MakeFrameAction(view_.Actions(), window, "actCopyFrames", "Copy frames", QKeySequence::Copy);
    actCutFrames = MakeFrameAction(view_.Actions(), window, "actCutFrames", "Cut frames", QKeySequence::Cut);
    actPasteFrames = MakeFrameAction(view_.Actions(), window, "actPasteFrames", "Paste frames", QKeySequence::Paste);
    actPasteLink = MakeFrameAction(view_.Actions(), window, "actPasteLink", "Paste as link",
                                   QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V));
    actUnlinkFrame = MakeFrameAction(view_.Actions(), window, "actUnlinkFrame", "Unlink frame", {});
    actDeleteFrames = MakeFrameAction(view_.Actions(), window, "actDeleteFrames", "Delete frames", {});
    // Copy, cut and paste act on frames only while the frame list has the
    // focus and no cell is edited; elsewhere the keys keep their meaning for
    // text. The frame list claims them itself (commandForKey), so these
    // shortcuts only label the menu entries.
    for (QAction* action : {actCopyFrames, actCutFrames, actPasteFrames, actPasteLink})
        TActionRegistry::SetKeysWhere(*action, QStringLiteral("in the frame list"));
    window->addAction(actDuplicateFrame);

    PopupFrames = new QMenu(window);
    PopupFrames->setObjectName(QStringLiteral("PopupFrames"));
    // Both menus hold the same QAction objects, so a caption, shortcut or enabled state set once
    // shows in both.
    for (QMenu* menu : {frameMenu, PopupFrames}) {
        menu->addAction(actDuplicateFrame);
        menu->addSeparator();
        menu->addAction(actCutFrames);
        menu->addAction(actCopyFrames);
        menu->addAction(actPasteFrames);
        menu->addAction(actPasteLink);
        menu->addSeparator();
        menu->addAction(actUnlinkFrame);
        menu->addAction(actDeleteFrames);
    }

    connect(actDuplicateFrame, &QAction::triggered, this, &TFrameCommands::DuplicateFrameClick);
    connect(actCopyFrames, &QAction::triggered, this, &TFrameCommands::CopyFramesClick);
    connect(actCutFrames, &QAction::triggered, this, &TFrameCommands::CutFramesClick);
    connect(actPasteFrames, &QAction::triggered, this, &TFrameCommands::PasteFramesClick);
    connect(actPasteLink, &QAction::triggered, this, &TFrameCommands::PasteLinkClick);
    connect(actUnlinkFrame, &QAction::triggered, this, &TFrameCommands::UnlinkFrameClick);
    connect(actDeleteFrames, &QAction::triggered, this, &TFrameCommands::DeleteFramesClick);

    // Compares with the shortcut an action has at the moment of the key press, so a changed
    // shortcut is followed. Null means the key is none of these commands.
    pgm->commandForKey = [this](const QKeyEvent* event) -> QAction* {
        const QKeySequence keys(event->keyCombination());
        for (QAction* action : {actCopyFrames, actCutFrames, actPasteFrames, actPasteLink})
            if (action->shortcut() == keys)
                return action;
        return nullptr;
    };
    pgm->thumbnailHint = [this](int row) { return LinkHint(row); };
    pgm->setContextMenuPolicy(Qt::CustomContextMenu);
    pgm->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the menu position in viewport coordinates, so callers pass the
    // viewport and not the list or header itself.
    const auto popup = [this](QWidget* widget, QPoint pos) { PopupFrames->popup(widget->mapToGlobal(pos)); };
    connect(pgm, &QWidget::customContextMenuRequested, this, [this, popup](QPoint pos) {
        // The time column has its own menu of times.
        const QModelIndex cell = pgm->indexAt(pos);
        // In a position without frames the time column gets the frame menu too, so frames can be
        // pasted there.
        if (cell.isValid() && TFrameGrid::GridColumn(cell.column()) == TFrameGrid::kTimeColumn &&
            Anim() != nullptr && Anim()->Count() > 0)
            return;
        popup(pgm->viewport(), pos);
    });
    connect(pgm->verticalHeader(), &QWidget::customContextMenuRequested, this,
            [this, popup](QPoint pos) { popup(pgm->verticalHeader()->viewport(), pos); });
}

// Each command below first lets a name or time still being typed take
// effect, so it acts on the frames as the user sees them (a menu entry can
// be chosen while a cell editor is open).

std::vector<int> TFrameCommands::SelectedFrameRows() const
{
    // An empty result also covers a missing position, which lets callers use Anim() unchecked once
    // they have a row.
    if (Anim() == nullptr)
        return {};
    return FrameRows(Anim()->frames, pgm->SelectedRows());
}

void TFrameCommands::ChangeFrames(std::vector<TmyFrame> after, const QString& text,
                                  const std::vector<int>& selected, int current)
{
    // The change takes the list by moving it out, which is fine because it is made just once.
    ChangeFrames([&after](TmyProject&) { return std::move(after); }, text, selected, current);
}

// Replaces the current position's frames as one undo step. makeAfter runs inside the change and
// gets the project to write to, because copying a screen adds to the project's pool. The new list
// is put in place here and not by the command, whose first redo does nothing. An empty `selected`
// leaves just the current cell set.
void TFrameCommands::ChangeFrames(const std::function<std::vector<TmyFrame>(TmyProject&)>& makeAfter,
                                  const QString& text, const std::vector<int>& selected, int current)
{
    const int position = view_.CurrentPosition();
    document_.Push([&](TmyProject& project) {
        TmyAnim& anim = project.positions[static_cast<size_t>(position)];
        // Taken before makeAfter runs, so that undo gets the frames as they were before any part
        // of the change.
        std::vector<TmyFrame> before = anim.frames;
        std::vector<TmyFrame> after = makeAfter(project);
        anim.frames = after;
        return new TFramesCommand(document_, position, std::move(before), std::move(after), text);
    });
    {
        // The current cell moves silently, since the views have not yet followed the new frames.
        // The blocker's scope ends before NotifyApplied, so the selection signals work again from
        // there on. A negative row or column becomes 0.
        const QSignalBlocker blocker(pgm->selectionModel());
        pgm->setCurrentCell(std::max(current, 0), std::max(pgm->currentColumn(), 0));
    }
    // The views follow as they do after an undo.
    document_.NotifyApplied(position);
    if (!selected.empty())
        pgm->SelectRows(selected, current);
    pgm->viewport()->update();
}

// Returns false when fewer than two frames are selected or the dragged row is not among them,
// which tells the caller that this was no move of a selection. A move that leaves the order as it
// was still returns true.
bool TFrameCommands::MoveSelectedFrames(int from, int to)
{
    const std::vector<int> rows = SelectedFrameRows();
    const auto dragged = std::find(rows.begin(), rows.end(), from);
    if (rows.size() < 2 || dragged == rows.end())
        return false;
    int first = 0;
    // The target is held to the last frame: with 5 frames, a drop on row 5, the one after them,
    // counts as row 4.
    std::vector<TmyFrame> after =
        MoveRows(Anim()->frames, rows, from, std::min(to, Anim()->Count() - 1), first);
    // Nothing moved, so no undo step is made.
    if (after == Anim()->frames)
        return true;
    // The moved frames now lie together from `first` on, and the dragged one keeps its place among
    // them: with rows 1, 3 and 4 selected, row 3 dragged and `first` at 5, rows 5 to 7 are
    // selected and row 6 is current.
    const std::vector<int> moved = Rows(first, rows.size());
    ChangeFrames(std::move(after), QStringLiteral("Move frames"), moved,
                 first + static_cast<int>(dragged - rows.begin()));
    return true;
}

void TFrameCommands::DeleteFramesClick()
{
    view_.CommitCellEdit();
    if (Anim() == nullptr)
        return;
    const std::vector<int> rows = SelectedFrameRows();
    // With no frame selected there is no undo step; the views are only told to show the position
    // again.
    if (rows.empty()) {
        document_.NotifyApplied(view_.CurrentPosition());
        return;
    }
    // The current cell goes to the row of the first deleted frame, so the frame that moved up into
    // its place is at hand.
    ChangeFrames(DeleteRows(Anim()->frames, rows),
                 rows.size() > 1 ? QStringLiteral("Delete frames") : QStringLiteral("Delete frame"), {},
                 rows.front());
}

void TFrameCommands::DuplicateFrameClick()
{
    view_.CommitCellEdit();
    const std::vector<int> rows = SelectedFrameRows();  // none without a position
    if (rows.empty())
        return;
    std::vector<TmyFrame> originals;
    for (const int row : rows)
        originals.push_back(Anim()->frames[static_cast<size_t>(row)]);
    // The copies go below the current row, not below the whole selection. With 4 frames and the
    // current row at 4, past the last frame, the limit makes it 4 and they are appended.
    const int at = std::min(view_.CurrentRow() + 1, Anim()->Count());
    const std::vector<int> inserted = Rows(at, originals.size());
    // The screens are copied inside the change, where the project may be written to.
    ChangeFrames(
        [&](TmyProject& project) { return InsertFrames(Anim()->frames, at, CopyFrames(project, originals)); },
        QStringLiteral("Duplicate frame"), inserted, at);
}

void TFrameCommands::CopyFramesClick()
{
    view_.CommitCellEdit();
    const std::vector<int> rows = SelectedFrameRows();  // none without a position
    if (rows.empty())
        return;
    TClipFrames clip;
    clip.width = document_.project().dispWidth;
    clip.height = document_.project().dispHeight;
    clip.project = document_.projectId();
    // Maps each screen to its index in the pool once, so the frames below need no search each. The
    // index is what "Paste as link" later uses to find the screen again.
    std::unordered_map<const TmyScreen*, int> poolIndex;
    for (size_t i = 0; i < document_.project().screens.size(); ++i)
        poolIndex.emplace(document_.project().screens[i].get(), static_cast<int>(i));
    for (const int row : rows) {
        const TmyFrame& frame = Anim()->frames[static_cast<size_t>(row)];
        const auto place = poolIndex.find(frame.screen);
        // Both the screen's content and its pool index go along: a plain paste needs the first, a
        // link the second. -1 marks a screen that is not in the pool.
        clip.frames.push_back({*frame.screen, frame.time, place != poolIndex.end() ? place->second : -1});
    }
    QGuiApplication::clipboard()->setMimeData(FramesMimeData(std::move(clip)));
}

void TFrameCommands::CutFramesClick()
{
    view_.CommitCellEdit();
    const std::vector<int> rows = SelectedFrameRows();  // none without a position
    if (rows.empty())
        return;
    // Copying must come first, while the frames are still in the list. Their screens stay in the
    // pool after the cut, so the clipboard's pool indexes still lead to them.
    CopyFramesClick();
    ChangeFrames(DeleteRows(Anim()->frames, rows), QStringLiteral("Cut frames"), {}, rows.front());
}

void TFrameCommands::PasteFramesClick()
{
    PasteFrames(false);
}

void TFrameCommands::PasteLinkClick()
{
    PasteFrames(true);
}

// Inserts the clipboard's frames at the current row as one undo step. A clipboard without frames
// is passed over silently, while unreadable frames or a sign of another size get a message; all
// checks come before the project is touched.
void TFrameCommands::PasteFrames(bool link)
{
    view_.CommitCellEdit();
    if (Anim() == nullptr)
        return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QString type = QString::fromLatin1(kFramesMimeType);
    if (data == nullptr || !data->hasFormat(type))
        return;
    // Frames copied in this editor are taken as they are; any others come
    // as text from another program, and are checked.
    TClipFramesResult read;
    const TClipFrames* own = OwnClipFrames(data);
    if (own == nullptr) {
        read = FramesFromJson(data->data(type));
        if (!read.clip) {
            view_.Prompts().ShowMessage(
                view_.Window(),
                QStringLiteral("The frames on the clipboard cannot be pasted: %1").arg(read.error));
            return;
        }
    }
    // This may refer into `read`, which is why that is declared outside the block that fills it.
    const TClipFrames& clip = own != nullptr ? *own : *read.clip;
    // Both sides must match exactly; a screen is never scaled or cropped to fit.
    if (clip.width != document_.project().dispWidth || clip.height != document_.project().dispHeight) {
        view_.Prompts().ShowMessage(
            view_.Window(),
            QStringLiteral("The frames on the clipboard are for a %1 sign; this project is for a %2 sign.")
                .arg(FormatText(clip.width, clip.height),
                     FormatText(document_.project().dispWidth, document_.project().dispHeight)));
        return;
    }
    if (clip.frames.empty())
        return;
    // Frames of this very project may show the screens they were copied
    // from; any other frames get screens of their own.
    const bool sameProject = link && clip.project == document_.projectId();
    // Pasting pushes the current row down, where duplicating inserts below it. No current row (-1)
    // counts as row 0, and a row past the last frame appends.
    const int at = std::min(std::max(view_.CurrentRow(), 0), Anim()->Count());
    const std::vector<int> inserted = Rows(at, clip.frames.size());
    // Without a link each frame gets its own copy, even when two of the copied frames shared a
    // screen.
    const auto pasted = [&](TmyProject& project) {
        std::vector<TmyFrame> frames;
        for (const TClipFrame& frame : clip.frames) {
            TmyScreen* screen = nullptr;
            // The index may come from clipboard text or be -1, so it is checked against the pool;
            // when it does not fit, the frame falls back to a copy of its screen.
            if (sameProject && frame.poolIndex >= 0 && frame.poolIndex < static_cast<int>(project.screens.size()))
                screen = project.screens[static_cast<size_t>(frame.poolIndex)].get();
            if (screen == nullptr)
                screen = CopyScreen(project, frame.screen);
            frames.push_back({screen, frame.time});
        }
        return InsertFrames(Anim()->frames, at, frames);
    };
    ChangeFrames(pasted,
                 sameProject ? QStringLiteral("Paste as link") : QStringLiteral("Paste frames"), inserted,
                 at);
}

void TFrameCommands::UnlinkFrameClick()
{
    view_.CommitCellEdit();
    const int row = view_.CurrentRow();
    if (Anim() == nullptr || row < 0 || row >= Anim()->Count())
        return;
    // The pool holds its screens by pointer, so this one stays where it is when the copy below is
    // added.
    const TmyScreen* screen = Anim()->frames[static_cast<size_t>(row)].screen;
    // A screen shown in just one place is already the frame's own; copying it would only add an
    // undo step and a spare screen.
    if (PlacesShowing(document_.project(), screen).size() < 2)
        return;
    ChangeFrames(
        [&](TmyProject& project) {
            std::vector<TmyFrame> after = Anim()->frames;
            // Only this row is pointed at the copy; the other frames go on showing the old screen.
            after[static_cast<size_t>(row)].screen = CopyScreen(project, *screen);
            return after;
        },
        QStringLiteral("Unlink frame"), {row}, row);
}

// Searches all positions but leaves out the asked frame itself. For a screen shown in position 2,
// row 0 and position 5, row 3, the hint on the first names "position 05, row 4". An unshared
// screen gives an empty text.
QString TFrameCommands::LinkHint(int row) const
{
    if (Anim() == nullptr || row < 0 || row >= Anim()->Count())
        return {};
    const int position = view_.CurrentPosition();
    QStringList others;
    for (const TFramePlace& place :
         PlacesShowing(document_.project(), Anim()->frames[static_cast<size_t>(row)].screen))
        if (place.position != position || place.row != row)
            others << PlaceText(place);
    if (others.isEmpty())
        return {};
    return QStringLiteral("Shared screen, also shown in %1").arg(others.join(QStringLiteral("; ")));
}

namespace {

// Two chain links in the top right corner of a rectangle.
void PaintLinkMark(QPainter& painter, const QRect& rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(255, 128, 0), 2));
    painter.setBrush(Qt::NoBrush);
    // QRect::right() is the last column inside, 17 for a width of 18, so the first link starts at
    // x 3 and the second at 8. Each is 7 wide, which makes them overlap like a chain.
    const QRect link(rect.right() - 14, rect.top() + 1, 7, 5);
    painter.drawRoundedRect(link, 2, 2);
    painter.drawRoundedRect(link.translated(5, 0), 2, 2);
    painter.restore();
}

// Counts frames, not positions, so a screen shown twice within one position counts 2 and is marked
// as linked.
int FramesShowing(const TmyProject& project, const TmyScreen& screen)
{
    int shown = 0;
    for (const TmyAnim& anim : project.positions)
        for (const TmyFrame& frame : anim.frames)
            shown += frame.screen == &screen ? 1 : 0;
    return shown;
}

}  // namespace

void TFrameCommands::DrawLinkMark(QPainter& painter, const QRect& rect, const TmyScreen& screen) const
{
    // Over the thumbnail's margin.
    if (FramesShowing(document_.project(), screen) >= 2)
        PaintLinkMark(painter, rect);
}

void TFrameCommands::AddLinkLegend(QBoxLayout& layout)
{
    lblLinkLegend = new QLabel(pgm->parentWidget());
    lblLinkLegend->setObjectName(QStringLiteral("lblLinkLegend"));
    lblLinkLegend->setTextFormat(Qt::RichText);
    // As large as the mark needs; PaintLinkMark places it from the right edge, so a narrower
    // pixmap would cut off the first link.
    QPixmap mark(18, 8);
    mark.fill(Qt::transparent);
    {
        // The painter must be finished before the pixmap is handed to the label, hence the block
        // around it.
        QPainter painter(&mark);
        PaintLinkMark(painter, QRect(0, 0, 18, 8));
    }
    lblLinkLegend->setPixmap(mark);
    const QString text = QStringLiteral("Linked: the frames with this mark show one screen, and a change to "
                                        "one shows in all. \u201cUnlink frame\u201d gives a frame its own.");
    auto* row = new QHBoxLayout;
    row->setContentsMargins(4, 2, 4, 2);
    auto* words = new QLabel(text, pgm->parentWidget());
    words->setObjectName(QStringLiteral("lblLinkLegendText"));
    words->setWordWrap(true);
    // The label shows only a picture, so a screen reader needs the words given to it separately.
    lblLinkLegend->setAccessibleName(text);
    words->setAccessibleName(text);
    row->addWidget(lblLinkLegend);
    row->addWidget(words, 1);
    layout.addLayout(row);
    // Set before the signals are connected and the first refresh runs, because the refresh uses
    // both labels.
    legendWords_ = words;
    // Links come and go with each undo step, a newly opened project and a change applied to the
    // views, so all three signals refresh the legend.
    connect(&document_.undoStack(), &QUndoStack::indexChanged, this, &TFrameCommands::RefreshLinkLegend);
    connect(&document_, &TProjectDocument::replaced, this, &TFrameCommands::RefreshLinkLegend);
    connect(&document_, &TProjectDocument::applied, this, &TFrameCommands::RefreshLinkLegend);
    RefreshLinkLegend();
}

// Shows the legend only if the current position has a linked frame. The count goes over the whole
// project, so a frame whose partner is in another position is enough.
void TFrameCommands::RefreshLinkLegend()
{
    if (lblLinkLegend == nullptr)
        return;
    bool linked = false;
    // Once a linked frame is found, the short circuit spares the remaining frames the count over
    // the whole project.
    if (const TmyAnim* anim = Anim())
        for (const TmyFrame& frame : anim->frames)
            linked = linked || FramesShowing(document_.project(), *frame.screen) >= 2;
    lblLinkLegend->setVisible(linked);
    legendWords_->setVisible(linked);
}

}  // namespace lumivane
