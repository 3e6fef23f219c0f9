#pragma once

#include <QImage>

class QMimeData;

namespace lumivane {

class TmyScreen;

// Whether a picture pixel lights its lamp: it does when the mean of red,
// green and blue is below 100, that is when they add up to 299 or less, so
// dark picture areas become lit lamps. Alpha is ignored.
bool IsDarkPixel(QRgb colour);

// The picture in clipboard data: the toolkit's own image, or else the first
// image/... format that decodes (PNG, BMP, JPEG and the rest). A null image
// when the data hold no picture.
QImage ClipboardPicture(const QMimeData* data);

// Every picture pixel that falls on the screen, the top-left ones on each
// other at 1:1, lit or dark by IsDarkPixel; screen pixels right of or below
// the picture keep their values.
void PastePicture(const QImage& picture, TmyScreen& screen);

}  // namespace lumivane
