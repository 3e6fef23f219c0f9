// The readers of import: the bytes as a picture through the toolkit's
// readers, then as a video through FFmpeg's libraries, each picture made
// into lamps as an import does.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <cstddef>
#include <cstdint>

#include "formats/videoFrames.h"
#include "model/pictureLamps.h"

namespace {

using namespace lumivane;

constexpr int kMaxPictures = 8;

// Placement comes from the remainder and dither from the quotient of the same seed, and each
// modulo keeps its cast within the enumeration's count.
TLampConversion Conversion(unsigned char seed)
{
    TLampConversion c;
    c.placement = static_cast<TPlacement>(seed % kPlacementCount);
    c.dither = static_cast<TDither>((seed / kPlacementCount) % kDitherCount);
    c.invert = (seed & 0x80) != 0;
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The seed is the last byte, which an empty input does not have.
    if (size == 0)
        return 0;
    const TLampConversion conversion = Conversion(data[size - 1]);
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // In megabytes: a few bytes that declare a huge picture are refused instead of taking the
    // memory.
    QImageReader::setAllocationLimit(64);
    QBuffer picture(&bytes);
    QImageReader reader(&picture);
    for (int n = 0; n < kMaxPictures && reader.canRead(); ++n) {
        QImage frame;
        if (!reader.read(&frame))
            break;
        // Four bytes a pixel, so that the rows can be read as uint32_t and bytesPerLine() / 4 is
        // the stride in pixels.
        const QImage pixels = frame.convertToFormat(QImage::Format_ARGB32);
        ConvertPicture({reinterpret_cast<const uint32_t*>(pixels.constBits()), pixels.width(),
                        pixels.height(), pixels.bytesPerLine() / 4},
                       72, 10, conversion);
    }

    QBuffer video(&bytes);
    TLampConverter converter(48, 16, conversion);
    int samples = 0;
    // One converter takes all the samples in turn; the callback returns false at the eighth.
    ReadVideoSamples(video, QStringLiteral("input"), 0, 10, 0.1, [&](const TPixels& pixels, double) {
        converter.Convert(pixels);
        return ++samples < kMaxPictures;
    });
    return 0;
}
