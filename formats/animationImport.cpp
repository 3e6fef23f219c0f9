#include "formats/animationImport.h"

#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <memory>

#include "formats/gifDelays.h"
#include "formats/pictureFiles.h"
#include "formats/pictureScreen.h"
#include "formats/pngTopLeft.h"
#include "model/memImage.h"

namespace lumivane {

namespace {

TmyScreen FrameScreen(const QImage& frame, TLampConverter& converter)
{
    // Non-premultiplied, so that a transparent pixel keeps its colour and
    // the conversion sees its alpha.
    const QImage pixels = frame.convertToFormat(QImage::Format_ARGB32);
    return converter.Convert({reinterpret_cast<const uint32_t*>(pixels.constBits()), pixels.width(),
                              pixels.height(), pixels.bytesPerLine() / 4});
}

// Why a picture larger than the sign cannot be read, when its format is
// only read whole.
QString TooLargeText(QSize size, const QByteArray& format, const QString& reason)
{
    return QStringLiteral(
               "the picture is %1 x %2 pixels, too large to read whole (%3), and a %4 "
               "picture cannot be read in part")
        .arg(size.width())
        .arg(size.height())
        .arg(reason, QString::fromLatin1(format.toUpper()));
}

// A still PNG larger than the sign, read in its top-left part.
TPictureFrames ReadPngPart(const QString& fileName, QSize size, QSize part, int defaultTime,
                           TLampConverter& converter)
{
    TPictureFrames result;
    QString why;
    const QImage frame = ReadPngTopLeft(fileName, part, why);
    if (frame.isNull()) {
        result.error = FileProblem(fileName, why);
        return result;
    }
    result.pictureSize = size;
    result.screens.push_back(FrameScreen(frame, converter));
    result.times.push_back(TicksFromDelay(0, defaultTime));
    result.frameCount = 1;
    result.framesInFile = PngFrameCount(fileName);
    return result;
}

}  // namespace

uint8_t TicksFromDelay(int milliseconds, int defaultTime)
{
    // No usable delay: the default is taken instead, and unlike a converted delay it may be 0.
    if (milliseconds <= 0)
        return static_cast<uint8_t>(std::clamp(defaultTime, 0, 255));
    // 100 ms is 6.1 ticks and gives 6. 5 ms rounds to 0 and is raised to 1, and 5000 ms would be
    // 305 ticks and is held at 255, the most a byte can store.
    const long long ticks = std::llround(milliseconds / (kTickSeconds * 1000.0));
    return static_cast<uint8_t>(std::clamp<long long>(ticks, 1, 255));
}

TPictureFrames ReadPictureFrames(const QString& fileName, int width, int height, int defaultTime,
                                 int maxFrames, const TFrameProgress& progress, TLampConversion conversion,
                                 TLampConverter* steady)
{
    TLampConverter own(width, height, conversion);
    TLampConverter& converter = steady != nullptr ? *steady : own;
    TPictureFrames result;
    if (const QString problem = InputFileProblem(fileName); !problem.isEmpty()) {
        result.error = FileProblem(fileName, problem);
        return result;
    }
    QImageReader reader(fileName);
    reader.setDecideFormatFromContent(true);
    const bool animated = reader.supportsAnimation();
    const QByteArray format = reader.format();
    // The toolkit draws what it has of a GIF cut short, and makes up delays
    // it does not find; giflib's walk through the file says which frame is
    // damaged and what each delay is.
    std::optional<TGifWalk> gif;
    if (format == "gif") {
        gif = WalkGif(fileName);
        if (gif->damagedFrame > 0) {
            result.error = FileProblem(
                fileName, QStringLiteral("frame %1 is damaged: %2").arg(gif->damagedFrame).arg(gif->damage));
            return result;
        }
    }
    // At 1:1 only the part of a picture that lands on the sign is used, and
    // only that part is read: a picture far larger than the sign would pass
    // the toolkit's allocation limit. The other placements use it whole.
    const QSize size = reader.size();
    const bool oneToOne = conversion.placement == TPlacement::OneToOne;
    const QRect used =
        QRect(QPoint(0, 0), size).intersected(QRect(-conversion.offsetX, -conversion.offsetY, width, height));
    const bool larger = oneToOne && size.isValid() && used != QRect(QPoint(0, 0), size);
    if (larger && !used.isEmpty()) {
        // The part's corner lands where the picture's pixel it starts with would.
        conversion.offsetX += used.left();
        conversion.offsetY += used.top();
        if (!reader.supportsOption(QImageIOHandler::ClipRect) && format == "png") {
            conversion.offsetX -= used.left();
            conversion.offsetY -= used.top();
            converter.SetConversion(conversion);
            return ReadPngPart(fileName, size, QSize(used.right() + 1, used.bottom() + 1), defaultTime,
                               converter);
        }
        reader.setClipRect(used);
    }
    converter.SetConversion(conversion);
    int read = 0;
    while (read == 0 || (animated && reader.canRead())) {
        QImage frame;
        if (!reader.read(&frame)) {
            QString why = reader.errorString();
            // 4 bytes a pixel: the toolkit's allocation limit is in megabytes.
            const bool beyondLimit = QImageReader::allocationLimit() > 0 &&
                                     qint64{size.width()} * size.height() * 4 >
                                         qint64{QImageReader::allocationLimit()} * 1024 * 1024;
            if (larger && beyondLimit && !reader.supportsOption(QImageIOHandler::ClipRect))
                why = TooLargeText(size, format, why);
            result.error = FileProblem(
                fileName, read == 0 ? why : QStringLiteral("frame %1: %2").arg(read + 1).arg(why));
            result.screens.clear();
            result.times.clear();
            return result;
        }
        if (read == 0)
            result.pictureSize = size.isValid() ? size : frame.size();
        ++read;
        if (read > maxFrames)
            break;
        result.screens.push_back(FrameScreen(frame, converter));
        int delay = animated ? reader.nextImageDelay() : 0;
        if (gif)
            delay = static_cast<size_t>(read) <= gif->delays.size()
                        ? gif->delays[static_cast<size_t>(read - 1)] * 10
                        : 0;
        result.times.push_back(TicksFromDelay(delay, defaultTime));
        if (progress && !progress(read, std::max(animated ? reader.imageCount() : 1, 0))) {
            result = TPictureFrames{};
            result.error = FileProblem(fileName, QStringLiteral("import stopped"));
            result.cancelled = true;
            return result;
        }
    }
    result.frameCount = std::max(read, animated ? reader.imageCount() : 1);
    if (format == "png")
        result.framesInFile = PngFrameCount(fileName);
    return result;
}

int FramesThatFit(const TmyProject& project, int position)
{
    if (position < 0 || position >= kPositionCount)
        return 0;
    const auto image = std::make_unique<TMemImage>();
    const int lastOffset = CompileImage(project, *image);
    if (lastOffset < 0)
        return 0;
    int room = kMemSize - (lastOffset + 1);
    if (project.positions[static_cast<size_t>(position)].frames.empty())
        room -= kAnimRecordBytes;
    const int packed = project.dispHeight * ((project.dispWidth + 7) / 8);
    const int byBytes = std::max(room, 0) / (kFrameEntryBytes + packed + kScreenRecordExtra);
    const int byScreens = kMaxScreens - CountUsedScreens(project);
    return std::max(std::min(byBytes, byScreens), 0);
}

}  // namespace lumivane
