#include "formats/animationImport.h"

#include <QImageReader>
#include <QPainter>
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

// Bytes of an animation record besides its frames: 9, reserved, position, 0.
constexpr int kAnimRecordBytes = 4;
constexpr int kFrameEntryBytes = 3;
// A screen record without text: length, packed bitmap, kind, final 0.
constexpr int kScreenRecordExtra = 3;

TmyScreen FrameScreen(const QImage& frame, int width, int height)
{
    TmyScreen screen(width, height);
    const QSize part = frame.size().boundedTo(QSize(width, height));
    if (part.isEmpty())
        return screen;
    // Transparent parts count as light: the frame is seen on white.
    QImage seen(part, QImage::Format_RGB32);
    seen.fill(Qt::white);
    QPainter painter(&seen);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(QPoint(0, 0), frame, QRect(QPoint(0, 0), part));
    painter.end();
    PastePicture(seen, screen);
    return screen;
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
TPictureFrames ReadPngPart(const QString& fileName, QSize size, QSize part, int defaultTime)
{
    TPictureFrames result;
    QString why;
    const QImage frame = ReadPngTopLeft(fileName, part, why);
    if (frame.isNull()) {
        result.error = FileProblem(fileName, why);
        return result;
    }
    result.pictureSize = size;
    result.screens.push_back(FrameScreen(frame, part.width(), part.height()));
    result.times.push_back(TicksFromDelay(0, defaultTime));
    result.frameCount = 1;
    result.framesInFile = PngFrameCount(fileName);
    return result;
}

}  // namespace

uint8_t TicksFromDelay(int milliseconds, int defaultTime)
{
    if (milliseconds <= 0)
        return static_cast<uint8_t>(std::clamp(defaultTime, 0, 255));
    const long long ticks = std::llround(milliseconds / (kTickSeconds * 1000.0));
    return static_cast<uint8_t>(std::clamp<long long>(ticks, 1, 255));
}

TPictureFrames ReadPictureFrames(const QString& fileName, int width, int height, int defaultTime,
                                 int maxFrames, const TFrameProgress& progress)
{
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
    // Only the sign-sized top-left part of a picture is ever used, and only
    // that part is read: a picture far larger than the sign would pass the
    // toolkit's allocation limit.
    const QSize size = reader.size();
    const QSize part(width, height);
    const bool larger = size.isValid() && (size.width() > width || size.height() > height);
    if (larger && !reader.supportsOption(QImageIOHandler::ClipRect) && format == "png")
        return ReadPngPart(fileName, size, part, defaultTime);
    if (larger)
        reader.setClipRect(QRect(QPoint(0, 0), size.boundedTo(part)));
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
        result.screens.push_back(FrameScreen(frame, width, height));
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

TImportResult ImportAnimation(TmyProject& project, int position, const QString& fileName, int defaultTime,
                              const TFrameProgress& progress)
{
    TImportResult result;
    if (position < 0 || position >= kPositionCount) {
        result.error = FileProblem(fileName, QStringLiteral("there is no position %1").arg(position));
        return result;
    }
    const int room = FramesThatFit(project, position);
    return AddPictureFrames(
        project, position, fileName,
        ReadPictureFrames(fileName, project.dispWidth, project.dispHeight, defaultTime, room, progress),
        room);
}

TImportResult AddPictureFrames(TmyProject& project, int position, const QString& fileName,
                               TPictureFrames frames, int room)
{
    TImportResult result;
    if (position < 0 || position >= kPositionCount) {
        result.error = FileProblem(fileName, QStringLiteral("there is no position %1").arg(position));
        return result;
    }
    if (!frames.error.empty()) {
        result.error = frames.error;
        result.cancelled = frames.cancelled;
        return result;
    }
    if (frames.frameCount > room) {
        result.error =
            FileProblem(fileName, QStringLiteral("the picture has %1 frames, but the sign's memory has room "
                                                 "for %2 more (%3 bytes, %4 screens at most)")
                                      .arg(frames.frameCount)
                                      .arg(room)
                                      .arg(kMemSize)
                                      .arg(kMaxScreens));
        return result;
    }
    TmyAnim& anim = project.positions[static_cast<size_t>(position)];
    result.firstFrame = anim.Count();
    for (size_t i = 0; i < frames.screens.size(); ++i) {
        TmyScreen* screen = project.AddScreen();
        *screen = std::move(frames.screens[i]);
        anim.Add(screen, frames.times[i]);
    }
    result.added = static_cast<int>(frames.screens.size());
    project.saved = false;
    const auto warn = [&result](std::string line) {
        result.warning += (result.warning.empty() ? "" : "\n") + line;
    };
    if (frames.pictureSize.width() > project.dispWidth || frames.pictureSize.height() > project.dispHeight) {
        warn(FileProblem(fileName, QStringLiteral("the picture is %1 x %2 pixels, larger than the sign's "
                                                  "%3 x %4; only its top-left part was taken")
                                       .arg(frames.pictureSize.width())
                                       .arg(frames.pictureSize.height())
                                       .arg(project.dispWidth)
                                       .arg(project.dispHeight)));
    }
    if (frames.framesInFile > frames.frameCount)
        warn(FileProblem(fileName, QStringLiteral("the picture has %1 frames, but only %2 could be read")
                                       .arg(frames.framesInFile)
                                       .arg(frames.frameCount == 1 ? QStringLiteral("one")
                                                                   : QString::number(frames.frameCount))));
    return result;
}

}  // namespace lumivane
