// export and import, run as the built lumivane-cli.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include "tests/namedPipe.h"
#include "cliRunner.h"
#include "formats/animationExport.h"
#include "model/displayFile.h"

namespace lumivane {
namespace {

using testing::RunCli;

// Each test gets a new folder, which goes away with the fixture object.
class CliPictureTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir_.filePath(name); }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A GIF of frames of the format with these times.
    QString Animation(const QString& name, int width, int height, const std::vector<int>& times) const
    {
        // The project stays alive until the export is done, as the frames refer to its screens by
        // pointer. Frame i has one lit lamp in each column, in row (x + i) % height: a diagonal
        // that moves down by one row a frame. Frames therefore differ as long as there are no more
        // of them than rows. The times must lie in 0 to 255 to survive the cast.
        TmyProject project;
        project.SetDisplayFormat(width, height);
        for (size_t i = 0; i < times.size(); ++i) {
            TmyScreen* screen = project.AddScreen();
            for (int x = 0; x < width; ++x)
                screen->SetPixel(x, (x + static_cast<int>(i)) % height, 1);
            project.positions[0].Add(screen, static_cast<uint8_t>(times[i]));
        }
        EXPECT_EQ(ExportAnimation(project.positions[0], Path(name), {}).error, "");
        return Path(name);
    }

    QTemporaryDir dir_;
};

