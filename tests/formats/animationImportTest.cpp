#include <gif_lib.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include "tests/namedPipe.h"
#include "formats/animationExport.h"
#include "formats/animationImport.h"
#include "formats/pictureImport.h"
#include "model/memImage.h"
#include "tests/formats/gifFixtures.h"

namespace lumivane {
namespace {

using testing::GifPiece;
using testing::kBlack;
using testing::kClear;
using testing::kGrey;
using testing::kWhite;
using testing::MakeGif;
using testing::WriteFile;

// A screen's row y as "#" lit and "." dark.
std::string Row(const TmyScreen& screen, int y)
{
    std::string row;
    for (int x = 0; x < screen.Width(); ++x)
        row += screen.GetPixel(x, y) ? '#' : '.';
    return row;
}

TEST(ImportTimes, DelaysBecomeTicks)
{
    const struct {
        int milliseconds;
        int ticks;
    } delays[] = {{0, 43}, {-10, 43}, {1, 1},     {10, 1},     {20, 1},
                  {30, 2}, {700, 43}, {1000, 61}, {4180, 255}, {60000, 255}};
    for (const auto& delay : delays)
        EXPECT_EQ(TicksFromDelay(delay.milliseconds, 43), delay.ticks) << delay.milliseconds;
}

// Three pictures over a 4 x 1 GIF: the first whole, the second over two
// pixels with the disposal under test, the third over the last two with a
// transparent pixel (its palette entry black) over a white one.
struct DisposalCase {
    int disposal;
    std::string third;
};

class GifDisposal : public ::testing::TestWithParam<DisposalCase> {};

TEST_P(GifDisposal, FramesAreSeenAsTheGifShowsThem)
{
    const std::vector<GifPiece> pieces = {
        {0, 0, 4, 1, {kWhite, kBlack, kWhite, kWhite}, DISPOSE_DO_NOT, 5, -1},
        {0, 0, 2, 1, {kBlack, kWhite}, GetParam().disposal, 0, -1},
        {2, 0, 2, 1, {kClear, kBlack}, DISPOSE_DO_NOT, 100, kClear},
    };
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("disposal.gif"));
    ASSERT_TRUE(WriteFile(name, MakeGif(4, 1, pieces)));

    const TPictureFrames frames = ReadPictureFrames(name, 6, 2, 43, 10);
    ASSERT_EQ(frames.error, "");
    ASSERT_EQ(frames.screens.size(), 3u);
    EXPECT_EQ(frames.frameCount, 3);
    EXPECT_EQ(frames.pictureSize, QSize(4, 1));
    EXPECT_EQ(Row(frames.screens[0], 0), ".#....");
    EXPECT_EQ(Row(frames.screens[1], 0), "#.....");
    EXPECT_EQ(Row(frames.screens[2], 0), GetParam().third);
    EXPECT_EQ(Row(frames.screens[2], 1), "......") << "below the picture stays dark";
    EXPECT_EQ(frames.times, (std::vector<uint8_t>{3, 43, 61}));
}

INSTANTIATE_TEST_SUITE_P(EachDisposal, GifDisposal,
                         ::testing::Values(DisposalCase{DISPOSAL_UNSPECIFIED, "#..#.."},
                                           DisposalCase{DISPOSE_DO_NOT, "#..#.."},
                                           DisposalCase{DISPOSE_BACKGROUND, "...#.."},
                                           DisposalCase{DISPOSE_PREVIOUS, ".#.#.."}));

TEST(GifTransparency, TransparentCountsAsLightAndGreyByThePasteRule)
{
    // A transparent black, a black, a grey of mean exactly 100 and a white.
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("clear.gif"));
    ASSERT_TRUE(
        WriteFile(name, MakeGif(4, 1, {{0, 0, 4, 1, {kClear, kBlack, kGrey, kWhite}, 0, 0, kClear}})));
    const TPictureFrames frames = ReadPictureFrames(name, 4, 1, 43, 10);
    ASSERT_EQ(frames.error, "");
    ASSERT_EQ(frames.screens.size(), 1u);
    EXPECT_EQ(Row(frames.screens[0], 0), ".#..");
    EXPECT_EQ(frames.times, std::vector<uint8_t>{43}) << "no delay: the default time";
}

// Three 6 x 2 pictures with delays of 0.05, 0.2 and 1 s; the bytes where the
// second picture begins and ends (after its graphics control block).
struct ThreeFrameGif {
    QByteArray bytes;
    qsizetype secondStart = 0;
    qsizetype secondEnd = 0;
};

