#include "formats/lampSprites.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

namespace lumivane {

void DrawLampCell(QPainter& painter, const QRectF& cell, bool selected, bool lit, int onion)
{
    painter.fillRect(cell, selected ? QColor(0, 0, 255) : QColor(255, 255, 255));
    painter.setRenderHint(QPainter::Antialiasing, true);
    QRectF lamp = cell.adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal ring = std::max(1.0, cell.width() * 0.12);
    for (const auto& [mark, colour] :
         {std::pair{kOnionPrevious, QColor(0, 150, 150)}, std::pair{kOnionNext, QColor(230, 150, 20)}}) {
        if ((onion & mark) == 0)
            continue;
        painter.setPen(QPen(colour, ring));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(lamp.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
        lamp.adjust(ring, ring, -ring, -ring);
    }
    painter.setPen(lit ? QColor(128, 0, 0) : QColor(192, 192, 192));
    painter.setBrush(lit ? QColor(128, 0, 0) : QColor(255, 255, 255));
    painter.drawEllipse(lamp);
}

QImage LampCellImage(int cellSize, bool lit)
{
    QImage cell(cellSize, cellSize, QImage::Format_RGB32);
    QPainter painter(&cell);
    DrawLampCell(painter, QRectF(0, 0, cellSize, cellSize), false, lit);
    return cell;
}

const QPixmap& TLampSprites::Sprite(int cellSize, qreal devicePixelRatio, bool selected, bool lit, int onion)
{
    if (cellSize != cellSize_ || devicePixelRatio != devicePixelRatio_) {
        cellSize_ = cellSize;
        devicePixelRatio_ = devicePixelRatio;
        sprites_.fill(QPixmap());
    }
    const int look = (onion & (kOnionPrevious | kOnionNext)) * 4 + (selected ? 2 : 0) + (lit ? 1 : 0);
    QPixmap& sprite = sprites_[static_cast<size_t>(look)];
    if (sprite.isNull()) {
        const int side = static_cast<int>(std::ceil(cellSize * devicePixelRatio));
        sprite = QPixmap(side, side);
        sprite.setDevicePixelRatio(devicePixelRatio);
        QPainter painter(&sprite);
        DrawLampCell(painter, QRectF(0, 0, cellSize, cellSize), selected, lit, onion);
    }
    return sprite;
}

}  // namespace lumivane
