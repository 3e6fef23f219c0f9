/*
 * Paints a screen lamp by lamp as small filled squares, either into a caller's painter or into a
 * new image.
 */
#include "editor/widgets/thumbnail.h"

#include <QPainter>

#include "model/myAnim.h"

namespace lumivane {

namespace {

constexpr int kCell = 2;
constexpr int kMargin = 5;

}  // namespace

void DrawThumbnail(QPainter& painter, const QRect& rect, const TmyScreen& screen)
{
    // A text screen gets no fill here, so its margin shows whatever the caller painted before.
    if (!screen.isText)
        painter.fillRect(rect, QColor(0, 0, 255));
    const int left = rect.left() + kMargin;
    const int top = rect.top() + kMargin;
    for (int y = 0; y < screen.Height(); ++y)
        for (int x = 0; x < screen.Width(); ++x)
            painter.fillRect(left + kCell * x, top + kCell * y, kCell, kCell,
                             screen.GetPixel(x, y) ? QColor(0, 0, 0) : QColor(192, 192, 192));
}

QImage ScreenThumbnail(const TmyScreen& screen)
{
    // A margin on both sides: 72 x 10 lamps give 154 x 30 pixels.
    QImage image(screen.Width() * kCell + 2 * kMargin, screen.Height() * kCell + 2 * kMargin, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawThumbnail(painter, image.rect(), screen);
    return image;
}

}  // namespace lumivane