ThreeFrameGif MakeThreeFrameGif()
{
    std::vector<GifPiece> pieces;
    for (int i = 0; i < 3; ++i) {
        GifPiece piece{0, 0, 6, 2, {}, DISPOSE_DO_NOT, (i == 0 ? 5 : i == 1 ? 20 : 100), -1};
        for (int p = 0; p < 12; ++p)
            piece.indices.push_back(static_cast<unsigned char>((p + i) % 3 == 0 ? kBlack : kWhite));
        pieces.push_back(piece);
    }
    ThreeFrameGif gif;
    gif.bytes = MakeGif(6, 2, pieces);
    // Each file ends with the trailer byte, 0x3B.
    gif.secondStart = MakeGif(6, 2, {pieces[0]}).size() - 1;
    gif.secondEnd = MakeGif(6, 2, {pieces[0], pieces[1]}).size() - 1;
    return gif;
}

// A GIF cut short is refused naming the file and the frame it ends in; one
// that lacks only its trailer is whole, with the delays of its own.
TEST(GifImport, ACutGifIsRefusedAndOneWithoutItsTrailerKeepsItsDelays)
{
    const ThreeFrameGif gif = MakeThreeFrameGif();
    ASSERT_EQ(gif.bytes.back(), '\x3B');
    QTemporaryDir folder;
    const struct {
        const char* name;
        QByteArray bytes;
        int damagedFrame;  // 0 for a whole picture
    } cases[] = {
        {"whole.gif", gif.bytes, 0},
        {"notrailer.gif", gif.bytes.chopped(1), 0},
        {"cut2.gif", gif.bytes.left((gif.secondStart + gif.secondEnd) / 2), 2},
        {"cut2late.gif", gif.bytes.left(gif.secondEnd - 2), 2},
        {"cut3.gif", gif.bytes.left(gif.secondEnd + 12), 3},
        {"cut1.gif", gif.bytes.left(gif.secondStart - 3), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = folder.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(WriteFile(name, c.bytes));
        TmyProject project;
        const TImportResult result = ImportAnimation(project, 0, name, 43);
        if (c.damagedFrame == 0) {
            ASSERT_EQ(result.error, "");
            ASSERT_EQ(project.positions[0].Count(), 3);
            const auto& frames = project.positions[0].frames;
            EXPECT_EQ(frames[0].time, 3);
            EXPECT_EQ(frames[1].time, 12);
            EXPECT_EQ(frames[2].time, 61);
            EXPECT_EQ(frames[2].screen->GetPixel(1, 0), 1);
            continue;
        }
        const std::string frame = "frame " + std::to_string(c.damagedFrame) + " is damaged: ";
        EXPECT_EQ(result.error.rfind(name.toStdString() + ":" + frame, 0), 0u) << result.error;
        EXPECT_GT(result.error.size(), name.toStdString().size() + 1 + frame.size()) << result.error;
        EXPECT_EQ(project.positions[0].Count(), 0);
        EXPECT_TRUE(project.screens.empty());
    }
}

// A still picture larger than the sign gives its top-left part and a
// warning with its size; a smaller one lands in the top-left corner.
TEST(PngImport, LargerAndSmallerThanTheSign)
{
    QTemporaryDir folder;
    const struct {
        QSize size;
        bool warned;
    } pictures[] = {{{100, 20}, true}, {{10, 4}, false}, {{72, 10}, false}, {{73, 10}, true}};
    for (const auto& picture : pictures) {
        QImage image(picture.size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((x + 2 * y) % 3 == 0)
                    image.setPixel(x, y, qRgb(0, 0, 0));
        image.setPixel(1, 0, qRgba(0, 0, 0, 0));  // transparent black
        const QString name =
            folder.filePath(QStringLiteral("p%1x%2.png").arg(image.width()).arg(image.height()));
        ASSERT_TRUE(image.save(name));

        TmyProject project;  // 72 x 10
        project.positions[3].Add(project.AddScreen(), 9);
        const TImportResult result = ImportAnimation(project, 3, name, 50);
        ASSERT_EQ(result.error, "");
        EXPECT_EQ(result.firstFrame, 1);
        EXPECT_EQ(result.added, 1);
        ASSERT_EQ(project.positions[3].Count(), 2);
        const TmyFrame& frame = project.positions[3].frames[1];
        EXPECT_EQ(frame.time, 50);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 72; ++x) {
                const bool inside = x < image.width() && y < image.height();
                const bool lit = inside && !(x == 1 && y == 0) && (x + 2 * y) % 3 == 0;
                ASSERT_EQ(frame.screen->GetPixel(x, y) != 0, lit)
                    << name.toStdString() << " " << x << "," << y;
            }
        }
        if (picture.warned) {
            const std::string size =
                std::to_string(picture.size.width()) + " x " + std::to_string(picture.size.height());
            EXPECT_EQ(result.warning.rfind(name.toStdString() + ":", 0), 0u) << result.warning;
            EXPECT_NE(result.warning.find(size), std::string::npos) << result.warning;
        } else {
            EXPECT_EQ(result.warning, "");
        }
    }
}

