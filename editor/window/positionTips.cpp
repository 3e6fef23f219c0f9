/*
 * Shows a tooltip for the row under the pointer in the position list. An event filter on the
 * list's viewport catches the tooltip request, and the text is worked out from the document at
 * that moment, so no tip has to be updated when the project changes.
 */
#include "editor/window/positionTips.h"

#include <QHelpEvent>
#include <QListWidget>
#include <QToolTip>

#include "editor/document/projectDocument.h"
#include "editor/window/windowStatusBar.h"
#include "model/memoryUse.h"

namespace lumivane {

TPositionTips::TPositionTips(QListWidget& pozicia, const TProjectDocument& document)
    : QObject(&pozicia), pozicia_(pozicia), viewport_(pozicia.viewport()), document_(document)
{
    setObjectName(QStringLiteral("PositionTips"));
    viewport_->installEventFilter(this);
}

QString TPositionTips::TipOf(int position) const
{
    // Guards the array access below; a row outside the positions gives an empty tip.
    if (position < 0 || position >= kPositionCount)
        return {};
    const TmyProject& project = document_.project();
    return PositionTipText(project.positions[static_cast<size_t>(position)], position, MeasureMemory(project));
}

bool TPositionTips::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewport_ && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = pozicia_.indexAt(help->pos());
        // Between or below the rows the event goes on to the viewport unhandled.
        if (!index.isValid())
            return false;
        // The row's rectangle makes the tip vanish once the pointer leaves that row.
        QToolTip::showText(help->globalPos(), TipOf(index.row()), pozicia_.viewport(),
                           pozicia_.visualRect(index));
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace lumivane
