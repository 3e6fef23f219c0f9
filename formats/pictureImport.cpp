/*
 * Turns picture and video files into frames of lamps and appends them to one position of a
 * project. ReadImport checks the options and names, then feeds the decoded images of each file
 * through a lamp converter into a collector, which merges repeats, shares equal screens and
 * charges their cost against the room. The project is untouched until AddImportedFrames, so a
 * failed or stopped read leaves it as it was. The room must be measured with RoomFor just before
 * the read and the project left alone until the frames are added, because adding measures nothing;
 * ImportAnimation runs the steps in that order.
 */
#include "formats/pictureImport.h"

#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "formats/pictureFiles.h"
#include "formats/videoFrames.h"
#include "model/memImage.h"
#include "model/memoryUse.h"

namespace lumivane {

namespace {

// How far a numbered sequence may start after 0.
constexpr int kFirstNumbers = 5;

// One byte for each lamp, row by row, used as a map key. The key leaves out the screen's size, so
// only screens of one size may be compared by it.
std::string Lamps(const TmyScreen& screen)
{
    // The width is widened to size_t first, so that the product is not worked out in int.
    std::string lamps(static_cast<size_t>(screen.Width()) * screen.Height(), '\0');
    for (int y = 0; y < screen.Height(); ++y)
        for (int x = 0; x < screen.Width(); ++x)
            lamps[static_cast<size_t>(y) * screen.Width() + x] = screen.GetPixel(x, y) != 0 ? 1 : 0;
    return lamps;
}

// Frames as they come, merged and shared, within the room.
class FrameCollector {
public:
    explicit FrameCollector(const TImportRoom& room) : room_(room) {}

    // False, and nothing added, when the frame does not fit.
    bool Add(TmyScreen screen, int ticks)
    {
        // The whole pattern is the key, so screens are shared only when every lamp agrees, never
        // because two hashes happen to match.
        std::string lamps = Lamps(screen);
        const auto found = byLamps_.find(lamps);
        const bool isNew = found == byLamps_.end();
        // A new screen's id is the index it will take in frames_.screens, so the count is read
        // before the push below.
        const int id = isNew ? static_cast<int>(frames_.screens.size()) : found->second;
        std::vector<TEffectFrame>& frames = frames_.frames;
        // Lengthening the last frame costs no memory, so this comes before the room check and
        // works even when the room is full. With kMaxTicks at 255, frames of 100, 100 and 100
        // ticks with the same lamps become one of 200 and another of 100, since 300 would not fit
        // the byte.
        if (!frames.empty() && frames.back().screen == id && frames.back().time + ticks <= kMaxTicks) {
            frames.back().time = static_cast<uint8_t>(frames.back().time + ticks);
            return true;
        }
        // The position's own record is charged once, with its first frame, and a screen only when
        // its lamps are new; a repeat of an earlier screen costs just the frame entry.
        const int64_t cost = kFrameEntryBytes +
                             (frames.empty() && room_.positionEmpty ? kAnimRecordBytes : 0) +
                             (isNew ? ScreenRecordBytes(screen) : 0);
        // Both limits are tested before anything is changed, so a refused frame leaves the
        // collector whole. A repeated screen still passes when the screens have run out.
        if (bytes_ + cost > room_.bytes || (isNew && screens_ >= room_.screens))
            return false;
        bytes_ += cost;
        if (isNew) {
            ++screens_;
            byLamps_.emplace(std::move(lamps), id);
            frames_.screens.push_back(std::move(screen));
        }
        frames.push_back({id, static_cast<uint8_t>(std::clamp(ticks, 0, kMaxTicks))});
        return true;
    }

    // Frames of a screen of their own that still fit.
    int FramesThatFit(int width, int height) const
    {
        // The cautious count: each frame is taken to need a new screen, so merged or shared frames
        // may let more in. With 1000 bytes left and 300 for each frame it gives 3, or fewer if
        // fewer screens remain, and never below 0.
        const int64_t bytes =
            room_.bytes - bytes_ - (frames_.frames.empty() && room_.positionEmpty ? kAnimRecordBytes : 0);
        const int64_t each = kFrameEntryBytes + ScreenRecordBytes(TmyScreen(width, height));
        return static_cast<int>(
            std::max<int64_t>(std::min<int64_t>(bytes / each, room_.screens - screens_), 0));
    }

