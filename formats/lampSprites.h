#pragma once

#include <QImage>
#include <QPixmap>
#include <array>

class QPainter;
class QRectF;

namespace lumivane {

// Draws one cell of the pixel grid: a square background, blue when selected
// and white otherwise, and the lamp inscribed in it, maroon when lit and
// white with a silver outline when dark.
void DrawLampCell(QPainter& painter, const QRectF& cell, bool selected, bool lit);

// One unselected cell of cellSize pixels as DrawLampCell paints it, in an
// image, which needs no window system (the command line draws with it).
QImage LampCellImage(int cellSize, bool lit);

// The four looks of a cell, drawn once for a cell size and then copied:
// drawing every antialiased circle of a large grid anew takes most of a
// frame, copying them a small part of it.
class TLampSprites {
public:
    const QPixmap& Sprite(int cellSize, qreal devicePixelRatio, bool selected, bool lit);

private:
    int cellSize_ = 0;
    qreal devicePixelRatio_ = 0;
    std::array<QPixmap, 4> sprites_;
};

}  // namespace lumivane
