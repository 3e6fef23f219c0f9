// Videos made in the test with FFmpeg's libraries, imported as frames.
#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

#include "formats/pictureImport.h"
#include "model/memImage.h"
#include "tests/formats/videoClips.h"
#include "text/effectCost.h"

namespace lumivane {
namespace {

using testing::Clip;
using testing::EvenTimes;
using testing::WriteClip;

constexpr int kClipWidth = 64;
constexpr int kClipHeight = 32;

// White with a black bar four pixels wide at 4 * index, wrapping.
QImage BarPicture(int index)
{
    QImage picture(kClipWidth, kClipHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.fillRect((index * 4) % kClipWidth, 0, 4, kClipHeight, Qt::black);
    return picture;
}

// Where a screen shows the bar: its first lit column in row 5, over 4.
int BarIndex(const TmyScreen& screen)
{
    for (int x = 0; x < screen.Width(); ++x)
        if (screen.GetPixel(x, 5))
            return x / 4;
    return -1;
}

struct ShownBar {
    int bar;
    int ticks;
    bool operator==(const ShownBar&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ShownBar& shown)
{
    return out << "{bar " << shown.bar << ", " << shown.ticks << " ticks}";
}

std::vector<ShownBar> Shown(const TImportedFrames& imported)
{
    std::vector<ShownBar> shown;
    for (const TEffectFrame& frame : imported.frames.frames)
        shown.push_back({BarIndex(imported.frames.screens[static_cast<size_t>(frame.screen)]), frame.time});
    return shown;
}

// What the sign should show: every `every` ticks from start to end the
// picture whose time has come, runs of one picture merged (up to 255).
std::vector<ShownBar> Expected(const std::vector<int>& times, double start, double end, int every)
{
    std::vector<ShownBar> shown;
    for (int j = 0;; ++j) {
        const double t = start + j * every * kTickSeconds;
        if (t >= end)
            break;
        int index = 0;
        while (index + 1 < static_cast<int>(times.size()) &&
               times[static_cast<size_t>(index) + 1] <= t * 1000 + 1e-6)
            ++index;
        const int bar = index % (kClipWidth / 4);
        if (!shown.empty() && shown.back().bar == bar && shown.back().ticks + every <= 255)
            shown.back().ticks += every;
        else
            shown.push_back({bar, every});
    }
    return shown;
}

TImportRoom Plenty()
{
    return {kMemSize, kMaxScreens, true};
}

TImportOptions Sampled(int every, double start, double end)
{
    TImportOptions options;
    options.every = every;
    options.start = start;
    options.end = end;
    return options;
}

class VideoImport : public ::testing::Test {
protected:
    QString Make(const char* name, const Clip& clip)
    {
        const QString file = folder_.filePath(QLatin1String(name));
        const std::string error = WriteClip(file, clip);
        EXPECT_EQ(error, "") << name;
        return file;
    }
    QTemporaryDir folder_;
};

Clip MovingBar(std::vector<int> times, const char* container = "matroska", const char* codec = "ffv1")
{
    Clip clip;
    clip.container = container;
    clip.codec = codec;
    clip.times = std::move(times);
    clip.picture = BarPicture;
    return clip;
}

// A moving bar at 25 and 30 pictures a second and at an uneven rate:
// every frame shows the picture of its time, by the timestamps, and the
// frames that show one picture are one, their ticks added.
TEST_F(VideoImport, FrameTimesComeFromTheTimestamps)
{
    const struct {
        const char* name;
        Clip clip;
        int every;
        double start;
        double end;
    } cases[] = {
        {"25.mkv", MovingBar(EvenTimes(25, 2)), 1, 0, 1.9},
        {"30.mp4", MovingBar(EvenTimes(30, 2), "mp4", "mpeg4"), 2, 0, 1.9},
        {"25.avi", MovingBar(EvenTimes(25, 2), "avi", "mpeg4"), 4, 0, 1.9},
        {"uneven.mkv", MovingBar({0, 100, 150, 400, 1000, 1016, 1050, 1500}), 1, 0, 1.45},
        {"from-half.mkv", MovingBar(EvenTimes(25, 2)), 3, 0.5, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = Make(c.name, c.clip);
        const TImportedFrames imported =
            ReadImport({file}, 72, 10, Sampled(c.every, c.start, c.end), Plenty());
        ASSERT_EQ(imported.error, "");
        EXPECT_EQ(imported.warning, "");
        EXPECT_EQ(imported.pictureSize, QSize(kClipWidth, kClipHeight));
        EXPECT_EQ(Shown(imported), Expected(c.clip.times, c.start, c.end, c.every));
    }
}

// Pictures that come back share their screen; a still clip is one screen,
// its frames as long as a frame can be.
TEST_F(VideoImport, FramesOfTheSameLampsShareAScreen)
{
    Clip alternating = MovingBar(EvenTimes(10, 2));
    alternating.picture = [](int i) { return BarPicture(i % 2 * 5); };
    const TImportedFrames twice =
        ReadImport({Make("ab.mkv", alternating)}, 72, 10, Sampled(2, 0, 1.95), Plenty());
    ASSERT_EQ(twice.error, "");
    EXPECT_EQ(twice.frames.screens.size(), 2u);
    EXPECT_EQ(twice.frames.frames.size(), 20u);
    EXPECT_EQ(twice.pictures, 60) << "every sample counts";

    Clip still = MovingBar(EvenTimes(25, 10));
    still.picture = [](int) { return BarPicture(3); };
    const TImportedFrames once = ReadImport({Make("still.mkv", still)}, 72, 10, Sampled(4, 0, 9.9), Plenty());
    ASSERT_EQ(once.error, "");
    ASSERT_EQ(once.frames.screens.size(), 1u);
    const int samples = static_cast<int>(std::ceil(9.9 / (4 * kTickSeconds)));
    std::vector<uint8_t> times;
    for (int left = samples * 4; left > 0; left -= 252)  // 63 samples of 4 ticks make a frame
        times.push_back(static_cast<uint8_t>(std::min(left, 252)));
    std::vector<uint8_t> made;
    for (const TEffectFrame& frame : once.frames.frames)
        made.push_back(frame.time);
    EXPECT_EQ(made, times);
}

// A video longer than the sign's memory holds is cut where it is full,
// with a warning that names the time reached; what was taken fits.
TEST_F(VideoImport, ALongVideoIsCutWhereTheMemoryEnds)
{
    TmyProject project;
    // Another position takes the memory until only a few screens are left.
    for (int i = 0; i < 200; ++i) {
        TmyScreen* screen = project.AddScreen();
        screen->SetPixel(i % 72, i / 72, 1);
        project.positions[1].Add(screen, 5);
    }
    while (RoomFor(project, 0).bytes > 600)
        project.positions[1].Add(project.screens.back().get(), 5);
    const QString file = Make("long.mkv", MovingBar(EvenTimes(25, 4)));
    const TImportedFrames imported = ReadImport({file}, 72, 10, Sampled(4, 0, -1), RoomFor(project, 0));
    ASSERT_EQ(imported.error, "");
    static const QRegularExpression cut(QStringLiteral(
        "^(.*):the sign's memory is full at ([0-9.]+) s of the video; the rest was left out$"));
    const QRegularExpressionMatch match = cut.match(QString::fromStdString(imported.warning));
    ASSERT_TRUE(match.hasMatch()) << imported.warning;
    EXPECT_EQ(match.captured(1), file);
    int ticks = 0;
    for (const TEffectFrame& frame : imported.frames.frames)
        ticks += frame.time;
    EXPECT_NEAR(match.captured(2).toDouble(), ticks * kTickSeconds, 0.006) << "the time reached";
    EXPECT_GT(imported.frames.screens.size(), 3u);
    EXPECT_TRUE(MeasureEffectCost(project, 0, imported.frames).Fits());
}

// Files the libraries cannot read are refused naming the file and their
// reason; so is a playlist, whose other files are never opened.
TEST_F(VideoImport, UnreadableFilesAreRefusedWithTheirReason)
{
    const QString good = Make("good.mkv", MovingBar(EvenTimes(25, 1)));
    QFile whole(good);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"noise.mp4", QByteArray(3000, '\x5a')},
        {"empty.webm", {}},
        {"cut.mkv", bytes.left(200)},
        {"list.m3u8", QByteArray("#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n") + QFile::encodeName(good) +
                          "\n#EXT-X-ENDLIST\n"},
        {"list.ffconcat", QByteArray("ffconcat version 1.0\nfile '") + QFile::encodeName(good) + "'\n"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const QString name = folder_.filePath(QLatin1String(f.name));
        QFile out(name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(f.bytes);
        out.close();
        const TImportedFrames imported = ReadImport({name}, 72, 10, {}, Plenty());
        EXPECT_EQ(imported.error.rfind(name.toStdString() + ":", 0), 0u) << imported.error;
        EXPECT_GT(imported.error.size(), name.toStdString().size() + 1) << "a reason follows the name";
        EXPECT_TRUE(imported.frames.frames.empty());
    }
}

// A numbered sequence stands for the files there are; a list of pictures
// gives a frame each, in order.
TEST_F(VideoImport, NumberedPicturesAndListsBecomeFramesInOrder)
{
    for (int i = 1; i <= 12; ++i)
        ASSERT_TRUE(BarPicture(i).save(
            folder_.filePath(QStringLiteral("bar_%1.png").arg(i, 3, 10, QLatin1Char('0')))));
    std::string error;
    const QStringList files = ExpandPictureNames({folder_.filePath(QStringLiteral("bar_%03d.png"))}, error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(files.size(), 12);
    EXPECT_TRUE(files.front().endsWith(QStringLiteral("bar_001.png")));
    const QStringList none = ExpandPictureNames({folder_.filePath(QStringLiteral("nope_%d.png"))}, error);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_NE(error.find("nope_%d.png:"), std::string::npos) << error;

    TImportOptions options;
    options.defaultTime = 7;
    const TImportedFrames imported = ReadImport(files, 72, 10, options, Plenty());
    ASSERT_EQ(imported.error, "");
    std::vector<ShownBar> expected;
    for (int i = 1; i <= 12; ++i)
        expected.push_back({i % 16, 7});
    EXPECT_EQ(Shown(imported), expected);
}

// Pictures in a row are frames of one animation: a still scene whose
// pixels carry a little noise keeps its dithered lamps, one shared screen.
TEST_F(VideoImport, PicturesInARowKeepTheirDitheredLamps)
{
    QStringList files;
    for (int i = 0; i < 5; ++i) {
        QImage picture(72, 10, QImage::Format_RGB32);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 72; ++x) {
                const int level = std::clamp(40 + x * 3 + ((x * 7 + y * 3 + i * 5) % 5) - 2, 0, 255);
                picture.setPixel(x, y, qRgb(level, level, level));
            }
        files << folder_.filePath(QStringLiteral("still_%1.png").arg(i));
        ASSERT_TRUE(picture.save(files.back()));
    }
    for (const TDither dither : {TDither::FloydSteinberg, TDither::Atkinson, TDither::BlueNoise}) {
        TImportOptions options;
        options.conversion.dither = dither;
        const TImportedFrames imported = ReadImport(files, 72, 10, options, Plenty());
        ASSERT_EQ(imported.error, "");
        EXPECT_EQ(imported.frames.screens.size(), 1u) << kDitherNames[static_cast<int>(dither)];
        ASSERT_EQ(imported.frames.frames.size(), 1u);
        EXPECT_EQ(imported.frames.frames[0].time, 5 * kDefaultFrameTicks);
    }
}

}  // namespace
}  // namespace lumivane
