/*
 * Works out the largest cell size at which a grid fits its scroll area and offers that as an
 * action. AddTo puts the action into a window and into the drop-down menus of its buttons;
 * triggering it measures the area and resizes the grid's cells.
 */
#include "editor/canvas/zoomToFit.h"

#include <QAction>
#include <QMenu>
#include <QScrollArea>
#include <QToolButton>
#include <algorithm>

#include "editor/canvas/pixelGrid.h"
#include "editor/widgets/actionRegistry.h"

namespace lumivane {

int FitCellSize(QSize area, int columns, int rows, int smallest, int largest)
{
    // Also keeps the division below from dividing by zero.
    if (columns <= 0 || rows <= 0)
        return largest;
    // Rounds down, so the grid never overlaps the edge: 90 x 7 cells in 800 x 300 give min(8, 42)
    // = 8.
    const int fit = std::min(area.width() / columns, area.height() / rows);
    return std::clamp(fit, smallest, largest);
}

TZoomToFit::TZoomToFit(QScrollArea& area, TPixelGrid& grid, TActionRegistry& actions, int smallest, int largest)
    : QObject(&area), area_(area), grid_(grid), smallest_(smallest), largest_(largest)
{
    actZoomFit = actions.Add(&area, {"actZoomFit", QStringLiteral("Zoom to fit"), nullptr,
                                     QStringLiteral("Zoom to fit: the whole grid at the largest size that shows"),
                                     QKeySequence(Qt::CTRL | Qt::Key_0)});
    connect(actZoomFit, &QAction::triggered, this, &TZoomToFit::ZoomToFitClick);
}

void TZoomToFit::AddTo(QWidget* window, std::initializer_list<QToolButton*> buttons)
{
    window->addAction(actZoomFit);
    for (QToolButton* button : buttons) {
        auto* menu = new QMenu(button);
        menu->addAction(actZoomFit);
        button->setMenu(menu);
        // The button keeps its own click; the arrow beside it opens the menu.
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

void TZoomToFit::ZoomToFitClick()
{
    // The area without scroll bars: at the size that fits, none is needed.
    const QSize visible = area_.maximumViewportSize();
    grid_.SetCellSize(FitCellSize(visible, grid_.ColCount(), grid_.RowCount(), smallest_, largest_));
}

}  // namespace lumivane
