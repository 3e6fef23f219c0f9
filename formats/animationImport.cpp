#include "formats/animationImport.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>

#include "formats/gifDelays.h"
#include "formats/pictureFiles.h"
#include "formats/pictureScreen.h"
#include "model/memImage.h"

namespace lumivane {

namespace {

// Bytes of an animation record besides its frames: 9, reserved, position, 0.
constexpr int kAnimRecordBytes = 4;
constexpr int kFrameEntryBytes = 3;
// A screen record without text: length, packed bitmap, kind, final 0.
constexpr int kScreenRecordExtra = 3;

std::string Problem(const QString& fileName, const QString& what)
{
    return QStringLiteral("%1:%2").arg(fileName, what).toStdString();
}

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

}  // namespace

uint8_t TicksFromDelay(int milliseconds, int defaultTime)
{
    if (milliseconds <= 0)
        return static_cast<uint8_t>(std::clamp(defaultTime, 0, 255));
    const long long ticks = std::llround(milliseconds / (kTickSeconds * 1000.0));
    return static_cast<uint8_t>(std::clamp<long long>(ticks, 1, 255));
}

TPictureFrames ReadPictureFrames(const QString& fileName, int width, int height, int defaultTime,
                                 int maxFrames)
{
    TPictureFrames result;
    if (const QString problem = InputFileProblem(fileName); !problem.isEmpty()) {
        result.error = Problem(fileName, problem);
        return result;
    }
    QImageReader reader(fileName);
    reader.setDecideFormatFromContent(true);
    const bool animated = reader.supportsAnimation();
    std::optional<std::vector<int>> gifDelays;
    if (reader.format() == "gif")
        gifDelays = GifPictureDelays(fileName);
    int read = 0;
    while (read == 0 || (animated && reader.canRead())) {
        QImage frame;
        if (!reader.read(&frame)) {
            result.error = Problem(
                fileName, read == 0 ? reader.errorString()
                                    : QStringLiteral("frame %1: %2").arg(read + 1).arg(reader.errorString()));
            result.screens.clear();
            result.times.clear();
            return result;
        }
        if (read == 0)
            result.pictureSize = frame.size();
        ++read;
        if (read > maxFrames)
            break;
        result.screens.push_back(FrameScreen(frame, width, height));
        int delay = animated ? reader.nextImageDelay() : 0;
        if (gifDelays && static_cast<size_t>(read) <= gifDelays->size())
            delay = (*gifDelays)[static_cast<size_t>(read - 1)] * 10;
        result.times.push_back(TicksFromDelay(delay, defaultTime));
    }
    result.frameCount = std::max(read, animated ? reader.imageCount() : 1);
    return result;
}

int FramesThatFit(TmyProject& project, int position)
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

TImportResult ImportAnimation(TmyProject& project, int position, const QString& fileName, int defaultTime)
{
    TImportResult result;
    if (position < 0 || position >= kPositionCount) {
        result.error = Problem(fileName, QStringLiteral("there is no position %1").arg(position));
        return result;
    }
    const int room = FramesThatFit(project, position);
    TPictureFrames frames =
        ReadPictureFrames(fileName, project.dispWidth, project.dispHeight, defaultTime, room);
    if (!frames.error.empty()) {
        result.error = frames.error;
        return result;
    }
    if (frames.frameCount > room) {
        result.error =
            Problem(fileName, QStringLiteral("the picture has %1 frames, but the sign's memory has room "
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
    if (frames.pictureSize.width() > project.dispWidth || frames.pictureSize.height() > project.dispHeight) {
        result.warning =
            Problem(fileName, QStringLiteral("the picture is %1 x %2 pixels, larger than the sign's "
                                             "%3 x %4; only its top-left part was taken")
                                  .arg(frames.pictureSize.width())
                                  .arg(frames.pictureSize.height())
                                  .arg(project.dispWidth)
                                  .arg(project.dispHeight));
    }
    return result;
}

}  // namespace lumivane
