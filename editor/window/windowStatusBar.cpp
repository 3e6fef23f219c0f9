/*
 * Keeps the fields of the main window's status bar in step with the project, the current position
 * and the grid. Document and undo signals lead to Refresh(), which works out the texts again and
 * then calls Fit() to hide fields that lack room. Pointer movement arrives through an event filter
 * on the grid and touches just the lamp field, which falls back to the grid's current cell when
 * the pointer is away. The texts come from free functions without state, which the tips of the
 * position list use as well.
 */
#include "editor/window/windowStatusBar.h"

#include <QEvent>
#include <QHoverEvent>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QStatusBar>
#include <QUndoStack>

#include "editor/canvas/pixelGrid.h"
#include "editor/document/projectDocument.h"
#include "editor/widgets/liveLabel.h"
#include "editor/widgets/statusLine.h"
#include "editor/widgets/timeText.h"
#include "model/memoryUse.h"

namespace lumivane {

namespace {

// Pads to two digits: 3 gives "Position 03".
QString PositionName(int position)
{
    return QStringLiteral("Position %1").arg(position, 2, 10, QLatin1Char('0'));
}

// Sets a label only when its text differs, since Refresh() and the pointer's moves often arrive
// with nothing new to show.
void Show(TLiveLabel* label, const QString& text)
{
    if (label->text() != text)
        label->SetText(text);
}

TLiveLabel* MakeField(QStatusBar* bar, const char* name, const QString& purpose, const QString& tip)
{
    auto* label = new TLiveLabel(QString::fromLatin1(name), purpose, bar);
    label->setToolTip(tip);
    label->setContentsMargins(12, 0, 4, 0);
    // Permanent widgets sit at the right end of the bar, in the order they are added.
    bar->addPermanentWidget(label);
    return label;
}

}  // namespace

QString CellStatusText(QPoint cell)
{
    // One negative coordinate is enough to mean no cell. Cell 0, 0 is a real one and gives "Lamp
    // 0, 0".
    if (cell.x() < 0 || cell.y() < 0)
        return {};
    return QStringLiteral("Lamp %1, %2").arg(cell.x()).arg(cell.y());
}

QString ZoomStatusText(int cellSize)
{
    return QStringLiteral("%1 px a lamp").arg(cellSize);
}

QString MemoryStatusText(int64_t bytes)
{
    const QLocale locale;
    QString text = QStringLiteral("%1 of %2 bytes").arg(locale.toString(static_cast<qlonglong>(bytes)),
                                                         locale.toString(kMemSize));
    // A project that fills the memory exactly still fits: 32,768 bytes pass, 32,769 are too much.
    if (bytes > kMemSize)
        text += QStringLiteral(": too much");
    return text;
}

QString PositionStatusText(const TmyAnim& anim, int position)
{
    const int count = anim.Count();
    if (count == 0)
        return QStringLiteral("%1: no frames").arg(PositionName(position));
    int ticks = 0;
    // Index of the first frame with 0 ticks, or -1 for none. Times of 5, 0, 3, 0 give 1.
    int holds = -1;
    for (int i = 0; i < count; ++i) {
        const int time = anim.frames[static_cast<size_t>(i)].time;
        // The sign stays on a frame of 0 ticks for good.
        if (time == 0 && holds < 0)
            holds = i;
        ticks += time;
    }
    const QString frames = count == 1 ? QStringLiteral("1 frame") : QStringLiteral("%1 frames").arg(count);
    // A holding frame ends the loop for good, so no loop time is given. The frame number counts
    // from 0.
    if (holds >= 0)
        return QStringLiteral("%1: %2, holds at frame %3").arg(PositionName(position), frames).arg(holds);
    return QStringLiteral("%1: %2, %3 s a loop").arg(PositionName(position), frames, TimeText(ticks));
}

// The position indexes the array unchecked, so the caller must keep it in range, as
// TPositionTips::TipOf() does.
QString PositionTipText(const TmyAnim& anim, int position, const TMemoryUse& use)
{
    const TPositionMemory& memory = use.positions[static_cast<size_t>(position)];
    const int bytes = memory.tableBytes + memory.ownScreenBytes;
    const QLocale locale;
    // The 100.0 makes the division a floating-point one: 1,234 bytes of 32,768 are 3.77, shown as
    // 3.8 %.
    return QStringLiteral("%1, %2 bytes, %3 % of the memory")
        .arg(PositionStatusText(anim, position), locale.toString(bytes),
             locale.toString(bytes * 100.0 / kMemSize, 'f', 1));
}

TWindowStatusBar::TWindowStatusBar(QMainWindow& window, TProjectDocument& document, TPixelGrid& grid,
                                   std::function<int()> currentPosition)
    : QObject(&window), window_(window), document_(document), grid_(grid),
      currentPosition_(std::move(currentPosition))
{
    setObjectName(QStringLiteral("WindowStatusBar"));
    QStatusBar* bar = bar_ = window.statusBar();
    bar->setObjectName(QStringLiteral("StatusLine"));
    bar->setSizeGripEnabled(false);
    // The stretch of 1 gives the notice the width that the permanent fields leave over.
    bar->addWidget(new TLiveLabel(QStringLiteral("StatusNotice"), QStringLiteral("Last result"), bar), 1);
    lblCell = MakeField(bar, "lblCell", QStringLiteral("Lamp"),
                        QStringLiteral("The lamp under the pointer, or the grid's current one: column, row"));
    lblZoom = MakeField(bar, "lblZoom", QStringLiteral("Zoom"), QStringLiteral("Screen pixels a lamp is drawn with"));
    lblPosition = MakeField(bar, "lblPosition", QStringLiteral("Position"),
                            QStringLiteral("The position's frames and how long it plays before it starts again"));
    lblMemory = MakeField(bar, "lblMemory", QStringLiteral("Memory used"),
                          QStringLiteral("The bytes the project takes of the sign's memory"));

    bar->installEventFilter(this);
    // Without this attribute the grid gets no hover events, and the lamp field would not follow
    // the pointer.
    grid_.setAttribute(Qt::WA_Hover);
    grid_.installEventFilter(this);
    connect(&grid_, &TPixelGrid::currentCellChanged, this, &TWindowStatusBar::ShowCell);
    connect(&document_, &TProjectDocument::replaced, this, &TWindowStatusBar::Refresh);
    connect(&document_, &TProjectDocument::applied, this, &TWindowStatusBar::Refresh);
    // Covers undo and redo as well as new commands, since each of them moves the stack's index.
    connect(&document_.undoStack(), &QUndoStack::indexChanged, this,
            &TWindowStatusBar::Refresh);
    // Calls currentPosition already, so the callback must work by the time this object is made.
    Refresh();
}

void TWindowStatusBar::ShowNotice(const QString& text)
{
    ShowStatusNotice(window_, text);
}

void TWindowStatusBar::Refresh()
{
    const TmyProject& project = document_.project();
    const int position = currentPosition_();
    // A position out of range, such as -1 for no selection, empties the field instead of reading
    // past the array.
    Show(lblPosition, position >= 0 && position < kPositionCount
                          ? PositionStatusText(project.positions[static_cast<size_t>(position)], position)
                          : QString());
    Show(lblMemory, MemoryStatusText(MeasureMemory(project).bytes));
    Show(lblZoom, ZoomStatusText(grid_.CellSize()));
    ShowCell();
    // Comes last because the new texts change how much width the fields need.
    Fit();
}

// Hides the lamp first and then the zoom, but only as far as needed. If the four fields need 532
// pixels, 68 of them for the lamp, a bar of 500 loses the lamp alone, as 464 then fit.
void TWindowStatusBar::Fit()
{
    const auto needed = [this] {
        int width = 0;
        // isHidden() tells what was hidden on purpose, so the sum is also right before the window
        // is first shown. Each field counts 8 pixels more for the spacing.
        for (const TLiveLabel* field : {lblCell, lblZoom, lblPosition, lblMemory})
            if (!field->isHidden())
                width += field->sizeHint().width() + 8;
        return width;
    };
    // Both are brought back before measuring, so they return once the bar is wide enough again.
    lblCell->setHidden(false);
    lblZoom->setHidden(false);
    for (TLiveLabel* field : {lblCell, lblZoom})
        if (needed() > bar_->width())
            field->setHidden(true);
}

void TWindowStatusBar::ShowCell()
{
    if (!grid_.isEnabled()) {
        Show(lblCell, {});
        return;
    }
    // The pointer's cell wins while there is one; a negative column means the pointer is on no
    // cell, and the grid's current cell is shown.
    Show(lblCell, CellStatusText(pointer_.x() >= 0 ? pointer_ : grid_.CurrentCell()));
}

// Only watches: the result comes from the base class, so the bar and the grid still receive their
// events.
bool TWindowStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == bar_ && event->type() == QEvent::Resize)
        Fit();
    if (watched == &grid_) {
        switch (event->type()) {
            case QEvent::HoverEnter:
            case QEvent::HoverMove:
                pointer_ = grid_.CellAt(static_cast<QHoverEvent*>(event)->position().toPoint());
                ShowCell();
                break;
            case QEvent::HoverLeave:
                // Forgets the last cell, so the field goes back to the grid's current one.
                pointer_ = {-1, -1};
                ShowCell();
                break;
            case QEvent::Resize:
                // The cell size is read again because a resize of the grid may go with a change of
                // zoom.
                Show(lblZoom, ZoomStatusText(grid_.CellSize()));
                break;
            case QEvent::EnabledChange:
                ShowCell();
                break;
            default:
                break;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace lumivane
