#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace lumivane {

// The top-left `part` of a PNG picture (its first image), read row by row
// with libpng so that a picture far larger than the sign never needs memory
// for more than a few rows: the toolkit's own reader cannot read a part and
// refuses pictures beyond its allocation limit. A null image with the reason
// in error when the file cannot be read that far.
QImage ReadPngTopLeft(const QString& fileName, QSize part, QString& error);

// The frames an animated PNG declares (its acTL chunk), which the toolkit
// does not read: it shows such a file as its first frame. 1 for a still
// PNG, and for a file whose chunks cannot be walked.
int PngFrameCount(const QString& fileName);

}  // namespace lumivane
