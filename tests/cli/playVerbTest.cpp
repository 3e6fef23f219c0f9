// play, run as the built lumivane-cli.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#endif

#include <QProcess>
#include <QRegularExpression>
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

// A terminal is a pseudo terminal here, which Windows does not have.
#ifndef _WIN32
// What play writes to a pseudo terminal of the given size, as it is.
QByteArray PlayOnTerminal(const QStringList& args, int columns, int rows)
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master, 0);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        return {};
    const QString slaveName = QString::fromLocal8Bit(::ptsname(master));
    // Held open here too, so the terminal outlives the program for the reading.
    const int slave = ::open(slaveName.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    termios raw{};
    ::tcgetattr(slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave, TCSANOW, &raw);
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ::ioctl(master, TIOCSWINSZ, &size);
    QProcess process;
    process.setStandardOutputFile(slaveName);
    process.start(testing::CliPath(), args);
    QByteArray out;
    const auto drain = [&](int waitMs) {
        pollfd ready{master, POLLIN, 0};
        while (::poll(&ready, 1, waitMs) > 0 && (ready.revents & POLLIN)) {
            char buffer[4096];
            const ssize_t got = ::read(master, buffer, sizeof buffer);
            if (got <= 0)
                break;
            out.append(buffer, got);
            waitMs = 0;
        }
    };
    while (!process.waitForFinished(20))
        drain(0);
    drain(100);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    ::close(slave);
    ::close(master);
    return out;
}

// On a terminal every frame is drawn over the one before: no line may be
// wider than the terminal (it would wrap into rows the cursor does not go
// back over), and the cursor goes up by the lines the frame before wrote.
TEST_F(CliPlayTest, OnANarrowTerminalFramesAreCroppedAndDrawnInPlace)
{
    TmyProject project;
    TmyScreen* lit = project.AddScreen();
    for (int x = 0; x < 72; ++x)
        lit->SetPixel(x, x % 10, 1);
    project.positions[0].Add(lit, 1);
    project.positions[0].Add(project.AddScreen(), 1);
    auto image = std::make_unique<TMemImage>();
    const int last = CompileImage(project, *image);
    const QString file = dir_.filePath("wide.gdf");
    ASSERT_EQ(WriteDisplayFile(file.toStdString(), *image, last), "");

    const struct {
        int columns, rows;
        int widest;  // the widest line written
        int lines;   // lines a frame: its status and five lamp rows, or what fits
    } cases[] = {{30, 24, 30, 6}, {100, 24, 72, 6}, {30, 4, 30, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.columns << " x " << c.rows);
        const QString out = QString::fromUtf8(
            PlayOnTerminal({"play", file, "--position", "0", "--loops", "2"}, c.columns, c.rows));
        static const QRegularExpression escape(QStringLiteral("\x1b\\[(\\??[0-9]*)([A-Za-z])"));
        int widest = 0, column = 0, linesSinceUp = 0, ups = 0;
        for (qsizetype at = 0; at < out.size();) {
            const QRegularExpressionMatch m = escape.match(out, at, QRegularExpression::NormalMatch,
                                                           QRegularExpression::AnchorAtOffsetMatchOption);
            if (m.hasMatch()) {
                if (m.captured(2) == QLatin1String("A")) {
                    EXPECT_EQ(m.captured(1).toInt(), linesSinceUp);
                    linesSinceUp = 0;
                    ++ups;
                }
                at += m.capturedLength();
                continue;
            }
            if (out[at] == QLatin1Char('\n')) {
                ++linesSinceUp;
                column = 0;
            } else if (!out[at].isLowSurrogate()) {
                widest = std::max(widest, ++column);
            }
            ++at;
        }
        EXPECT_EQ(widest, c.widest);
        EXPECT_EQ(linesSinceUp, c.lines);
        EXPECT_GE(ups, 1);
    }
}

#endif  // _WIN32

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
