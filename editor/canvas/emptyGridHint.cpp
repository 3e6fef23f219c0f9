/*
 * Lays a label of instructions over a pixel grid while that grid is disabled, and hides it once
 * the grid is enabled. Event filters on the grid and on the scroll area's viewport run Place()
 * whenever the enabled state or the geometry changes. Place() sets both visibility and position
 * from the grid's current state, so the class keeps no flag of its own.
 */
#include "editor/canvas/emptyGridHint.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <algorithm>

#include "editor/canvas/pixelGrid.h"

namespace lumivane {

TEmptyGridHint::TEmptyGridHint(QScrollArea& area, TPixelGrid& grid)
    : QObject(&area), viewport_(area.viewport()), grid_(grid)
{
    lblHint = new QLabel(QStringLiteral("No frame to show here yet. To make one, click the empty row of the frame "
                                        "list below, type a word and press Enter."),
                         viewport_);
    lblHint->setObjectName(QStringLiteral("lblEmptyGrid"));
    lblHint->setAccessibleName(lblHint->text());
    lblHint->setWordWrap(true);
    lblHint->setAlignment(Qt::AlignCenter);
    lblHint->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Readable over the lamps.
    lblHint->setStyleSheet(QStringLiteral("QLabel { background: rgba(255, 255, 255, 225); color: #202020; "
                                          "border: 1px solid #a0a0a0; border-radius: 4px; padding: 4px; }"));
    grid_.installEventFilter(this);
    viewport_->installEventFilter(this);
    // The filters report later changes only, so the state the grid starts in is handled here.
    Place();
}

bool TEmptyGridHint::eventFilter(QObject* watched, QEvent* event)
{
    // Scrolling reaches the grid as a Move within the viewport.
    if ((watched == &grid_ && (event->type() == QEvent::EnabledChange || event->type() == QEvent::Resize ||
                               event->type() == QEvent::Move)) ||
        (watched == viewport_ && event->type() == QEvent::Resize))
        Place();
    return QObject::eventFilter(watched, event);
}

void TEmptyGridHint::Place()
{
    lblHint->setVisible(!grid_.isEnabled());
    if (grid_.isEnabled())
        return;
    // Over the grey lamps, as wide as they are (and never wider than the
    // area shows), in the middle of the rows.
    const QRect view = viewport_->rect();
    const QRect lamps = grid_.geometry().intersected(view);
    // Lamps 400 px wide in a 500 px view give 384, 8 px free on each side; 200 is the floor.
    const int width = std::max(200, std::min(view.width(), lamps.width()) - 16);
    const int height = lblHint->heightForWidth(width);
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    const int top = std::clamp(lamps.center().y() - height / 2, 0, std::max(0, view.height() - height));
    lblHint->setGeometry(std::max(0, lamps.left() + (lamps.width() - width) / 2), top, width, height);
    lblHint->raise();
}

}  // namespace lumivane
