#include "formats/pictureScreen.h"

#include <QMimeData>
#include <QStringList>
#include <algorithm>

#include "model/myAnim.h"

namespace lumivane {

bool IsDarkPixel(QRgb colour)
{
    return qRed(colour) + qGreen(colour) + qBlue(colour) < 300;
}

QImage ClipboardPicture(const QMimeData* data)
{
    if (data == nullptr)
        return {};
    if (data->hasImage()) {
        QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull())
            return image;
    }
    // Data put on the clipboard by other programs need not come as the
    // toolkit's image.
    for (const QString& format : data->formats()) {
        if (!format.startsWith(QLatin1String("image/")))
            continue;
        QImage image = QImage::fromData(data->data(format));
        if (!image.isNull())
            return image;
    }
    return {};
}

void PastePicture(const QImage& picture, TmyScreen& screen)
{
    const int width = std::min(picture.width(), screen.Width());
    const int height = std::min(picture.height(), screen.Height());
    if (width <= 0 || height <= 0)
        return;
    // Only the part that lands on the screen is converted; non-premultiplied
    // so that a transparent pixel keeps its colour.
    const QImage part = picture.copy(0, 0, width, height).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(part.constScanLine(y));
        for (int x = 0; x < width; ++x)
            screen.SetPixel(x, y, IsDarkPixel(line[x]) ? 1 : 0);
    }
}

}  // namespace lumivane
