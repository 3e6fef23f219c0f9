#pragma once

#include <QImage>
#include <QPixmap>
#include <array>

class QPainter;
class QRectF;

namespace lumivane {

// Onion skin marks of a cell: the lamp is lit in the previous frame, in the
// next frame.
enum TOnionMark { kOnionPrevious = 1, kOnionNext = 2 };

// Draws one cell of the pixel grid: a square background, blue when selected
// and white otherwise, and the lamp inscribed in it, maroon when lit and
// white with a silver outline when dark. With onion marks the lamp shrinks
// inside a ring for each mark, teal for the previous frame outside an amber
// one for the next frame: colours no lamp has, dim beside a lit one.
void DrawLampCell(QPainter& painter, const QRectF& cell, bool selected, bool lit, int onion = 0);

// One unselected cell of cellSize pixels as DrawLampCell paints it, in an
// image, which needs no window system (the command line draws with it).
QImage LampCellImage(int cellSize, bool lit);

// The looks of a cell, drawn once for a cell size and then copied: drawing
// every antialiased circle of a large grid anew takes most of a frame,
// copying them a small part of it.
class TLampSprites {
public:
    const QPixmap& Sprite(int cellSize, qreal devicePixelRatio, bool selected, bool lit, int onion = 0);

private:
    int cellSize_ = 0;
    qreal devicePixelRatio_ = 0;
    // Indexed by onion marks * 4 + selected * 2 + lit; drawn when first asked for.
    std::array<QPixmap, 16> sprites_;
};

}  // namespace lumivane
