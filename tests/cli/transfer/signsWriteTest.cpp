// write to several signs at once, verify against the sign, and diff.
#include <QRegularExpression>

#include "transferFixture.h"

namespace lumivane {
namespace {

using testing::CliResult;
using testing::TransferVerbs;

// Adds what a write to several signs needs: the command line, a look into each sign's memory and
// the output split into lines. The index n counts the StartCable calls of the test from 0, silent
// cables included, so it need not match a port's place on the command line.
class SignsWrite : public TransferVerbs {
protected:
    // The option is repeated for each port in the order given: ports a and b yield write, the
    // file, --port a --port b. The tests expect the result lines in that same order.
    QStringList PortArgs(const QStringList& ports)
    {
        QStringList args{QStringLiteral("write"), gdf};
        for (const QString& port : ports)
            args << QStringLiteral("--port") << port;
        return args;
    }
    // Compares offsets 0 to lastOffset inclusive, hence the + 1 for the end iterator. What the
    // sign holds beyond the image is not looked at.
    bool Holds(int n) const
    {
        const auto eeprom = cables.at(static_cast<size_t>(n))->eeprom();
        return std::equal(image.begin(), image.begin() + lastOffset + 1, eeprom.begin());
    }
    // Stricter than Holds being false: the whole memory has to be 0xFF, the state an emulated sign
    // starts in, so a partly written image shows too.
    bool Erased(int n) const
    {
        const auto eeprom = cables.at(static_cast<size_t>(n))->eeprom();
        return std::all_of(eeprom.begin(), eeprom.end(), [](uint8_t b) { return b == 0xFF; });
    }
    // The output ends in a newline, which would otherwise leave an empty string at the end and
    // upset the comparisons and counts.
    static QStringList Lines(const QByteArray& out)
    {
        return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

TEST_F(SignsWrite, FourSignsAreWrittenAtOnce)
{
    QStringList ports;
    for (int i = 0; i < 4; ++i)
        ports << StartCable();
    const CliResult write = Run(PortArgs(ports));
    ASSERT_EQ(write.exitCode, 0) << write.err.constData();
    // Built in command-line order: the report follows the ports as given, whichever sign is
    // finished first.
    QStringList expected;
    for (const QString& port : ports)
        expected << port + QStringLiteral(": written and verified");
    EXPECT_EQ(Lines(write.out), expected);
    // Standard error is no terminal here: no progress lines.
    EXPECT_TRUE(write.err.isEmpty()) << write.err.constData();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Holds(i)) << i;
}

TEST_F(SignsWrite, EachSignFailsAloneWhileTheOthersSucceed)
{
    // A probe costs two replies and the write's opening one more: the first
    // cable falls silent at the write's first page, the third half-way.
    const QStringList ports = {
        StartCable(EmulatorOptions{.faults = {.stopAfterReplies = 3}}),
        StartCable(EmulatorOptions{.faults = {.flipBitInReadBlock = 0}}),
        StartCable(EmulatorOptions{.faults = {.stopAfterReplies = 3 + 2 * 20}}),
        StartCable(),
    };
    const CliResult write = Run(PortArgs(ports));
    const QStringList lines = Lines(write.out);
    // A fatal check, because the lines are indexed 0 to 3 below: each sign has to report one line,
    // failed or not.
    ASSERT_EQ(lines.size(), 4) << write.out.constData() << write.err.constData();
    EXPECT_EQ(lines[0],
              ports[0] + QStringLiteral(
                             ": Error 1: nothing answered: not a programming cable, or one without power"));
    EXPECT_EQ(
        lines[1],
        ports[1] + QStringLiteral(": Error 3: verify mismatch: the sign's memory differs from the data"));
    // The path is escaped so that it matches literally. This cable gives 3 + 2 * 20 = 43 replies,
    // forty of them after the write's opening, and either code 1 or 4 is accepted for the silence
    // that follows.
    const QRegularExpressionMatch dropped =
        QRegularExpression(QStringLiteral("^%1: Error ([14]): ").arg(QRegularExpression::escape(ports[2])))
            .match(lines[2]);
    ASSERT_TRUE(dropped.hasMatch()) << lines[2].toStdString();
    EXPECT_EQ(lines[3], ports[3] + QStringLiteral(": written and verified"));
    EXPECT_TRUE(Holds(3));
    // The exit code is the highest error among the signs. The first two give 1 and 3, so the
    // result is 3 when the dropped cable reports 1, and 4 when it reports 4.
    EXPECT_EQ(write.exitCode, std::max(3, dropped.captured(1).toInt()));
    // A failed sign has its cable switched off as well, not just the one that was written.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(CableBecomes(false, i)) << i;
}

TEST_F(SignsWrite, APortTwiceOrOneWithoutACableIsRefusedBeforeAnythingIsWritten)
{
    const QString port = StartCable();
    const QString silent = StartCable(EmulatorOptions{.faults = {.silent = true}});
    // A path such as /dev/pts/5 becomes pts/5, so comparing the two arguments as text would not
    // reveal the duplicate.
    const QString twice = port.mid(QStringLiteral("/dev/").size());  // the same device by its short name
    const struct {
        const char* name;
        QStringList ports;
        QString message;
    } cases[] = {
        {"twice", {port, twice}, twice + QStringLiteral(": the port is given twice; nothing written")},
        {"silent",
         {port, silent},
         silent + QStringLiteral(": nothing answered: not a programming cable, or one without power")},
        {"missing", {port, Missing(1)}, Missing(1) + QStringLiteral(": No such file or directory")},
    };
    // The good port comes first in each case. A program that wrote to one port before checking the
    // next would leave its mark there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult write = Run(PortArgs(c.ports));
        EXPECT_EQ(write.exitCode, 1);
        EXPECT_TRUE(write.err.contains(c.message.toUtf8())) << write.err.constData();
        EXPECT_TRUE(write.out.isEmpty()) << write.out.constData();
    }
    // Checked once after the loop, since the same cable 0 serves all three cases and a write in
    // one of them would still show.
    EXPECT_TRUE(Erased(0));
}

TEST_F(SignsWrite, AllFindsTheCablesAmongPortsThatAreNone)
{
    const QString silent = StartCable(EmulatorOptions{.faults = {.silent = true}});
    const QString first = StartCable();
    const QString second = StartCable();
    // The scan list reaches the program through its environment. The silent cable was started
    // first and has index 0, so the two written signs are 1 and 2 below.
    const CliResult write =
        Run({QStringLiteral("write"), gdf, QStringLiteral("--all")}, {Missing(1), silent, first, second});
    ASSERT_EQ(write.exitCode, 0) << write.err.constData();
    EXPECT_EQ(Lines(write.out), (QStringList{first + QStringLiteral(": written and verified"),
                                             second + QStringLiteral(": written and verified")}));
    EXPECT_TRUE(Holds(1));
    EXPECT_TRUE(Holds(2));

    // Finding no cable is a failure of the run, code 1, while --all together with --port is wrong
    // usage, code 2.
    const CliResult none = Run({QStringLiteral("write"), gdf, QStringLiteral("--all")}, {Missing(1), silent});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.err.contains("Programming cable not found")) << none.err.constData();
    const CliResult both =
        Run({QStringLiteral("write"), gdf, QStringLiteral("--all"), QStringLiteral("--port"), first});
    EXPECT_EQ(both.exitCode, 2);
}

TEST_F(SignsWrite, CtrlCStopsEveryWriteAndSwitchesEveryCableOff)
{
    // Slow enough to stop half-way, fast enough that each page is confirmed
    // within the reply time-out.
    const EmulatorOptions slow{.baud = 9600, .turnaroundUs = 0, .faults = {}};
    const QStringList ports = {StartCable(slow), StartCable(slow)};
    QProcess process;
    process.setProcessEnvironment(Environment());
    process.start(testing::CliPath(), PortArgs(ports));
    // Has to be fatal: processId() is 0 when no program is running, and kill() with 0 would signal
    // the test's own process group.
    ASSERT_TRUE(process.waitForStarted(10000));
    // Nothing shows on a pipe: the signal goes once both signs have pages.
    QElapsedTimer timer;
    timer.start();
    // A sign counts as being written once its first byte is no longer 0xFF. The memory is read
    // through WithEmulator, as the emulator works in a thread of its own.
    const auto writing = [&](int n) {
        return Cable(n).WithEmulator([](CableEmulator& e) { return e.eeprom()[0] != 0xFF; });
    };
    while (!(writing(0) && writing(1)) && timer.elapsed() < 30000)
        QThread::msleep(20);
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    // With several signs the abort's error number is also the exit code. A write to a single port
    // prints Error 9 too but exits with 1.
    EXPECT_EQ(process.exitCode(), 9);
    EXPECT_EQ(Lines(process.readAllStandardOutput()),
              (QStringList{ports[0] + QStringLiteral(": Error 9: aborted"),
                           ports[1] + QStringLiteral(": Error 9: aborted")}));
    // The image's last byte is still erased, so neither write went on to the end after the signal.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(CableBecomes(false, i)) << i;
        EXPECT_EQ(Cable(i).eeprom()[static_cast<size_t>(lastOffset)], 0xFF) << i;
    }
}