    int64_t bytes() const { return bytes_; }
    TEffectFrames Take() { return std::move(frames_); }

private:
    // The room as it was at the start; what has been used is counted apart in bytes_ and screens_.
    TImportRoom room_;
    int64_t bytes_ = 0;
    int screens_ = 0;
    // From a lamp pattern to the index of its screen in frames_.screens.
    std::unordered_map<std::string, int> byLamps_;
    TEffectFrames frames_;
};

QString Seconds(double seconds)
{
    return QString::number(seconds, 'f', 2);
}

// How many frames a file is expected to give, for the progress.
int ExpectedFrames(const QString& fileName, const TImportOptions& options)
{
    // This opens the file once more, apart from the import itself. A count of 0 or less is taken
    // as one picture.
    if (IsPictureFile(fileName)) {
        QImageReader reader(fileName);
        reader.setDecideFormatFromContent(true);
        return std::max(reader.imageCount(), 1);
    }
    const TVideoInfo info = ProbeVideo(fileName);
    // An end past the video's own is cut to its duration. At about 15 frames a second, 10 s gives
    // about 150; the result is at least 1, even when the start lies past the end.
    const double end = options.end >= 0 ? std::min(options.end, info.duration) : info.duration;
    return std::max(static_cast<int>(std::ceil((end - options.start) / (options.every * kTickSeconds))), 1);
}

}  // namespace

std::string CheckImportOptions(const TImportOptions& options)
{
    if (std::string problem = CheckConversion(options.conversion); !problem.empty())
        return problem;
    // The step is also the time each video frame is shown, so it has to fit a frame's byte, and 0
    // would leave no interval between samples.
    if (options.every < 1 || options.every > kMaxTicks)
        return "a video frame is 1 to 255 ticks, not " + std::to_string(options.every);
    // Written as a negation so that a start that is not a number is refused too.
    if (!(options.start >= 0))
        return "the start is a time from 0 s on";
    // A negative end means the video's own end and is not compared with the start.
    if (options.end >= 0 && options.end <= options.start)
        return "the end comes after the start";
    if (options.defaultTime < 0 || options.defaultTime > kMaxTicks)
        return "a frame's time is 0 to 255 ticks, not " + std::to_string(options.defaultTime);
    return {};
}

TImportRoom RoomFor(const TmyProject& project, int position)
{
    const TMemoryUse use = MeasureMemory(project);
    TImportRoom room;
    // A project already over a limit has room for nothing, not a negative amount.
    room.bytes = std::max<int64_t>(kMemSize - use.bytes, 0);
    room.screens = std::max(kMaxScreens - use.screens, 0);
    // The range is tested first because the index is used right after it; a position out of range
    // counts as empty.
    room.positionEmpty = position < 0 || position >= kPositionCount ||
                         project.positions[static_cast<size_t>(position)].frames.empty();
    return room;
}

QStringList ExpandPictureNames(const QStringList& names, std::string& error)
{
    // Takes %d, %3d and %03d, with widths up to 99 only after a leading 0.
    static const QRegularExpression number(QStringLiteral("%(0[1-9][0-9]?|[1-9]?)d"));
    QStringList files;
    for (const QString& name : names) {
        const QRegularExpressionMatch match = number.match(name);
        // A file that really has this name wins over the pattern. A name with a second percent
        // sign, such as "50%_%d.png", is passed on as it stands.
        if (QFileInfo::exists(name) || !match.hasMatch() || name.count(QLatin1Char('%')) != 1) {
            files << name;
            continue;
        }
        const QString digits = match.captured(1);
        const int width = digits.isEmpty() ? 0 : digits.toInt();
        // The number is filled up with zeros whether or not the pattern has the 0: for 7, both %3d
        // and %03d give 007, while %d gives 7.
        const auto numbered = [&](int n) {
            return QString(name).replace(match.capturedStart(), match.capturedLength(),
                                         QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')));
        };
        int n = 0;
        // Tries 0 to 4, so a sequence that begins at 5 or later counts as not found.
        while (n < kFirstNumbers && !QFileInfo::exists(numbered(n)))
            ++n;
        if (n == kFirstNumbers) {
            error = FileProblem(
                name,
                QStringLiteral("no numbered file of this pattern is there (from %1 on)").arg(numbered(0)));
            return {};
        }
        // Stops at the first gap: with 1, 2 and 4 there, only 1 and 2 are taken.
        for (; QFileInfo::exists(numbered(n)); ++n)
            files << numbered(n);
    }
    return files;
}

bool IsPictureFile(const QString& fileName)
{
    // Has to come before the reader is used, since the reader opens the file.
    if (!InputFileProblem(fileName).isEmpty())
        return false;
    QImageReader reader(fileName);
    // The content decides, not the ending, so a picture with the wrong suffix is still known as
    // one.
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
}

TImportedFrames ReadImport(const QStringList& fileNames, int width, int height, const TImportOptions& options,
                           const TImportRoom& room, const TFrameProgress& progress)
{
    TImportedFrames result;
    if (const std::string problem = CheckImportOptions(options); !problem.empty()) {
        // value(0) gives an empty name when the list is empty, where indexing would not be
        // allowed.
        result.error = FileProblem(fileNames.value(0), QString::fromStdString(problem));
        return result;
    }
    // Every name is checked before the first file is decoded, so a bad last name does not waste
    // the work on those before it.
    for (const QString& name : fileNames) {
        if (const QString problem = InputFileProblem(name); !problem.isEmpty()) {
            result.error = FileProblem(name, problem);
            return result;
        }
    }
    // Counting opens every file, so it is done only when someone follows the progress.
    int total = 0;
    if (progress)
        for (const QString& name : fileNames)
            total += ExpectedFrames(name, options);
    int done = 0;
    const auto stopped = [&](const QString& name) {
        // Drops the warnings and counts gathered so far; the collector's frames are never taken
        // out on this path.
        result = TImportedFrames{};
        result.error = FileProblem(name, QStringLiteral("import stopped"));
        result.cancelled = true;
        return result;
    };
    const auto warn = [&result](std::string line) {
        result.warning += (result.warning.empty() ? "" : "\n") + line;
    };

    FrameCollector collect(room);
    // Pictures in a row are frames of one animation: their lamps stay steady
    // from one to the next as a video's do.
    TLampConverter pictureLamps(width, height, options.conversion);
    for (const QString& name : fileNames) {
        if (IsPictureFile(name)) {
            // Measured before this picture's frames go in, so the message below tells the room
            // left after the files before it.
            const int fit = collect.FramesThatFit(width, height);
            // The total is raised to the count reached when the estimate was too low, so progress
            // never passes it.
            TPictureFrames read = ReadPictureFrames(
                name, width, height, options.defaultTime, static_cast<int>(room.bytes / kFrameEntryBytes),
                [&](int d, int) { return !progress || progress(done + d, std::max(total, done + d)); },
                options.conversion, &pictureLamps);
            if (read.cancelled)
                return stopped(name);
            if (!read.error.empty()) {
                result = TImportedFrames{};
                result.error = read.error;
                return result;
            }
            done += static_cast<int>(read.screens.size());
            if (result.pictureSize.isEmpty())
                result.pictureSize = read.pictureSize;
            result.pictures += static_cast<int>(read.screens.size());
            // Fewer screens than frames counted means the reader did not keep them all, which
            // already counts as not fitting.
            bool fits = read.frameCount == static_cast<int>(read.screens.size());
            for (size_t i = 0; fits && i < read.screens.size(); ++i)
                fits = collect.Add(std::move(read.screens[i]), read.times[i]);
            // Some frames of this picture may be in the collector by now, but returning without
            // Take drops them along with those of earlier files.
            if (!fits) {
                result = TImportedFrames{};
                result.error =
                    FileProblem(name, QStringLiteral("the picture has %1 frames, but the sign's memory "
                                                     "has room for %2 more (%3 bytes, %4 screens at most)")
                                          .arg(read.frameCount)
                                          .arg(fit)
                                          .arg(kMemSize)
                                          .arg(kMaxScreens));
                return result;
            }
            const QSize size = read.pictureSize;
            // At 1:1 the offset counts as well: a picture 90 wide moved by 10 reaches 100 and is
            // cut on a sign 96 wide. A negative offset puts its first columns or rows outside.
            if (options.conversion.placement == TPlacement::OneToOne &&
                (size.width() + options.conversion.offsetX > width ||
                 size.height() + options.conversion.offsetY > height || options.conversion.offsetX < 0 ||
                 options.conversion.offsetY < 0)) {
                warn(FileProblem(name, QStringLiteral("the picture is %1 x %2 pixels, larger than the sign's "
                                                      "%3 x %4; only its top-left part was taken")
                                           .arg(size.width())
                                           .arg(size.height())
                                           .arg(width)
                                           .arg(height)));
            }
            if (read.framesInFile > read.frameCount)
                warn(FileProblem(name, QStringLiteral("the picture has %1 frames, but only %2 could be read")
                                           .arg(read.framesInFile)
                                           .arg(read.frameCount == 1 ? QStringLiteral("one")
                                                                     : QString::number(read.frameCount))));
            continue;
        }

        // Each video gets a converter of its own, so its lamps do not depend on the files before
        // it, unlike the pictures, which share one.
        TLampConverter converter(width, height, options.conversion);
        // The callback returns false both for a full memory and for a stop; cutAt and cancelled
        // tell the two apart afterwards. The mark is -1 because a cut at 0 s is possible.
        double cutAt = -1;
        bool cancelled = false;
        const TVideoRead read =
            ReadVideoSamples(name, options.start, options.end, options.every * kTickSeconds,
                             [&](const TPixels& pixels, double seconds) {
                                 if (result.pictureSize.isEmpty())
                                     result.pictureSize = QSize(pixels.width, pixels.height);
                                 // Each sample is shown for as many ticks as lie between samples,
                                 // so the animation keeps the video's speed.
                                 if (!collect.Add(converter.Convert(pixels), options.every)) {
                                     cutAt = seconds;
                                     return false;
                                 }
                                 ++result.pictures;
                                 ++done;
                                 if (progress && !progress(done, std::max(total, done))) {
                                     cancelled = true;
                                     return false;
                                 }
                                 return true;
                             });
        if (cancelled)
            return stopped(name);
        if (!read.error.empty()) {
            result = TImportedFrames{};
            result.error = FileProblem(name, QString::fromStdString(read.error));
            return result;
        }
        // Unlike a picture, a video that runs out of room keeps the frames that went in. The loop
        // ends here, so files later in the list are not read.
        if (cutAt >= 0) {
            result.cutAt = cutAt;
            warn(FileProblem(name, QStringLiteral("the sign's memory is full at %1 s of the video; the rest "
                                                  "was left out")
                                       .arg(Seconds(cutAt))));
            break;
        }
    }
    result.frames = collect.Take();
    return result;
}

TImportResult AddImportedFrames(TmyProject& project, int position, const TImportedFrames& imported)
{
    TImportResult result;
    if (position < 0 || position >= kPositionCount) {
        result.error = "there is no position " + std::to_string(position);
        return result;
    }
    TmyAnim& anim = project.positions[static_cast<size_t>(position)];
    // The count before adding is the index of the first new frame.
    result.firstFrame = anim.Count();
    std::vector<TmyScreen*> screens;
    // Screens are added in the order of the import, so that a frame's screen number finds its
    // pointer in the list. They are not compared with screens the project already has.
    for (const TmyScreen& made : imported.frames.screens) {
        TmyScreen* screen = project.AddScreen();
        *screen = made;
        screens.push_back(screen);
    }
    for (const TEffectFrame& frame : imported.frames.frames)
        anim.Add(screens[static_cast<size_t>(frame.screen)], frame.time);
    result.added = static_cast<int>(imported.frames.frames.size());
    result.warning = imported.warning;
    // An import without frames leaves the project's saved state alone.
    if (result.added > 0)
        project.saved = false;
    return result;
}

TImportResult ImportAnimation(TmyProject& project, int position, const QString& fileName, int defaultTime,
                              const TFrameProgress& progress)
{
    TImportResult result;
    // Checked before reading, because RoomFor would take a position out of range for an empty one
    // and the file would be decoded for nothing.
    if (position < 0 || position >= kPositionCount) {
        result.error = FileProblem(fileName, QStringLiteral("there is no position %1").arg(position));
        return result;
    }
    TImportOptions options;
    options.defaultTime = defaultTime;
    const TImportedFrames read = ReadImport({fileName}, project.dispWidth, project.dispHeight, options,
                                            RoomFor(project, position), progress);
    if (!read.error.empty()) {
        result.error = read.error;
        result.cancelled = read.cancelled;
        return result;
    }
    return AddImportedFrames(project, position, read);
}

}  // namespace lumivane
