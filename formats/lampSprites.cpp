#include "formats/lampSprites.h"

#include <QPainter>
#include <cmath>

namespace lumivane {

void DrawLampCell(QPainter& painter, const QRectF& cell, bool selected, bool lit)
{
    painter.fillRect(cell, selected ? QColor(0, 0, 255) : QColor(255, 255, 255));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(lit ? QColor(128, 0, 0) : QColor(192, 192, 192));
    painter.setBrush(lit ? QColor(128, 0, 0) : QColor(255, 255, 255));
    painter.drawEllipse(cell.adjusted(0.5, 0.5, -0.5, -0.5));
}

QImage LampCellImage(int cellSize, bool lit)
{
    QImage cell(cellSize, cellSize, QImage::Format_RGB32);
    QPainter painter(&cell);
    DrawLampCell(painter, QRectF(0, 0, cellSize, cellSize), false, lit);
    return cell;
}

const QPixmap& TLampSprites::Sprite(int cellSize, qreal devicePixelRatio, bool selected, bool lit)
{
    if (cellSize != cellSize_ || devicePixelRatio != devicePixelRatio_) {
        cellSize_ = cellSize;
        devicePixelRatio_ = devicePixelRatio;
        const int side = static_cast<int>(std::ceil(cellSize * devicePixelRatio));
        for (int look = 0; look < 4; ++look) {
            QPixmap& sprite = sprites_[static_cast<size_t>(look)];
            sprite = QPixmap(side, side);
            sprite.setDevicePixelRatio(devicePixelRatio);
            QPainter painter(&sprite);
            DrawLampCell(painter, QRectF(0, 0, cellSize, cellSize), (look & 2) != 0, (look & 1) != 0);
        }
    }
    return sprites_[static_cast<size_t>((selected ? 2 : 0) + (lit ? 1 : 0))];
}

}  // namespace lumivane
