#pragma once

#include <QObject>

class QLabel;
class QScrollArea;
class QWidget;

namespace lumivane {

class TPixelGrid;

// While the grid has no frame to show (its position has none, or the empty
// row is chosen), its area says how to make one.
class TEmptyGridHint : public QObject {
    Q_OBJECT

public:
    TEmptyGridHint(QScrollArea& area, TPixelGrid& grid);

    QLabel* lblHint = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place();

    // Known by its address: while the area goes, its viewport still gets
    // events, and the area is no longer there to ask for it.
    QWidget* const viewport_;
    TPixelGrid& grid_;
};

}  // namespace lumivane
