// An exported GIF decoded back with giflib, picture by picture as a viewer
// shows them, against the frames as they are drawn one by one.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "formats/animationExport.h"
#include "formats/gifWriter.h"
#include "model/myAnim.h"

namespace lumivane {
namespace {

struct ShownFrame {
    QImage picture;  // RGB32
    int delay = 0;   // hundredths of a second
};

// Every picture the file shows, each drawn over what the ones before left
// as their disposal says, with its delay.
std::vector<ShownFrame> DecodeShown(const QString& name, std::string& problem)
{
    std::vector<ShownFrame> shown;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(QFile::encodeName(name).constData(), &error);
    if (gif == nullptr || DGifSlurp(gif) != GIF_OK) {
        problem = "giflib cannot read it";
        if (gif != nullptr)
            DGifCloseFile(gif, &error);
        return shown;
    }
    QImage canvas(gif->SWidth, gif->SHeight, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        if (control.DisposalMode != DISPOSE_DO_NOT && control.DisposalMode != DISPOSAL_UNSPECIFIED)
            problem = "picture " + std::to_string(i) + " is not left in place";
        const ColorMapObject* map =
            image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
        const GifImageDesc& d = image.ImageDesc;
        for (int y = 0; y < d.Height; ++y) {
            for (int x = 0; x < d.Width; ++x) {
                const int index = image.RasterBits[y * d.Width + x];
                if (index == control.TransparentColor)
                    continue;
                const GifColorType c = map->Colors[index];
                canvas.setPixel(d.Left + x, d.Top + y, qRgb(c.Red, c.Green, c.Blue));
            }
        }
        shown.push_back({canvas.copy(), control.DelayTime});
    }
    DGifCloseFile(gif, &error);
    return shown;
}

// What a viewer showed of the export before it was made smaller: every
// frame whole for its own time; now frames in a row that look the same are
// one, their delays added (and split where one block cannot hold them).
std::vector<ShownFrame> ExpectedShown(const TmyAnim& anim, const TExportOptions& options)
{
    std::vector<ShownFrame> merged;
    for (const TmyFrame& frame : anim.frames) {
        const QImage picture = FramePicture(*frame.screen, options).convertToFormat(QImage::Format_RGB32);
        const int delay = static_cast<int>(GifCentiseconds(frame.time));
        if (!merged.empty() && merged.back().picture == picture)
            merged.back().delay += delay;
        else
            merged.push_back({picture, delay});
    }
    std::vector<ShownFrame> split;
    for (const ShownFrame& frame : merged)
        for (const int part : SplitGifDelay(frame.delay))
            split.push_back({frame.picture, part});
    return split;
}

// Screens of a text scrolling one lamp a frame, and two marks; the frames
// show them in the order given, with times that vary.
struct Animation {
    TmyProject project;
    TmyAnim& anim() { return project.positions[0]; }
};

Animation Make(int width, int height, const std::string& order, int time = 0)
{
    Animation a;
    a.project.SetDisplayFormat(width, height);
    std::map<char, TmyScreen*> screens;
    for (const char c : order) {
        TmyScreen*& screen = screens[c];
        if (screen == nullptr) {
            screen = a.project.AddScreen();
            const int shift = c - 'A';
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    screen->SetPixel(x, y, ((x + shift) * 3 + y * 5) % 11 < 4 && x > shift % 7 ? 1 : 0);
        }
        // Another screen with the same lamps is merged with it too.
        TmyScreen* shown = screen;
        if (c == 'D') {
            shown = a.project.AddScreen();
            *shown = *screens['A'];
        }
        a.anim().Add(shown, static_cast<uint8_t>(time > 0 ? time : 1 + (a.anim().Count() * 37) % 255));
    }
    return a;
}

TEST(GifFrames, DecodedBackTheyShowWhatEachFrameDrawnWholeShowed)
{
    std::string scroll;
    for (char c = 'A'; c <= 'Z'; ++c)
        scroll += c;
    std::string longStill(201, 'A');
    longStill.back() = 'B';
    const struct {
        const char* name;
        Animation animation;
        TExportOptions options;
    } cases[] = {
        {"plain scroll", Make(33, 6, scroll), {}},
        {"lamps scroll", Make(33, 6, scroll), {3, TPictureLook::Lamps, false}},
        {"repeats, plain", Make(72, 10, "AABBBACCDAA"), {2, TPictureLook::Plain, false}},
        {"repeats, lamps", Make(72, 10, "ABAADCC"), {5, TPictureLook::Lamps, false}},
        {"one screen longer than a delay holds", Make(33, 6, longStill, 255), {}},
        {"one frame", Make(48, 16, "C"), {1, TPictureLook::Lamps, false}},
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = folder.filePath(QStringLiteral("frames.gif"));
        Animation& animation = const_cast<Animation&>(c.animation);
        ASSERT_EQ(ExportAnimation(animation.anim(), name, c.options).error, "");
        std::string problem;
        const std::vector<ShownFrame> shown = DecodeShown(name, problem);
        EXPECT_EQ(problem, "");
        const std::vector<ShownFrame> expected = ExpectedShown(animation.anim(), c.options);
        ASSERT_EQ(shown.size(), expected.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].delay, expected[i].delay) << "picture " << i;
            ASSERT_TRUE(shown[i].picture == expected[i].picture) << "picture " << i;
        }
    }
}

// A scroll changes only its middle from one frame to the next: written as
// what changed, its GIF is a good deal smaller than its frames whole.
TEST(GifFrames, OnlyWhatChangesIsWritten)
{
    Animation a;
    a.project.SetDisplayFormat(72, 10);
    for (int f = 0; f < 20; ++f) {
        TmyScreen* screen = a.project.AddScreen();
        for (int x = 30; x < 40; ++x)
            screen->SetPixel(x, 3 + (x + f) % 4, 1);
        a.anim().Add(screen, 5);
    }
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("small.gif"));
    const TExportOptions options{4, TPictureLook::Lamps, false};
    ASSERT_EQ(ExportAnimation(a.anim(), name, options).error, "");
    // One frame alone, written whole.
    TmyAnim one;
    one.Add(a.anim().frames[0].screen, 5);
    const QString first = folder.filePath(QStringLiteral("first.gif"));
    ASSERT_EQ(ExportAnimation(one, first, options).error, "");
    EXPECT_LT(QFile(name).size() * 3, QFile(first).size() * 20);
}

}  // namespace
}  // namespace lumivane
