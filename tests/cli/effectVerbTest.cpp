// effect, run as the built lumivane-cli.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "cliRunner.h"
#include "model/displayFile.h"
#include "text/transliterate.h"

namespace lumivane {
namespace {

using testing::RunCli;

// GoogleTest builds a new fixture for each test, so every test has its own folder and file names
// such as a.gdf can be used again.
class CliEffectTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir_.filePath(name); }
    // A display file of 72 x 10 whose position 0 shows `screens` distinct screens.
    QString Project(const QString& name, int screens)
    {
        TmyProject project;
        for (int i = 0; i < screens; ++i) {
            TmyScreen* screen = project.AddScreen();
            // Screen i lights only pixel i, counted row by row, which makes the screens distinct:
            // screen 100 lights column 28 of row 1. With 10 rows this holds for up to 720 screens.
            screen->SetPixel(i % 72, i / 72, 1);
            project.positions[0].Add(screen, 43);
        }
        TMemImage image;
        const int lastOffset = CompileImage(project, image);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has
        // to return one.
        EXPECT_EQ(WriteDisplayFile(Path(name).toStdString(), image, lastOffset), "");
        return Path(name);
    }

    // Removes the folder and its files when the fixture is destroyed.
    QTemporaryDir dir_;
};

TEST_F(CliEffectTest, DryRunPrintsTheCostLineAndWritesNothing)
{
    // Without screens or frames in the project, the counts in the cost line come from the effect
    // alone.
    const QString file = Project("a.gdf", 0);
    const auto run =
        RunCli({"effect", file, "--position", "3", "--text", "Hi", "--effect", "blink", "--dry-run"});
    // A screen of 72 x 10 lamps is 720 bits or 90 bytes, so the two take 180 of the 226 bytes;
    // names, frames and the record's end make up the other 46.
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Two screens of 90 packed bytes named "Blink 00N", six frames and the
    // animation record's end.
    EXPECT_EQ(QString::fromUtf8(run.out),
              QString::fromUtf8("adds 6 frames, 2 screens, 226 bytes: memory 2 % \u2192 2 %\n"));
    EXPECT_TRUE(run.err.isEmpty());
    // The one file is a.gdf itself, so the dry run left nothing beside it.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(CliEffectTest, WritesTheFramesAndWarnsOfWhatItReplacedAndLeftOut)
{
    // The replacements expected below, such as L for Ł, need the transliterator.
    if (!TTransliterator::Available())
        GTEST_SKIP() << "built without ICU";
    // Two frames stand in position 0 already. The effect adds its own after them, so its first
    // frame has index 2.
    const QString file = Project("a.gdf", 2);
    const auto run =
        RunCli({"effect", file, "--position", "0", "--text", QString::fromUtf8("Łódź ☃"), "--effect",
                "scroll-left", "--step", "4", "--valign", "middle", "--time", "2", "-o", Path("b.gdf")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString err = QString::fromUtf8(run.err);
    EXPECT_TRUE(err.contains(QString::fromUtf8("lumivane-cli: warning: replaced Ł by L, ó by o, ź by z\n")))
        << err.toStdString();
    EXPECT_TRUE(
        err.contains(QString::fromUtf8("lumivane-cli: warning: left out, no glyph in the font: ☃\n")));
    const DisplayFileContent opened = OpenDisplayFile(Path("b.gdf").toStdString());
    ASSERT_TRUE(opened.project) << opened.error;
    const TmyAnim& anim = opened.project->positions[0];
    // ASSERT, because the lines below index frame 2.
    ASSERT_GT(anim.Count(), 12);
    EXPECT_EQ(anim.frames[2].screen->text, "Scroll 001");
    EXPECT_EQ(anim.frames[2].time, 2);
    // The text enters at the right edge: four columns of it show.
    bool lit = false;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 72; ++x)
            if (anim.frames[2].screen->GetPixel(x, y)) {
                // Without this flag a dark frame would pass, as the column check runs only for lit
                // pixels.
                lit = true;
                // With a step of 4 the first frame shows the text in the last four columns: 72 - 4
                // = 68, so 68 to 71.
                EXPECT_GE(x, 68);
            }
    EXPECT_TRUE(lit);
}

TEST_F(CliEffectTest, AProjectThatWouldNotFitIsRefusedWithTheNumbers)
{
    // With 250 screens in use, 6 of the 256 are free. The typewriter effect on ten letters brings
    // the total to 260.
    const QString file = Project("full.gdf", 250);
    auto run = RunCli({"effect", file, "--position", "1", "--text", "ABCDEFGHIJ", "--effect", "typewriter",
                       "-o", Path("out.gdf")});
    EXPECT_EQ(run.exitCode, 1);
    QString err = QString::fromUtf8(run.err);
    EXPECT_TRUE(err.contains(QStringLiteral("the frames show 260 screens, more than the 256 the sign holds")))
        << err.toStdString();
    // A refused project must not leave an output file behind.
    EXPECT_FALSE(QFile::exists(Path("out.gdf")));

    // A dry run that does not fit still prints its cost on standard output, but ends with 1 and
    // puts its advice on standard error.
    run =
        RunCli({"effect", file, "--position", "1", "--text", "Hello", "--effect", "scroll-up", "--dry-run"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.startsWith("adds "));
    err = QString::fromUtf8(run.err);
    EXPECT_TRUE(err.contains(QStringLiteral("is the smallest that fits"))) << err.toStdString();
}

// The limit counts the characters a user sees: an emoji is one, a letter
// with its accent too. What has no glyph is named, never written as it is.
TEST_F(CliEffectTest, TextsCountAndNameCharactersAsTheUserSeesThem)
{
    const QString file = Project("a.gdf", 0);
    QString text = QStringLiteral("Hi\u200D\x01S\u030C");
    // Each emoji is two UTF-16 units, so the whole text has 1013 of them, over the limit of 1000
    // that the usage test checks. Counted as the user sees them there are only about half as many,
    // so exit code 0 shows which count is used.
    for (int i = 0; i < 500; ++i)
        text += QString::fromUtf8("\U0001F600");
    text += QStringLiteral("0123456");
    const auto run =
        RunCli({"effect", file, "--position", "0", "--text", text, "--effect", "blink", "--dry-run"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString err = QString::fromUtf8(run.err);
#ifndef _WIN32
    // Unicode's names come with ICU, which the Windows build has not.
    EXPECT_TRUE(
        err.contains(QString::fromUtf8("left out, no glyph in the font: U+200D ZERO WIDTH JOINER, "
                                       "U+0001 control character, \U0001F600\n")))
        << err.toStdString();
#else
    EXPECT_TRUE(err.contains(QStringLiteral("U+200D invisible character, U+0001 control character")))
        << err.toStdString();
#endif
    // The invisible and the control character may appear only by their code, not raw in the
    // message.
    EXPECT_FALSE(err.contains(QChar(0x200D)));
    EXPECT_FALSE(err.contains(QChar(0x01)));
    // S and a combining caron are drawn as the font's \u0160.
    EXPECT_FALSE(err.contains(QStringLiteral("CARON")));
}

// One wrong call: the arguments that follow the common ones, and a part of the message that must
// appear.
struct UsageCase {
    const char* name;
    QStringList args;
    const char* message;
};

// Wrong usage ends with 2, unlike the 1 of a valid request that does not fit the sign.
TEST_F(CliEffectTest, WrongUsageIsCodeTwoWithTheReason)
{
    const QString file = Project("a.gdf", 0);
    // Each case has a single fault, so the message can only be about that one. 17 and 1001 lie
    // just past the limits of 16 and 1000, and the output case is the only one without --dry-run,
    // since a dry run needs no -o.
    const UsageCase cases[] = {
        {"effect",
         {"--text", "Hi", "--effect", "wobble", "--dry-run"},
         "--effect wobble: expected scroll-left, scroll-right, "},
        {"step",
         {"--text", "Hi", "--effect", "blink", "--step", "17", "--dry-run"},
         "--step 17: expected 1 to 16"},
        {"valign", {"--text", "Hi", "--effect", "blink", "--valign", "low", "--dry-run"}, "--valign low"},
        {"output", {"--text", "Hi", "--effect", "blink"}, "missing -o OUT.gdf"},
        {"text", {"--effect", "blink", "--dry-run"}, "missing --text"},
        {"effectTwice",
         {"--text", "Hi", "--effect", "pages", "--effect", "blink", "--dry-run"},
         "--effect is given twice (pages, blink): give it once"},
        {"flagTwice",
         {"--text", "Hi", "--effect", "blink", "--dry-run", "--dry-run"},
         "--dry-run is given twice"},
        {"tooLong",
         {"--text", QString(1001, QLatin1Char('x')), "--effect", "blink", "--dry-run"},
         "--text: at most 1000 characters"},
    };
    for (const UsageCase& c : cases) {
        const auto run = RunCli(QStringList{"effect", file, "--position", "0"} + c.args);
        // EXPECT lets the loop go on after a failure, so the case's name is printed to tell which
        // one failed.
        EXPECT_EQ(run.exitCode, 2) << c.name;
        EXPECT_TRUE(run.err.contains(c.message)) << c.name << ": " << run.err.toStdString();
    }
}

}  // namespace
}  // namespace lumivane
