// The forms of copied frames: their own JSON, read back to the same frames,
// and their strip, a PNG of it reading back to the same picture.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QMimeData>
#include <memory>

#include "editor/widgets/frameClipboard.h"

namespace lumivane::testing {
namespace {

// `count` frames of 33 x 6 with names that need escaping or are not ASCII,
// frames 0, 2, 4, ... showing pool screen 7, the others screens of their
// own, the last one of no pool.
TClipFrames Frames(int count)
{
    TClipFrames clip{33, 6, QStringLiteral("project \"x\" \\ 1"), {}};
    const char* const names[] = {"quote \" and \\", "caf\xe9 \x80", "\x01\x1f tab\t", "", "Frame 12"};
    for (int i = 0; i < count; ++i) {
        const bool shared = i % 2 == 0;
        TClipFrame frame{TmyScreen(33, 6), static_cast<uint8_t>(i % 256), shared ? 7 : 100 + i};
        if (i == count - 1 && !shared)
            frame.poolIndex = -1;
        const int seed = shared ? 7 : i;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 33; ++x)
                frame.screen.SetPixel(x, y, (x * 5 + y * 3 + seed) % 7 == 0 ? 1 : 0);
        frame.screen.text = names[shared ? 4 : i % 4];
        frame.screen.isText = i % 3 == 0;
        clip.frames.push_back(std::move(frame));
    }
    return clip;
}

void ExpectSameScreen(const TmyScreen& a, const TmyScreen& b, int frame)
{
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            ASSERT_EQ(a.GetPixel(x, y) != 0, b.GetPixel(x, y) != 0) << frame << ": " << x << "," << y;
}

class FrameClipboardTest : public ::testing::TestWithParam<int> {};

TEST_P(FrameClipboardTest, TheJsonReadsBackToTheSameFrames)
{
    const TClipFrames clip = Frames(GetParam());
    const QByteArray json = FramesToJson(clip);
    QJsonParseError error;
    QJsonDocument::fromJson(json, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const TClipFramesResult read = FramesFromJson(json);
    ASSERT_TRUE(read.clip) << read.error.toStdString();
    EXPECT_EQ(read.clip->width, clip.width);
    EXPECT_EQ(read.clip->height, clip.height);
    EXPECT_EQ(read.clip->project, clip.project);
    ASSERT_EQ(read.clip->frames.size(), clip.frames.size());
    for (size_t i = 0; i < clip.frames.size(); ++i) {
        const TClipFrame& want = clip.frames[i];
        const TClipFrame& got = read.clip->frames[i];
        EXPECT_EQ(got.screen.text, want.screen.text) << i;
        EXPECT_EQ(got.screen.isText, want.screen.isText) << i;
        EXPECT_EQ(got.time, want.time) << i;
        EXPECT_EQ(got.poolIndex, want.poolIndex) << i;
        ExpectSameScreen(got.screen, want.screen, static_cast<int>(i));
    }
}

// The PNG another program gets holds the strip, whether compressed (few
// frames) or not (thousands).
TEST_P(FrameClipboardTest, ThePngIsTheStrip)
{
    const TClipFrames clip = Frames(GetParam());
    const QImage strip = FramesStrip(clip);
    ASSERT_EQ(strip.height(), 6 * std::max(GetParam(), 1));
    for (int i = 0; i < GetParam(); ++i)
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 33; ++x)
                ASSERT_EQ(strip.pixelIndex(x, i * 6 + y) == 1,
                          clip.frames[static_cast<size_t>(i)].screen.GetPixel(x, y) != 0)
                    << i << ": " << x << "," << y;
    const std::unique_ptr<QMimeData> data(FramesMimeData(clip));
    const QImage png = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), strip.convertToFormat(QImage::Format_RGB32));
}

INSTANTIATE_TEST_SUITE_P(Counts, FrameClipboardTest, ::testing::Values(1, 5, 1200));

}  // namespace
}  // namespace lumivane::testing
