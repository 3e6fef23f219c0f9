#pragma once

#include <QObject>
#include <QSet>
#include <vector>

class QMainWindow;
class QToolBar;
class QWidget;

namespace lumivane {

// Lays a main window's tool bars out in rows, in their order, as many to a
// row as the window's width takes, so that no button is squeezed and no
// caption is cut. Where a bar would not fit the window with the captions of
// its buttons beyond the design (all but `designed`), those buttons show
// their icons alone; their names stay in their tips and for screen readers.
// What still does not fit goes into the tool bar's overflow menu.
class TToolBarRows : public QObject {
    Q_OBJECT

public:
    TToolBarRows(QMainWindow& window, std::vector<QToolBar*> bars, QSet<QWidget*> designed);

    // Arranges the bars for the window's width now; the window calls it
    // whenever its width changes.
    void Arrange();

    int Rows() const { return rows_; }
    bool Compact() const { return compact_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Layout {
        int rows = 0;
        int overflow = 0;   // pixels wider than a row, over all rows
        std::vector<bool> breaks;
    };
    Layout LayOut(const std::vector<int>& widths, int available) const;
    void SetCompact(bool compact);
    void Measure();

    QMainWindow& window_;
    std::vector<QToolBar*> bars_;
    QSet<QWidget*> designed_;
    std::vector<int> captioned_;
    std::vector<int> compactWidths_;
    bool measured_ = false;
    bool compact_ = false;
    int rows_ = 1;
    int width_ = -1;
};

}  // namespace lumivane
