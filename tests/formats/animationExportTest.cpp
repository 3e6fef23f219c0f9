/*
 * Writes animations as GIF and PNG files and reads them back, with Qt's image reader or QImage
 * and, for GIF, also with the program's own importer. The projects come from AnimationOfTimes,
 * which computes a pattern for each frame, so a file's pixels can be compared with the screens
 * they came from. The tests go from the conversion of ticks into GIF delays through colours,
 * scaling and file naming to refused and stopped exports. Each test that writes files uses a
 * temporary folder and a project of its own, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include "tests/namedPipe.h"
#include "formats/animationExport.h"
#include "formats/animationImport.h"
#include "formats/pictureImport.h"
#include "formats/gifWriter.h"

namespace lumivane {
namespace {

// A project whose position 0 holds one frame per time, each screen with a
// pattern of its own.
TmyProject AnimationOfTimes(const std::vector<int>& times, int width = 33, int height = 6)
{
    TmyProject project;
    // The format is set before the screens are added, since the pattern below is drawn for this
    // width and height.
    project.SetDisplayFormat(width, height);
    for (size_t i = 0; i < times.size(); ++i) {
        TmyScreen* screen = project.AddScreen();
        // The frame number shifts the pattern, so neighbouring frames differ and a swapped or
        // repeated frame is noticed. It comes round again after seven frames: lamp 0, 0 is lit in
        // frames 0 and 7.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                screen->SetPixel(x, y, (x * 3 + y * 5 + static_cast<int>(i)) % 7 == 0 ? 1 : 0);
        project.positions[0].Add(screen, static_cast<uint8_t>(times[i]));
    }
    return project;
}

// Compares lamps as lit or dark, whatever non-zero value a lit one has, and stops at the first
// difference so that a wrong frame gives one message.
void ExpectSamePixels(const TmyScreen& expected, const TmyScreen& actual, const std::string& where)
{
    ASSERT_EQ(expected.Width(), actual.Width()) << where;
    ASSERT_EQ(expected.Height(), actual.Height()) << where;
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            ASSERT_EQ(expected.GetPixel(x, y) != 0, actual.GetPixel(x, y) != 0)
                << where << " at " << x << "," << y;
}

// Gives an empty array when the file cannot be opened, so callers check the size before they look
// at single bytes.
QByteArray FileBytes(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(GifTimes, CentisecondsAndSplitting)
{
    // A tick is 1.6384 hundredths of a second, rounded to the nearest whole one and never below 2.
    // So 31 ticks give 50.79, or 51, and 255 give 417.8, or 418, while 0 and 1 both end at 2.
    const struct {
        int ticks;
        long long centiseconds;
    } times[] = {{0, 2}, {1, 2}, {2, 3}, {31, 51}, {43, 70}, {61, 100}, {255, 418}};
    for (const auto& time : times)
        EXPECT_EQ(GifCentiseconds(time.ticks), time.centiseconds) << time.ticks;

    // A GIF stores a delay in 16 bits, so a longer one is cut into pieces of at most 65535: 200000
    // is three of those and 3395 more. A delay of 0 still yields one piece.
    EXPECT_EQ(SplitGifDelay(0), std::vector<int>{0});
    EXPECT_EQ(SplitGifDelay(65535), std::vector<int>{65535});
    EXPECT_EQ(SplitGifDelay(65536), (std::vector<int>{65535, 1}));
    EXPECT_EQ(SplitGifDelay(200000), (std::vector<int>{65535, 65535, 65535, 3395}));
}

// Every time a frame can have comes back from its GIF, and the GIF is what
// viewers expect: frames, their delays, a loop for ever, two colours.
TEST(GifExport, EveryTickSurvivesExportAndImport)
{
    // Starts at 1 because 0 and 1 tick get the same delay of 2 and could not be told apart on the
    // way back. From 1 on each tick adds more than one hundredth, so the delays all differ.
    std::vector<int> times;
    for (int t = 1; t <= 255; ++t)
        times.push_back(t);
    TmyProject project = AnimationOfTimes(times);
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("every.gif"));
    const TExportResult written = ExportAnimation(project.positions[0], name, {});
    ASSERT_EQ(written.error, "");
    EXPECT_EQ(written.files, QStringList{name});

    const QByteArray bytes = FileBytes(name);
    // The signature takes 6 bytes and the screen descriptor 7; the flags at offset 10 are read
    // below.
    ASSERT_GT(bytes.size(), 13);
    EXPECT_TRUE(bytes.startsWith("GIF89a"));
    // The mask keeps the flag for a global colour table and the three bits of its size. A size of
    // 0 means two entries.
    EXPECT_EQ(static_cast<uint8_t>(bytes[10]) & 0x87, 0x80) << "a global table of two colours";
    EXPECT_TRUE(bytes.contains("NETSCAPE2.0"));

    QImageReader reader(name);
    ASSERT_TRUE(reader.supportsAnimation());
    EXPECT_EQ(reader.imageCount(), 255);
    EXPECT_EQ(reader.loopCount(), -1) << "loops for ever";
    for (int t = 1; t <= 255; ++t) {
        QImage frame;
        ASSERT_TRUE(reader.read(&frame)) << t << ": " << reader.errorString().toStdString();
        EXPECT_EQ(frame.size(), QSize(33, 6));
        // Qt gives the delay in milliseconds, hence the factor of 10: 43 ticks are 70 hundredths,
        // or 700.
        EXPECT_EQ(reader.nextImageDelay(), GifCentiseconds(t) * 10) << t;
    }

    TmyProject back;
    back.SetDisplayFormat(33, 6);
    // The 33 x 6 format holds at most 256 screens; 255 frames fit.
    const TImportResult imported = ImportAnimation(back, 7, name, 43);
    ASSERT_EQ(imported.error, "");
    EXPECT_EQ(imported.warning, "");
    // Position 7 is not the one exported from, so this also checks that the frames arrive in the
    // position asked for.
    ASSERT_EQ(back.positions[7].Count(), 255);
    for (int t = 1; t <= 255; ++t) {
        const TmyFrame& frame = back.positions[7].frames[static_cast<size_t>(t - 1)];
        EXPECT_EQ(frame.time, t);
        ExpectSamePixels(*project.positions[0].frames[static_cast<size_t>(t - 1)].screen, *frame.screen,
                         "frame of " + std::to_string(t) + " ticks");
    }
}

TEST(GifExport, LampsKeepTheirColoursInOnePalette)
{
    TmyProject project = AnimationOfTimes({10, 20});
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("lamps.gif"));
    // Eight pixels to a lamp, drawn as lamps, and no strip.
    const TExportOptions options{8, TPictureLook::Lamps, false};
    ASSERT_EQ(ExportAnimation(project.positions[0], name, options).error, "");
    QImageReader reader(name);
    QImage frame;
    ASSERT_TRUE(reader.read(&frame));
    ASSERT_EQ(frame.size(), QSize(33 * 8, 6 * 8));
    const TmyScreen& screen = *project.positions[0].frames[0].screen;
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 33; ++x) {
            // Each lamp has a cell of 8 by 8 pixels. Offset 4 lies in its middle, where the lamp's
            // colour shows; offset 0 is the corner, which stays white for a lit lamp too.
            const QRgb centre = frame.pixel(x * 8 + 4, y * 8 + 4);
            EXPECT_EQ(centre, screen.GetPixel(x, y) ? qRgb(128, 0, 0) : qRgb(255, 255, 255)) << x << "," << y;
            EXPECT_EQ(frame.pixel(x * 8, y * 8), qRgb(255, 255, 255)) << "the ground at the cell's corner";
        }
    }
}

TEST(PngExport, OneBitFileForEveryFrameOrOneStrip)
{
    TmyProject project = AnimationOfTimes({5, 6, 7});
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("shot.png"));
    // At scale 2 a frame of 33 by 6 lamps becomes 66 by 12 pixels.
    const TExportResult frames = ExportAnimation(project.positions[0], name, {2, TPictureLook::Plain, false});
    ASSERT_EQ(frames.error, "");
    ASSERT_EQ(frames.files, PngFrameNames(name, 3));
    // Numbers start at 0, so the third frame is 002. The plain name serves only as a pattern here
    // and is not written itself.
    EXPECT_TRUE(frames.files[2].endsWith(QStringLiteral("shot_002.png")));
    EXPECT_FALSE(QFile::exists(name));
    for (int i = 0; i < 3; ++i) {
        QImage picture(frames.files[i]);
        ASSERT_EQ(picture.size(), QSize(66, 12));
        EXPECT_EQ(picture.depth(), 1) << "one bit a pixel";
        const TmyScreen& screen = *project.positions[0].frames[static_cast<size_t>(i)].screen;
        // Two pixels each way belong to one lamp, so halving the pixel's place finds it: pixels 64
        // and 65 are both lamp 32.
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 66; ++x)
                ASSERT_EQ(picture.pixel(x, y),
                          screen.GetPixel(x / 2, y / 2) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }

    // A strip goes to the given name itself, with the frames side by side: 3 times 33 makes 99
    // pixels.
    const TExportResult strip = ExportAnimation(project.positions[0], name, {1, TPictureLook::Plain, true});
    ASSERT_EQ(strip.error, "");
    QImage picture(name);
    ASSERT_EQ(picture.size(), QSize(99, 6));
    EXPECT_EQ(picture.depth(), 1);
    for (int i = 0; i < 3; ++i) {
        // Frame i starts at column i * 33 of the strip.
        const TmyScreen& screen = *project.positions[0].frames[static_cast<size_t>(i)].screen;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 33; ++x)
                ASSERT_EQ(picture.pixel(i * 33 + x, y),
                          screen.GetPixel(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    // 1001 frames run from 0 to 1000, so the last number needs four digits where three are the
    // usual width. The ending is written in small letters even when the given name has capitals.
    EXPECT_EQ(PngFrameNames(QStringLiteral("a.PNG"), 1001).back(), QStringLiteral("a_1000.png"));
}

TEST(Export, RefusesWhatCannotBeWritten)
{
    TmyProject project = AnimationOfTimes({5});
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("pipe.gif"));
    // Where no pipe can be made its case is skipped in the loop below, and the others still run.
    const bool piped = testing::MakeNamedPipe(QFile::encodeName(fifo).constData());
    const QString dir = folder.filePath(QStringLiteral("dir.png"));
    // The folder's name ends in .png, so it is refused for being a folder and not for its ending.
    ASSERT_TRUE(QDir().mkdir(dir));
    const struct {
        QString name;
        TExportOptions options;
        bool empty;
        std::string reason;
    } cases[] = {
        {fifo, {}, false, "not a regular file"},
        {dir, {1, TPictureLook::Plain, true}, false, "a folder"},
        {folder.filePath(QStringLiteral("x.bmp")), {}, false, "not a .gif or .png"},
        {folder.filePath(QStringLiteral("x.gif")),
         {1, TPictureLook::Plain, true},
         false,
         "a strip is written as PNG"},
        {folder.filePath(QStringLiteral("x.gif")),
         {33, TPictureLook::Plain, false},
         false,
         "the scale is 1 to 32"},
        {folder.filePath(QStringLiteral("x.gif")), {}, true, "no frames"},
        {folder.filePath(QStringLiteral("missing/x.gif")), {}, false, ""},
    };
    for (const auto& c : cases) {
        if (c.name == fifo && !piped) continue;
        // Position 1 was never given a frame and serves as the empty animation.
        const TExportResult result =
            ExportAnimation(c.empty ? project.positions[1] : project.positions[0], c.name, c.options);
        // Searching backwards from place 0 finds the text only at the very start, so the message
        // must begin with the file's name and a colon.
        EXPECT_EQ(result.error.rfind(c.name.toStdString() + ":", 0), 0u) << result.error;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
        EXPECT_TRUE(result.files.isEmpty());
    }
    // Three of the cases aim at this name, and a refused export must not leave a file behind.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("x.gif"))));
}

// Progress is told after every frame; an export stopped by it leaves no
// file of its own, and the files it would have replaced as they were.
TEST(Export, ProgressAndAStoppedExportThatLeavesNothing)
{
    // Five frames, so that a stop after the third falls in the middle of the work.
    TmyProject project = AnimationOfTimes({5, 6, 7, 8, 9});
    // The three kinds of output: one GIF, a PNG for each frame, and one PNG strip. For the
    // separate files the existing one is that of the second frame, which has been dealt with by
    // the time the export is stopped, so this catches a file replaced too early.
    const struct {
        const char* name;
        TExportOptions options;
        const char* existing;  // a file the export would replace
    } cases[] = {
        {"a.gif", {}, "a.gif"},
        {"f.png", {}, "f_001.png"},
        {"s.png", {2, TPictureLook::Lamps, true}, "s.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString existing = folder.filePath(QLatin1String(c.existing));
        {
            QFile file(existing);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("mine");
        }
        std::vector<std::pair<int, int>> told;
        const TExportResult stopped =
            ExportAnimation(project.positions[0], folder.filePath(QLatin1String(c.name)), c.options,
                            [&](int done, int total) {
                                // Returning false asks the export to stop. That happens at the
                                // third frame, and the list of calls checked below shows that no
                                // further one follows.
                                told.emplace_back(done, total);
                                return done < 3;
                            });
        EXPECT_TRUE(stopped.cancelled);
        EXPECT_EQ(stopped.error, "");
        EXPECT_TRUE(stopped.files.isEmpty());
        EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 5}, {2, 5}, {3, 5}}));
        // Hidden files are listed too, so a temporary file left over under a dotted name would be
        // found.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QLatin1String(c.existing)});
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "mine");
        // Closed before the second export, which has to replace this very file.
        file.close();

        told.clear();
        const TExportResult whole =
            ExportAnimation(project.positions[0], folder.filePath(QLatin1String(c.name)), c.options,
                            [&](int done, int total) {
                                told.emplace_back(done, total);
                                return true;
                            });
        EXPECT_EQ(whole.error, "");
        EXPECT_FALSE(whole.cancelled);
        EXPECT_EQ(told.size(), 5u);
        // The GIF and the strip are one file each. The separate pictures are five, f_000 to f_004,
        // with the existing f_001 among them.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(),
                  c.options.strip || std::string(c.name) == "a.gif" ? 1 : 5);
        // The file held the word "mine", which is no picture, so being readable now proves that it
        // was replaced.
        EXPECT_TRUE(QImageReader(existing).canRead()) << "replaced by a picture";
    }
}

}  // namespace
}  // namespace lumivane