// The toolkit's allocation limit for one picture, in megabytes, set for a
// test and put back after it.
class AllocationLimit {
public:
    explicit AllocationLimit(int megabytes) : saved_(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(megabytes);
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(saved_); }
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

private:
    int saved_;
};

// A picture beyond the toolkit's allocation limit is read in its top-left
// part where its format allows (PNG through libpng, JPEG by the toolkit),
// with the "larger than the sign" warning; one that can only be read whole
// is refused saying why.
TEST(PictureImport, APictureTooLargeToReadWholeGivesItsTopLeftPart)
{
    const AllocationLimit limit(1);  // 1000 x 600 pixels of 4 bytes pass it
    QTemporaryDir folder;
    QImage image(1000, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 72; ++x)
            if ((x * 3 + y) % 7 == 0)
                image.setPixel(x, y, qRgb(0, 0, 0));
    image.setPixel(72, 0, qRgb(0, 0, 0));  // outside the sign
    for (const char* format : {"png", "jpg", "bmp"}) {
        SCOPED_TRACE(format);
        const QString name = folder.filePath(QStringLiteral("big.%1").arg(QLatin1String(format)));
        ASSERT_TRUE(image.save(name, format, 100));
        TmyProject project;
        const TImportResult result = ImportAnimation(project, 0, name, 43);
        if (std::string(format) == "bmp") {
            EXPECT_EQ(
                result.error.rfind(
                    name.toStdString() + ":the picture is 1000 x 600 pixels, too large to read whole", 0),
                0u)
                << result.error;
            EXPECT_NE(result.error.find("cannot be read in part"), std::string::npos) << result.error;
            EXPECT_TRUE(project.screens.empty());
            continue;
        }
        ASSERT_EQ(result.error, "");
        EXPECT_NE(result.warning.find("the picture is 1000 x 600 pixels, larger than the sign"),
                  std::string::npos)
            << result.warning;
        ASSERT_EQ(project.positions[0].Count(), 1);
        const TmyScreen& screen = *project.positions[0].frames[0].screen;
        int wrong = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 72; ++x)
                wrong += (screen.GetPixel(x, y) != 0) != ((x * 3 + y) % 7 == 0) ? 1 : 0;
        EXPECT_EQ(wrong, 0);
    }
}