// Importing a GIF and exporting the position again gives the same bytes;
// a second import adds to the file named by --into.
TEST_F(CliPictureTest, ImportThenExportGivesTheSameGif)
{
    // Four different times, with the largest value a frame can hold among them, so that a time
    // that is lost, rounded or swapped on the way changes the bytes of the second GIF.
    const QString gif = Animation("in.gif", 48, 16, {1, 43, 255, 100});
    auto run = RunCli({"import", gif, "-o", Path("a.gdf"), "--position", "5", "--format", "48x16"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The cost goes to the error stream. The next check allows that one line only, so an
    // unexpected warning fails the test.
    EXPECT_TRUE(run.err.startsWith("adds 4 frames, 4 screens, ")) << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1) << "the cost line alone: " << run.err.toStdString();
    // "05" must mean the same position as "5" in the import above.
    run = RunCli({"export", Path("a.gdf"), "--position", "05", "-o", Path("out.gif")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(Read(Path("out.gif")), Read(gif));

    // There is no --format here: the display format has to come from the file named by --into,
    // which the width of 48 below confirms.
    run = RunCli({"import", gif, "--into", Path("a.gdf"), "-o", Path("b.gdf"), "--position", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const DisplayFileContent opened = OpenDisplayFile(Path("b.gdf").toStdString());
    ASSERT_TRUE(opened.project) << opened.error;
    EXPECT_EQ(opened.project->dispWidth, 48);
    // 4 frames were there and 4 are added. Frame 6 is the third of the second group (4 + 2), so it
    // has the third time, 255.
    EXPECT_EQ(opened.project->positions[5].Count(), 8);
    EXPECT_EQ(opened.project->positions[5].frames[6].time, 255);
}

TEST_F(CliPictureTest, ExportWritesPngFramesOrAStripWithLamps)
{
    const QString gif = Animation("in.gif", 33, 6, {10, 20, 30});
    ASSERT_EQ(RunCli({"import", gif, "-o", Path("a.gdf"), "--position", "0", "--format", "33x6"}).exitCode,
              0);
    auto run = RunCli({"export", Path("a.gdf"), "--position", "0", "-o", Path("f.png"), "--scale", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Several frames need several files: a number of three digits, counted from 0, goes between
    // the name and its extension. At scale 2 the 33 x 6 lamps become 66 x 12 pixels, stored with
    // one bit each.
    for (const char* name : {"f_000.png", "f_001.png", "f_002.png"}) {
        const QImage frame(Path(QLatin1String(name)));
        EXPECT_EQ(frame.size(), QSize(66, 12)) << name;
        EXPECT_EQ(frame.depth(), 1) << name;
    }
    run = RunCli({"export", Path("a.gdf"), "--position", "0", "-o", Path("s.png"), "--strip", "--lamps",
                  "--scale", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage strip(Path("s.png"));
    // The three frames stand side by side, 3 * 33 lamps of 5 pixels each: 495 x 30.
    ASSERT_EQ(strip.size(), QSize(3 * 33 * 5, 6 * 5));
    // (2, 2) is the middle of the first 5 x 5 cell. Frame 0 of Animation lights row 0 in column 0,
    // so that lamp has to be on.
    EXPECT_EQ(strip.pixel(2, 2), qRgb(128, 0, 0)) << "lamp (0, 0) of the first frame is lit";
}

// Files already there are kept unless --force: the export names the first
// of them, says how many more, and writes none of its files.
TEST_F(CliPictureTest, ExportReplacesNoFileWithoutForce)
{
    const struct {
        QStringList there;  // files made beforehand
        QStringList extra;  // export arguments besides -o
        const char* output;
        const char* message;  // after the first name; empty when the export goes ahead
    } cases[] = {
        {{"f.png"}, {}, "f.png", ""},  // the name asked for, which is never written
        {{"f_001.png", "f_002.png"},
         {},
         "f.png",
         ":already there (and 1 more of the files to write); --force replaces it"},
        {{"g.gif"}, {}, "g.gif", ":already there; --force replaces it"},
        {{"s.png"}, {"--strip"}, "s.png", ":already there; --force replaces it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        // Starts each case with an empty folder under the same path, so that files exported by an
        // earlier case are not found as already there. dir_ stays usable because it only refers to
        // the folder by its path.
        QDir(dir_.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir_.path()));
        const QString gif = Animation("in.gif", 33, 6, {10, 20, 30});
        ASSERT_EQ(
            RunCli({"import", gif, "-o", Path("a.gdf"), "--position", "0", "--format", "33x6"}).exitCode, 0);
        for (const QString& name : c.there) {
            QFile file(Path(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // Known contents, so that a file left alone can be told from one that was replaced.
            file.write("mine");
        }
        QStringList args{"export", Path("a.gdf"), "--position", "0", "-o", Path(QLatin1String(c.output))};
        args += c.extra;
        auto run = RunCli(args);
        if (*c.message == 0) {
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
            continue;
        }
        EXPECT_EQ(run.exitCode, 1);
        // The whole output is compared. In the second case f_000.png is free, so the first name
        // reported is f_001.png, and f_002.png is the "1 more".
        EXPECT_EQ(QString::fromUtf8(run.err),
                  QStringLiteral("lumivane-cli: ") + Path(c.there.first()) + QLatin1String(c.message) + "\n");
        for (const QString& name : c.there)
            EXPECT_EQ(Read(Path(name)), "mine") << name.toStdString();
        // The export would write f_000.png first, and nothing stands in its way. Its absence shows
        // that all the names are checked before the first file is written.
        EXPECT_FALSE(QFile::exists(Path("f_000.png")));

        // The same arguments with --force must now succeed and replace each of the files made
        // beforehand.
        run = RunCli(args + QStringList{"--force"});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        for (const QString& name : c.there)
            EXPECT_NE(Read(Path(name)), "mine") << name.toStdString();
    }
}

TEST_F(CliPictureTest, WrongUsageIsRefusedWithCode2)
{
    const QString gif = Animation("in.gif", 72, 10, {10});
    ASSERT_EQ(RunCli({"import", gif, "-o", Path("a.gdf"), "--position", "0"}).exitCode, 0);
    // Each line is wrong in one point: an option is missing, a value is malformed or out of range,
    // or two options do not go together. Position 30 is the first number past the 30 positions,
    // which count from 0. The last line asks for an end that comes before its start.
    const QStringList cases[] = {
        {"export", Path("a.gdf"), "-o", Path("x.gif")},
        {"export", Path("a.gdf"), "--position", "30", "-o", Path("x.gif")},
        {"export", Path("a.gdf"), "--position", "0", "-o", Path("x.bmp")},
        {"export", Path("a.gdf"), "--position", "0", "-o", Path("x.gif"), "--strip"},
        {"export", Path("a.gdf"), "--position", "0", "-o", Path("x.gif"), "--scale", "33"},
        {"export", Path("a.gdf"), "--position", "0"},
        {"import", gif, "--position", "0"},
        {"import", gif, "-o", Path("b.gdf")},
        {"import", gif, "-o", Path("b.gdf"), "--position", "0", "--format", "10x10"},
        {"import", gif, "-o", Path("b.gdf"), "--position", "0", "--fit", "wide"},
        {"import", gif, "-o", Path("b.gdf"), "--position", "0", "--dither", "bayer16"},
        {"import", gif, "-o", Path("b.gdf"), "--position", "0", "--threshold", "257"},
        {"import", gif, "-o", Path("b.gdf"), "--position", "0", "--threshold", "half"},
        {"import", gif, "-o", Path("b.gdf"), "--position", "0", "--gamma", "0"},
        {"import", gif, "-o", Path("b.gdf"), "--position", "0", "--brightness", "101"},
        {"import", gif, "-o", Path("b.gdf"), "--position", "0", "--contrast", "-101"},
        {"import", gif, "-o", Path("b.gdf"), "--position", "0", "--offset", "3"},
        {"import", gif, "-o", Path("b.gdf"), "--position", "0", "--offset", "3,4", "--fit", "fit"},
        {"import", gif, "-o", Path("b.gdf"), "--position", "0", "--every", "0"},
        {"import", gif, "-o", Path("b.gdf"), "--position", "0", "--start", "soon"},
        {"import", gif, "-o", Path("b.gdf"), "--position", "0", "--end", "1:75"},
        {"import", gif, "-o", Path("b.gdf"), "--position", "0", "--end", "2", "--start", "3"},
    };
    for (const QStringList& args : cases) {
        const auto run = RunCli(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        // A value of the conversion that is wrong is named by its option.
        if (args.size() > 7 && args[6] != QLatin1String("--format")) {
            EXPECT_TRUE(run.err.contains(args[6].toUtf8())) << run.err.toStdString();
        }
        // The cases share these two output names, so a file written by any refused command is
        // noticed.
        EXPECT_FALSE(QFile::exists(Path("x.gif")));
        EXPECT_FALSE(QFile::exists(Path("b.gdf")));
    }
}

// The conversion's options reach the lamps; several files (or a numbered
// pattern) are frames in one go; --dry-run says what they cost and writes
// nothing.
TEST_F(CliPictureTest, ImportFitsDithersAndTakesSeveralFiles)
{
    // The picture is twice the size of the 72 x 10 display in both directions. Its top left 36 x
    // 10 pixels are black and the rest is white; black pixels become lit lamps.
    QImage block(144, 20, QImage::Format_RGB32);
    block.fill(Qt::white);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 36; ++x)
            block.setPixel(x, y, qRgb(0, 0, 0));
    ASSERT_TRUE(block.save(Path("shot_1.png")));
    // The second picture is black all over, so the two frames differ and need a screen each.
    block.fill(Qt::black);
    ASSERT_TRUE(block.save(Path("shot_2.png")));
    const struct {
        QStringList options;
        // With no options the picture is cut and not scaled, so all 36 x 10 black pixels stay.
        // "fit" and "stretch" halve it to 18 x 5. An offset of -30,5 leaves columns 0 to 5 and
        // rows 5 to 9, which is 6 x 5. Pure black and white leave no error to spread and nothing
        // for the brightness settings to tip over, so the last two cases give plain counts as
        // well.
        int litInFirst;
    } cases[] = {
        {{}, 36 * 10},
        {{"--fit", "fit"}, 18 * 5},
        {{"--fit", "fit", "--invert"}, 72 * 10 - 18 * 5},
        {{"--fit", "none", "--offset", "-30,5"}, 6 * 5},
        {{"--fit", "stretch", "--dither", "floyd-steinberg"}, 18 * 5},
        {{"--threshold", "auto", "--gamma", "2", "--brightness", "-10", "--contrast", "20"}, 36 * 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        // Takes away the previous case's result, so that the file opened below can only come from
        // this import.
        QFile::remove(Path("c.gdf"));
        const auto run = RunCli(
            QStringList{"import", Path("shot_%d.png"), "-o", Path("c.gdf"), "--position", "2"} + c.options);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("adds 2 frames, 2 screens")) << run.err.toStdString();
        const DisplayFileContent opened = OpenDisplayFile(Path("c.gdf").toStdString());
        ASSERT_TRUE(opened.project) << opened.error;
        const TmyAnim& anim = opened.project->positions[2];
        ASSERT_EQ(anim.Count(), 2);
        int lit = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 72; ++x)
                lit += anim.frames[0].screen->GetPixel(x, y) != 0 ? 1 : 0;
        EXPECT_EQ(lit, c.litInFirst);
        // A still picture brings no time of its own, and its frame gets 43.
        EXPECT_EQ(anim.frames[1].time, 43);
    }
    const auto dry = RunCli({"import", Path("shot_1.png"), Path("shot_2.png"), Path("shot_1.png"),
                             "--position", "0", "--dry-run"});
    EXPECT_EQ(dry.exitCode, 0) << dry.err.toStdString();
    // The first picture is given twice: it makes two frames but is stored as one screen.
    EXPECT_TRUE(dry.err.contains("adds 3 frames, 2 screens")) << dry.err.toStdString();
    EXPECT_TRUE(dry.out.isEmpty());
    // c.gdf is left from the last pass of the loop, so the dry run has added no image.
    EXPECT_EQ(QDir(dir_.path()).entryList({QStringLiteral("*.gdf")}), QStringList{QStringLiteral("c.gdf")});
}

TEST_F(CliPictureTest, FailuresNameTheFileAndWriteNothing)
{
    const QString gif = Animation("in.gif", 72, 10, {10});
    ASSERT_EQ(RunCli({"import", gif, "-o", Path("a.gdf"), "--position", "0"}).exitCode, 0);
    const bool piped = testing::MakeNamedPipe(QFile::encodeName(Path("pipe.gif")).constData());
    // Only the size counts here: it is larger than the display, which the last part of this test
    // needs.
    QImage(100, 20, QImage::Format_RGB32).save(Path("wide.png"));
    // The message must have the file's name with a colon after it and, somewhere, the text in
    // says. An empty says accepts any reason, as the system's wording for a missing file differs.
    const struct {
        QStringList args;
        QString named;
        const char* says;
    } cases[] = {
        {{"export", Path("a.gdf"), "--position", "1", "-o", Path("x.gif")}, Path("a.gdf"), "no frames"},
        {{"import", Path("pipe.gif"), "-o", Path("b.gdf"), "--position", "0"},
         Path("pipe.gif"),
         "not a regular file"},
        {{"import", gif, "--into", Path("a.gdf"), "--format", "33x6", "-o", Path("b.gdf"), "--position", "0"},
         Path("a.gdf"),
         "72x10"},
        {{"import", Path("missing.png"), "-o", Path("b.gdf"), "--position", "0"}, Path("missing.png"), ""},
    };
    for (const auto& c : cases) {
        // Without a pipe the file would be missing, and the message would not be the one expected
        // here.
        if (c.named == Path("pipe.gif") && !piped) continue;
        const auto run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args.join(' ').toStdString();
        const QString err = QString::fromUtf8(run.err);
        EXPECT_TRUE(err.contains(c.named + QLatin1Char(':'))) << err.toStdString();
        EXPECT_TRUE(err.contains(QLatin1String(c.says))) << err.toStdString();
        EXPECT_FALSE(QFile::exists(Path("x.gif")));
        EXPECT_FALSE(QFile::exists(Path("b.gdf")));
    }

    // A picture larger than the display is not a failure: the import goes ahead with code 0 and
    // only warns, giving the picture's size.
    const auto wide = RunCli({"import", Path("wide.png"), "-o", Path("w.gdf"), "--position", "0"});
    EXPECT_EQ(wide.exitCode, 0);
    EXPECT_TRUE(wide.err.contains("warning")) << wide.err.toStdString();
    EXPECT_TRUE(wide.err.contains("100 x 20")) << wide.err.toStdString();
}

}  // namespace
}  // namespace lumivane
