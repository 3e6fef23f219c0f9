#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>

#include "editor/widgets/liveLabel.h"
#include "model/myAnim.h"

class QMainWindow;
class QStatusBar;

namespace lumivane {

class TLiveLabel;
class TPixelGrid;
class TProjectDocument;
struct TMemoryUse;

// The texts of the status bar's fields.
// "Lamp 12, 3": the cell under the pointer, or the grid's current one;
// empty for none.
QString CellStatusText(QPoint cell);
// "9 px a lamp".
QString ZoomStatusText(int cellSize);
// "578 of 32,768 bytes", "34,500 of 32,768 bytes: too much".
QString MemoryStatusText(int64_t bytes);
// "Position 03: 12 frames, 7.86 s a loop", "… holds at frame 4" when a
// frame of 0 ticks stays for good, "Position 03: no frames".
QString PositionStatusText(const TmyAnim& anim, int position);
// The same, with what the position costs of the memory, for its tip in the
// position list: "… 1,234 bytes, 3.8 % of the memory".
QString PositionTipText(const TmyAnim& anim, int position, const TMemoryUse& use);

// The main window's status bar ("StatusLine"): the last command's result on
// the left ("StatusNotice", announced to screen readers), then the lamp
// under the pointer (or the keyboard's), the zoom, the current position's
// frames and loop time, and the memory used. Every field's accessible name
// is what it shows.
class TWindowStatusBar : public QObject {
    Q_OBJECT

public:
    TWindowStatusBar(QMainWindow& window, TProjectDocument& document, TPixelGrid& grid,
                     std::function<int()> currentPosition);

    // The last command's result.
    void ShowNotice(const QString& text);
    // The project or the position shown changed.
    void Refresh();

    TLiveLabel* lblCell = nullptr;
    TLiveLabel* lblZoom = nullptr;
    TLiveLabel* lblPosition = nullptr;
    TLiveLabel* lblMemory = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowCell();
    // Where the bar is narrower than its fields, the lamp and the zoom give
    // way first: the position and the memory are never cut.
    void Fit();

    QMainWindow& window_;
    QStatusBar* bar_ = nullptr;
    TProjectDocument& document_;
    TPixelGrid& grid_;
    std::function<int()> currentPosition_;
    QPoint pointer_{-1, -1};
};

}  // namespace lumivane
