#pragma once

#include <QObject>

class QLabel;
class QScrollArea;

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

    QScrollArea& area_;
    TPixelGrid& grid_;
};

}  // namespace lumivane