TEST_F(SignsWrite, VerifySaysWhereTheSignDiffers)
{
    const QString port = StartCable();
    ASSERT_EQ(Run(PortArgs({port})).exitCode, 0);
    const CliResult same = Run({QStringLiteral("verify"), gdf, QStringLiteral("--port"), port});
    EXPECT_EQ(same.exitCode, 0) << same.err.constData();
    EXPECT_TRUE(same.out.isEmpty());

    // One lamp of screen 0 (position 0's only frame) is dark on the sign.
    Cable().WithEmulator([&](CableEmulator& e) {
        // The table entry is a 16-bit offset, low byte first: bytes 0x34 and 0x12 would give
        // 0x1234. Flipping one bit in the record it points to changes a single lamp.
        const int record = e.eeprom()[kScreenTableOffset] | (e.eeprom()[kScreenTableOffset + 1] << 8);
        e.eeprom()[static_cast<size_t>(record + 1)] ^= 1;
        return 0;
    });
    const CliResult differs = Run({QStringLiteral("verify"), gdf, QStringLiteral("--port"), port});
    EXPECT_EQ(differs.exitCode, 1);
    EXPECT_EQ(differs.out, "position 00, frame 1: 1 lamp differs\n") << differs.err.constData();

    // An erased sign gives code 1, like a difference, but contents that cannot be decoded give 2.
    // Each fill covers the whole memory, so nothing of the earlier steps remains.
    const struct {
        const char* name;
        uint8_t fill;
        int exitCode;
        const char* message;
    } cases[] = {
        {"erased", 0xFF, 1, "the sign holds no image (its memory is erased)"},
        {"blank", 0x00, 2, "the sign's memory cannot be decoded: not a display image"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Cable().WithEmulator([&](CableEmulator& e) { return e.eeprom().fill(c.fill), 0; });
        const CliResult result = Run({QStringLiteral("verify"), gdf, QStringLiteral("--port"), port});
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.constData();
    }
}

TEST_F(SignsWrite, DiffComparesTwoFiles)
{
    TMemImage other = image;
    // The image has mode 4 here, so this one byte is the whole difference between the two files.
    other[kHeaderSize] = 1;  // the mode
    const QString changed = dir.filePath(QStringLiteral("changed.gdf"));
    ASSERT_EQ(WriteDisplayFile(changed.toStdString(), other, lastOffset), "");
    // Texts of one byte a character: a Windows-1252 sign, a Latin-1 letter
    // and controls that must not reach the terminal as they are.
    DecodeResult decoded = DecodeImage(image);
    ASSERT_TRUE(decoded);
    // In Windows-1252 the byte 0x80 is the euro sign and 0xe9 is an e with an acute accent. Both
    // are expected as UTF-8 in the output.
    decoded.project->lines[0] = "\x80";
    decoded.project->lines[1] = "caf\xe9";
    // The literal is in two parts because a hex escape takes in every hex digit after it: written
    // together, the 2 would join \x9d. The control is expected as the text \x9d and the backslash
    // doubled.
    decoded.project->positions[0].frames[0].screen->text =
        "\x9d"
        "2J\\";
    TMemImage textImage{};
    const int textLast = CompileImage(*decoded.project, textImage);
    const QString texts = dir.filePath(QStringLiteral("texts.gdf"));
    ASSERT_EQ(WriteDisplayFile(texts.toStdString(), textImage, textLast), "");
    // The exit codes are 0 for equal files, 1 for differences and 2 for a file that cannot be
    // read, the last with nothing on standard output.
    const struct {
        QString b;
        int exitCode;
        QByteArray out;
    } cases[] = {
        {gdf, 0, {}},
        {changed, 1,
         QStringLiteral("mode: 4 - Normal 1 in %1, 1 - Normal 2 in %2\n").arg(gdf, changed).toUtf8()},
        {Missing(1), 2, {}},
        {texts, 1,
         QStringLiteral("text line 0: \"\\x1b\\x1b\" in %1, \"\u20ac\" in %2\n"
                        "text line 1: \"\" in %1, \"caf\u00e9\" in %2\n"
                        "position 00, frame 1: label \"screen 0\" in %1, \"\\x9d2J\\\\\" in %2\n")
             .arg(gdf, texts)
             .toUtf8()},
    };
    for (const auto& c : cases) {
        const CliResult result = Run({QStringLiteral("diff"), gdf, c.b});
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err.constData();
        EXPECT_EQ(result.out.toStdString(), c.out.toStdString());
    }
}

}  // namespace
}  // namespace lumivane