// The CRC-32 of PNG chunks (ISO 3309), over the chunk's type and data.
quint32 PngCrc(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<uchar>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

QByteArray BigEndian(quint32 value)
{
    QByteArray bytes(4, 0);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(value >> (24 - 8 * i));
    return bytes;
}

// An animated PNG is read by the toolkit as its first frame: the import
// says that only one of its frames was read.
TEST(PictureImport, AnAnimatedPngSaysThatOnlyOneFrameWasRead)
{
    QImage image(8, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(2, 1, qRgb(0, 0, 0));
    QTemporaryDir folder;
    const QString still = folder.filePath(QStringLiteral("still.png"));
    ASSERT_TRUE(image.save(still));
    QFile file(still);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray png = file.readAll();
    // The animation control chunk after the header (8 + 25 bytes): 4 frames,
    // played once.
    const QByteArray control = QByteArray("acTL") + BigEndian(4) + BigEndian(1);
    png.insert(33, BigEndian(8) + control + BigEndian(PngCrc(control)));
    const QString animated = folder.filePath(QStringLiteral("animated.png"));
    ASSERT_TRUE(WriteFile(animated, png));

    for (const QString& name : {still, animated}) {
        TmyProject project;
        const TImportResult result = ImportAnimation(project, 0, name, 43);
        ASSERT_EQ(result.error, "") << name.toStdString();
        ASSERT_EQ(project.positions[0].Count(), 1);
        EXPECT_EQ(project.positions[0].frames[0].screen->GetPixel(2, 1), 1);
        if (name == still)
            EXPECT_EQ(result.warning, "");
        else
            EXPECT_EQ(result.warning,
                      name.toStdString() + ":the picture has 4 frames, but only one could be read");
    }
}

TEST(PictureImport, RefusesWhatIsNoPictureNamingTheFile)
{
    QTemporaryDir folder;
    const QByteArray gif = MakeGif(4, 1, {{0, 0, 4, 1, {0, 1, 0, 1}, 0, 5, -1}});
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"empty.gif", {}},
        {"empty.png", {}},
        {"header.gif", gif.left(13)},
        {"text.png", "this is not a picture\n"},
        {"cut.png", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
    };
    std::vector<QString> names;
    for (const auto& file : files) {
        names.push_back(folder.filePath(QString::fromLatin1(file.name)));
        ASSERT_TRUE(WriteFile(names.back(), file.bytes));
    }
    names.push_back(folder.filePath(QStringLiteral("missing.gif")));
    names.push_back(folder.filePath(QStringLiteral("folder.gif")));
    ASSERT_TRUE(QDir().mkdir(names.back()));
    // Opening a named pipe would wait for a writer for ever.
    if (testing::MakeNamedPipe(QFile::encodeName(folder.filePath(QStringLiteral("pipe.gif"))).constData()))
        names.push_back(folder.filePath(QStringLiteral("pipe.gif")));

    for (const QString& name : names) {
        TmyProject project;
        const TImportResult result = ImportAnimation(project, 0, name, 43);
        EXPECT_EQ(result.error.rfind(name.toStdString() + ":", 0), 0u) << result.error;
        EXPECT_GT(result.error.size(), name.toStdString().size() + 1) << "a reason follows the name";
        EXPECT_EQ(project.positions[0].Count(), 0) << name.toStdString();
        EXPECT_TRUE(project.screens.empty());
    }
}

// Fills other positions until only `room` frames of the format fit.
void FillUpTo(TmyProject& project, int room)
{
    while (FramesThatFit(project, 0) > room)
        project.positions[1].Add(project.AddScreen(), 1);
}

// The sign's memory bounds an import by its bytes (72 x 10) or by its 256
// screens (33 x 6): as many frames as fit are taken, one more is refused
// with the numbers, and nothing of it is added.
TEST(PictureImport, AsManyFramesAsTheImageHolds)
{
    const struct {
        int width;
        int height;
        int room;
    } cases[] = {{72, 10, 3}, {33, 6, 2}, {33, 6, 0}};
    QTemporaryDir folder;
    for (const auto& c : cases) {
        TmyProject source;
        source.SetDisplayFormat(c.width, c.height);
        // Screens of their own: an export writes the same lamps in a row once.
        for (int i = 0; i <= c.room; ++i) {
            TmyScreen* screen = source.AddScreen();
            screen->SetPixel(i, 0, 1);
            source.positions[0].Add(screen, 10);
        }
        const QString tooMany = folder.filePath(QStringLiteral("many.gif"));
        ASSERT_EQ(ExportAnimation(source.positions[0], tooMany, {}).error, "");

        TmyProject project;
        project.SetDisplayFormat(c.width, c.height);
        FillUpTo(project, c.room);
        ASSERT_EQ(FramesThatFit(project, 0), c.room);
        const size_t pool = project.screens.size();
        const TImportResult refused = ImportAnimation(project, 0, tooMany, 43);
        EXPECT_EQ(refused.error.rfind(tooMany.toStdString() + ":", 0), 0u);
        EXPECT_NE(refused.error.find(std::to_string(c.room + 1) + " frames"), std::string::npos)
            << refused.error;
        EXPECT_NE(refused.error.find("room for " + std::to_string(c.room)), std::string::npos)
            << refused.error;
        EXPECT_EQ(project.positions[0].Count(), 0);
        EXPECT_EQ(project.screens.size(), pool);

        if (c.room == 0)
            continue;
        source.positions[0].Delete(0);
        const QString fits = folder.filePath(QStringLiteral("fits.gif"));
        ASSERT_EQ(ExportAnimation(source.positions[0], fits, {}).error, "");
        const TImportResult taken = ImportAnimation(project, 0, fits, 43);
        ASSERT_EQ(taken.error, "");
        EXPECT_EQ(project.positions[0].Count(), c.room);
        TMemImage image;
        EXPECT_GE(CompileImage(project, image), 0) << "the project still fits";
        EXPECT_EQ(FramesThatFit(project, 0), 0);
    }
}

}  // namespace
}  // namespace lumivane
