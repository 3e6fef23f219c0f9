// play, run as the built lumivane-cli.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "cliRunner.h"
#include "model/displayFile.h"
#include "model/memImage.h"

namespace lumivane {
namespace {

using testing::RunCli;

class CliPlayTest : public ::testing::Test {
protected:
    // A 33 x 6 display file: position 2 shows a diagonal for 43 ticks, then a
    // full bottom row for 0 ticks; position 3 has two frames of 1 tick.
    QString File()
    {
        TmyProject project;
        project.SetDisplayFormat(33, 6);
        TmyScreen* diagonal = project.AddScreen();
        for (int i = 0; i < 6; ++i)
            diagonal->SetPixel(i, i, 1);
        TmyScreen* row = project.AddScreen();
        for (int x = 0; x < 33; ++x)
            row->SetPixel(x, 5, 1);
        project.positions[2].Add(diagonal, 43);
        project.positions[2].Add(row, 0);
        project.positions[3].Add(diagonal, 1);
        project.positions[3].Add(row, 1);
        auto image = std::make_unique<TMemImage>();
        const int last = CompileImage(project, *image);
        EXPECT_GE(last, 0);
        const QString name = dir_.filePath("sign.gdf");
        EXPECT_EQ(WriteDisplayFile(name.toStdString(), *image, last), "");
        return name;
    }

    QTemporaryDir dir_;
};

TEST_F(CliPlayTest, FramesPrintsEachFrameWithItsTime)
{
    const auto run = RunCli({"play", File(), "--position", "2", "--frames"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString blank(27, QLatin1Char(' '));
    const QString full(33, QChar(0x2584));
    const QString expected =
        QStringLiteral("frame 1 of 2 \u00b7 0.70 s \u00b7 00:00.0\n") + QStringLiteral("\u2580\u2584") +
        QString(31, QLatin1Char(' ')) + "\n" + QStringLiteral("  \u2580\u2584") +
        QString(29, QLatin1Char(' ')) + "\n" + QStringLiteral("    \u2580\u2584") + blank + "\n" +
        QStringLiteral("frame 2 of 2 \u00b7 0.00 s \u00b7 00:00.7\n") + QString(33, QLatin1Char(' ')) + "\n" +
        QString(33, QLatin1Char(' ')) + "\n" + full + "\n";
    EXPECT_EQ(QString::fromUtf8(run.out), expected);
    EXPECT_TRUE(run.err.isEmpty());
}

// Not on a terminal, the frames follow one another: two rounds of two
// frames (fewer when the program wakes late and a frame's time has passed),
// and playback that reaches a frame of 0 ticks ends on it.
TEST_F(CliPlayTest, LoopsEndPlayback)
{
    const QString file = File();
    auto run = RunCli({"play", file, "--position", "3", "--loops", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith("frame 1 of 2"));
    EXPECT_GE(run.out.count("frame "), 1);
    EXPECT_LE(run.out.count("frame "), 4);
    run = RunCli({"play", file, "--position", "02", "--loops", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.count("frame "), 2);
}

TEST_F(CliPlayTest, RefusesWhatCannotBePlayed)
{
    const QString file = File();
    const struct {
        QStringList args;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"--position", "4"}, 1, "position 04 has no frames"},
        {{"--position", "30"}, 2, "--position 30: expected 0 to 29"},
        {{}, 2, "missing --position N"},
        {{"--position", "3", "--loops", "0"}, 2, "--loops 0: expected 1 or more"},
        {{"--position", "3", "--loops", "2", "--frames"}, 2, "no --loops with it"},
    };
    for (const auto& c : cases) {
        const auto run = RunCli(QStringList{"play", file} + c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.message;
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    }
    const auto run = RunCli({"play", dir_.filePath("none.gdf"), "--position", "1", "--frames"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("none.gdf")) << run.err.toStdString();
}

}  // namespace
}  // namespace lumivane
