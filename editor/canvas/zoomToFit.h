#pragma once

#include <QObject>
#include <QSize>

class QAction;
namespace lumivane {
class TActionRegistry;
}
class QScrollArea;
class QToolButton;

namespace lumivane {

class TPixelGrid;

// The largest cell size from `smallest` to `largest` at which a grid of
// `columns` x `rows` cells fits `area`; `smallest` when none does.
int FitCellSize(QSize area, int columns, int rows, int smallest, int largest);

// "Zoom to fit" (Ctrl+0), in the menus of the zoom buttons: the grid at the
// largest cell size at which all of it shows in its scroll area.
class TZoomToFit : public QObject {
    Q_OBJECT

public:
    TZoomToFit(QScrollArea& area, TPixelGrid& grid, TActionRegistry& actions, int smallest, int largest);

    // Adds the command to the window's shortcuts and to the buttons' menus.
    void AddTo(QWidget* window, std::initializer_list<QToolButton*> buttons);
    void ZoomToFitClick();

    QAction* actZoomFit = nullptr;

private:
    QScrollArea& area_;
    TPixelGrid& grid_;
    int smallest_;
    int largest_;
};

}  // namespace lumivane
