/*
 * Runs lumivane-cli as a separate process against emulated cables and checks its exit code, its
 * messages, the files it leaves and what the emulator holds or has received. A test starts its
 * cables first, because their paths go on the command line or into the list of ports to scan, then
 * calls Run, or Interrupt when signals are to arrive during a transfer. Runs within one test share
 * the settings folder and the sign's memory, so a later run can depend on an earlier one. The
 * emulator takes in bytes in its own thread, so the state of the cable is waited for and not read
 * once.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include "cliRunner.h"
#include "devicelink/emulator/ptyCable.h"
#include "model/displayFile.h"
#include "transferFixture.h"

namespace lumivane {
namespace {

using testing::CliResult;
using testing::TransferVerbs;

// Goes full circle: the file is written to the sign, the sign is read into a second file, and that
// file is compared with the sign's memory.
TEST_F(TransferVerbs, WriteThenReadBackThroughAGivenPort)
{
    const QString port = StartCable();
    const CliResult write = Run({QStringLiteral("write"), gdf, QStringLiteral("--port"), port});
    ASSERT_EQ(write.exitCode, 0) << write.err.constData();
    // Standard error is not a terminal here: one line per status text.
    EXPECT_TRUE(
        write.err.contains("Writing ...\nVerifing ...\nFinished ...\nData was trasferred correctly\n"))
        << write.err.constData();
    const auto eeprom = Cable().eeprom();
    // The image ends at lastOffset, so the memory behind it is left out of the comparison.
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + lastOffset + 1, eeprom.begin()));

    const QString out = dir.filePath(QStringLiteral("back.gdf"));
    const CliResult read =
        Run({QStringLiteral("read"), QStringLiteral("-o"), out, QStringLiteral("--port"), port});
    ASSERT_EQ(read.exitCode, 0) << read.err.constData();
    // Matches the end of the output, so lines about the cable may come before, but nothing may
    // follow the success message.
    EXPECT_TRUE(read.err.endsWith(
        "Initializing\nReading data ...\nVerifing ...\nFinished ...\nData was trasferred correctly\n"))
        << read.err.constData();
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A read saves the whole memory, not just the image. The size check is fatal because the
    // comparison below walks kMemSize bytes of this buffer and would run past the end of a shorter
    // one.
    ASSERT_EQ(bytes.size(), kMemSize);
    EXPECT_TRUE(
        std::equal(eeprom.begin(), eeprom.end(), reinterpret_cast<const uint8_t*>(bytes.constData())));
}

TEST_F(TransferVerbs, WithoutAPortTheCableIsSearchedAndRemembered)
{
    const QString port = StartCable();
    // No --port is given, so the program has to go through the list: the first entry does not
    // exist and the second has the cable.
    const CliResult write = Run({QStringLiteral("write"), gdf}, {Missing(1), port});
    ASSERT_EQ(write.exitCode, 0) << write.err.constData();
    // The selected port (the first) is probed quietly before the scan.
    EXPECT_TRUE(write.err.startsWith(
        QStringLiteral("Testing %1\nTesting %2\nFound %2\n").arg(Missing(1), port).toUtf8()))
        << write.err.constData();
    // The full path is stored, in the temporary configuration folder that the next run uses too.
    EXPECT_EQ(StoredSetting(QStringLiteral("COM_PORT")), port);
    EXPECT_EQ(StoredSetting(QStringLiteral("PORT_TYPE")), QStringLiteral("COM"));

    // The stored port is tried first next time, and answers.
    const CliResult again = Run({QStringLiteral("write"), gdf}, {Missing(1), port});
    ASSERT_EQ(again.exitCode, 0) << again.err.constData();
    // Had the setting not been kept, the output would start with a Testing line for the missing
    // port, as in the first run.
    EXPECT_TRUE(again.err.startsWith("Cable detected\n")) << again.err.constData();
}

TEST_F(TransferVerbs, ADamagedFileIsRefusedBeforeThePortIsTouched)
{
    const QString port = StartCable();
    // Exactly the bytes of the valid file, offsets 0 to lastOffset. The cut.gdf case keeps
    // lastOffset - 1 of them, so it lacks just the last two.
    const QByteArray whole(reinterpret_cast<const char*>(image.data()), lastOffset + 1);
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"erased.gdf", QByteArray(600, '\xff'), ":not a display file"},
        // The format bytes alone decode as an empty project, which would blank the sign.
        {"format-only.gdf", whole.left(62), ":the file is cut short: it has 62 bytes of the 578"},
        {"cut.gdf", whole.left(lastOffset - 1), ":the file is cut short"},
        {"absent.gdf", {}, ":No such file or directory"},
    };
    for (const auto& c : cases) {
        const QString name = dir.filePath(QString::fromLatin1(c.name));
        // The entry without bytes is the absent file: nothing is created for it, so opening it
        // fails.
        if (!c.bytes.isEmpty()) {
            QFile file(name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        const CliResult result = Run({QStringLiteral("write"), name, QStringLiteral("--port"), port});
        EXPECT_EQ(result.exitCode, 1) << c.name;
        EXPECT_TRUE(result.err.contains(name.toUtf8() + c.message)) << result.err.constData();
    }
    // Not even a probe may have been sent. The cable is shared by the four cases, so one look
    // after the loop covers them all.
    EXPECT_TRUE(Received(Cable()).empty());
}

// The cable itself answers here but the sign's memory does not, which is told apart from a port
// where nothing answers.
TEST_F(TransferVerbs, AFailedWriteSaysErrorNAndRetriesAsAsked)
{
    const QString port = StartCable(EmulatorOptions{.faults = {.eepromNak = true}});
    const CliResult once = Run({QStringLiteral("write"), gdf, QStringLiteral("--port"), port});
    EXPECT_EQ(once.exitCode, 1);
    EXPECT_TRUE(once.err.endsWith("lumivane-cli: Error 1: bus failure: the sign's memory did not answer\n"))
        << once.err.constData();
    // Without --retries a failed write is not tried again.
    EXPECT_EQ(once.err.count("Writing ..."), 1);

    // Retries come on top of the first attempt: 2 retries make 3 attempts, hence three Writing
    // lines and "retrying (2 of 2)" before the last.
    const CliResult retried = Run({QStringLiteral("write"), gdf, QStringLiteral("--port"), port,
                                   QStringLiteral("--retries"), QStringLiteral("2")});
    EXPECT_EQ(retried.exitCode, 1);
    EXPECT_EQ(retried.err.count("Writing ..."), 3) << retried.err.constData();
    EXPECT_TRUE(retried.err.contains("retrying (2 of 2)")) << retried.err.constData();
    EXPECT_FALSE(retried.err.contains("Data was trasferred correctly"));
}

TEST_F(TransferVerbs, AFailedReadWritesNoFile)
{
    const QString port = StartCable(EmulatorOptions{.faults = {.flipBitInReadBlock = 3}});
    const QString out = dir.filePath(QStringLiteral("read.gdf"));
    const CliResult read =
        Run({QStringLiteral("read"), QStringLiteral("-o"), out, QStringLiteral("--port"), port});
    EXPECT_EQ(read.exitCode, 1);
    // A block is 256 bytes, so the damaged block 3 starts at 3 * 256 = 768, and the mismatch is
    // reported at its first byte.
    EXPECT_TRUE(read.err.contains("Verify mismatch at address 768 (block 3, offset 0)"))
        << read.err.constData();
    EXPECT_TRUE(read.err.contains("Error 3: verify mismatch")) << read.err.constData();
    // Data that failed the verification must not be left behind as a file that looks like a good
    // copy.
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(TransferVerbs, AReadToAPlaceThatCannotBeWrittenIsRefusedBeforeThePortIsTouched)
{
    const QString port = StartCable();
    // Three ways for a destination to fail: it is a directory, its folder does not exist, or
    // creating files there is not permitted.
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {dir.path(), "Is a directory"},
        {dir.filePath(QStringLiteral("missing/read.gdf")), "No such file or directory"},
        {QStringLiteral("/sys/lumivane-read.gdf"),
         "Permission denied"},  // nobody, root neither, creates files there
    };
    for (const auto& c : cases) {
        const CliResult read =
            Run({QStringLiteral("read"), QStringLiteral("-o"), c.path, QStringLiteral("--port"), port});
        EXPECT_EQ(read.exitCode, 1);
        // Compares the whole of standard error, so a status line printed before the refusal would
        // fail the test too.
        EXPECT_EQ(read.err,
                  QStringLiteral("lumivane-cli: %1:%2\n").arg(c.path, QLatin1String(c.reason)).toUtf8());
    }
    // The destination is tried before the cable is, so a long read cannot end with nowhere to put
    // its data.
    EXPECT_TRUE(Received(Cable()).empty());
}

// The transfer itself works in both cases. What is refused is the content, once it turns out to
// hold no display image.
TEST_F(TransferVerbs, AReadOfASignWithoutADisplayImageWritesNoFile)
{
    const struct {
        const char* name;
        uint8_t fill;
        const char* message;
    } cases[] = {
        {"erased", 0xFF, "the sign holds no image (its memory is erased)"},
        {"blank", 0x00, "the sign's memory:not a display image: the display format 0 x 0 has no pixels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString port = StartCable();
        // Each case starts a cable of its own, so the newest one has to be filled: Cable() without
        // an index would be the first case's. The comma expression makes the lambda return 0 after
        // the fill.
        cables.back()->WithEmulator([&](CableEmulator& e) { return e.eeprom().fill(c.fill), 0; });
        const QString out = dir.filePath(QStringLiteral("%1.gdf").arg(QLatin1String(c.name)));
        const CliResult read =
            Run({QStringLiteral("read"), QStringLiteral("-o"), out, QStringLiteral("--port"), port});
        EXPECT_EQ(read.exitCode, 1);
        EXPECT_TRUE(read.err.contains(c.message)) << read.err.constData();
        // The success text may not appear even though the bytes arrived intact, since no file
        // comes of them.
        EXPECT_FALSE(read.err.contains("Data was trasferred correctly")) << read.err.constData();
        EXPECT_FALSE(QFile::exists(out));
    }
}

// A full path is named once in the message. A bare name is repeated as typed, followed by the
// device path it was turned into.
TEST_F(TransferVerbs, APortThatCannotBeOpenedIsNamed)
{
    const struct {
        QString port;
        QString message;
    } cases[] = {
        {Missing(1), Missing(1) + QStringLiteral(": No such file or directory")},
        // A bare name is a device in /dev: the message says where it was looked for.
        {MissingName(2),
         QStringLiteral("%1: cannot open %2: No such file or directory").arg(MissingName(2), Missing(2))},
    };
    for (const auto& c : cases) {
        const CliResult write = Run({QStringLiteral("write"), gdf, QStringLiteral("--port"), c.port});
        EXPECT_EQ(write.exitCode, 1);
        EXPECT_TRUE(write.err.endsWith(QStringLiteral("lumivane-cli: %1\n").arg(c.message).toUtf8()))
            << write.err.constData();
    }
}

// A port where nothing answers is named in one way, whichever verb meets it:
// write and verify of that port alone, and a write of several signs.
TEST_F(TransferVerbs, ASilentCableIsNamedAlikeByEveryVerb)
{
    const QString silent = StartCable(EmulatorOptions{.faults = {.silent = true}});
    const QString port = StartCable();
    const QByteArray said =
        silent.toUtf8() + ": nothing answered: not a programming cable, or one without power";
    // The last entry puts a working port before the silent one: the message has to name the port
    // at fault, not the first on the command line.
    const QStringList verbs[] = {
        {QStringLiteral("write"), gdf, QStringLiteral("--port"), silent},
        {QStringLiteral("verify"), gdf, QStringLiteral("--port"), silent},
        {QStringLiteral("read"), QStringLiteral("-o"), dir.filePath(QStringLiteral("read.gdf")),
         QStringLiteral("--port"), silent},
        {QStringLiteral("write"), gdf, QStringLiteral("--port"), port, QStringLiteral("--port"), silent},
    };
    for (const QStringList& args : verbs) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const CliResult result = Run(args);
        // Just a failure is asked for, as this test is about the wording and not about which code
        // each verb returns.
        EXPECT_GE(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(said)) << result.err.constData();
        // That is the message for a cable that answers while the sign's memory does not. Here the
        // cable itself is silent.
        EXPECT_FALSE(result.err.contains("memory did not answer")) << result.err.constData();
    }
}

TEST_F(TransferVerbs, DetectPrintsThePortOrSaysThereIsNone)
{
    const QString silent = StartCable(EmulatorOptions{.faults = {.silent = true}});
    const QString port = StartCable();
    // The missing and the silent port come first, so detect has to get past both before it finds
    // the cable.
    const CliResult found = Run({QStringLiteral("detect")}, {Missing(1), silent, port});
    EXPECT_EQ(found.exitCode, 0) << found.err.constData();
    // Standard output holds the port and a newline, nothing else; other messages belong on
    // standard error.
    EXPECT_EQ(found.out, port.toUtf8() + "\n");
    EXPECT_EQ(StoredSetting(QStringLiteral("COM_PORT")), port);

    // The run before has stored a port whose cable still answers, yet none is expected: a stored
    // port that is not among the scanned ones does not count.
    const CliResult none = Run({QStringLiteral("detect")}, {Missing(1), Missing(2)});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.err.contains("Programming cable not found")) << none.err.constData();
    // And what to check.
    EXPECT_TRUE(none.err.contains("plugged in") && none.err.contains("lumivane-cli emulate")) << none.err.constData();
    EXPECT_TRUE(none.out.isEmpty());
}

TEST_F(TransferVerbs, CableOnStaysOnAfterTheProgramAndOffSwitchesItOff)
{
    const QString port = StartCable();
    const CliResult on = Run({QStringLiteral("cable"), QStringLiteral("on"), QStringLiteral("--port"), port});
    ASSERT_EQ(on.exitCode, 0) << on.err.constData();
    // Shows that the cable stays on after the program has ended. Without this step the check for
    // off below could pass on a cable that had not been switched on at all.
    EXPECT_TRUE(CableBecomes(true));

    const CliResult off =
        Run({QStringLiteral("cable"), QStringLiteral("off"), QStringLiteral("--port"), port});
    ASSERT_EQ(off.exitCode, 0) << off.err.constData();
    EXPECT_TRUE(CableBecomes(false));
    // Taken after the wait for off, because until then the last command may still be on its way to
    // the emulator.
    const std::vector<uint8_t> sent = Received(Cable());
    // The switching-off command, bytes 27 and 48, has to be the last thing sent, with nothing
    // following that could change the cable's state again.
    EXPECT_EQ(std::vector<uint8_t>(sent.end() - 2, sent.end()), (std::vector<uint8_t>{27, 48}));
}

// A line this slow leaves time to press Ctrl+C half-way.
const EmulatorOptions kSlowLine{.baud = 2400, .turnaroundUs = 0, .faults = {}};

// The signal goes out once "Writing ..." has been shown. Retries are asked for on purpose, so that
// an abort treated like an ordinary failure would show as a "retrying" line.
TEST_F(TransferVerbs, CtrlCEndsAWriteThroughCode9WithTheCableSwitchedOff)
{
    const QString port = StartCable(kSlowLine);
    const Interrupted write = Interrupt({QStringLiteral("write"), gdf, QStringLiteral("--port"), port,
                                         QStringLiteral("--retries"), QStringLiteral("3")},
                                        "Writing ...", {SIGINT});
    // A signal that is not handled would end the process as CrashExit. NormalExit means the
    // program stopped the write itself and had time to switch the cable off.
    EXPECT_EQ(write.status, QProcess::NormalExit) << "not killed mid-page";
    // A write to one port exits with 1 for an abort too; the 9 appears in the message alone.
    EXPECT_EQ(write.exitCode, 1);
    EXPECT_TRUE(write.err.endsWith("lumivane-cli: Error 9: aborted\n")) << write.err.constData();
    EXPECT_FALSE(write.err.contains("retrying")) << "an abort is not retried";
    EXPECT_TRUE(CableBecomes(false));
    EXPECT_EQ(Cable().eeprom()[static_cast<size_t>(lastOffset)], 0xFF)
        << "the pages after the signal are not written";
}

// Sends SIGTERM where the write test sends SIGINT: both have to end a transfer in the same orderly
// way.
TEST_F(TransferVerbs, CtrlCEndsAReadWithoutAFile)
{
    const QString port = StartCable(kSlowLine);
    const QString out = dir.filePath(QStringLiteral("read.gdf"));
    const Interrupted read =
        Interrupt({QStringLiteral("read"), QStringLiteral("-o"), out, QStringLiteral("--port"), port},
                  "Reading data ...", {SIGTERM});
    EXPECT_EQ(read.status, QProcess::NormalExit);
    EXPECT_EQ(read.exitCode, 1);
    EXPECT_TRUE(read.err.endsWith("lumivane-cli: Error 9: aborted\n")) << read.err.constData();
    // The verifying step comes after the reading, so its absence shows that the read was cut off
    // and not finished first.
    EXPECT_FALSE(read.err.contains("Verifing ...")) << read.err.constData();
    EXPECT_TRUE(CableBecomes(false));
    EXPECT_FALSE(QFile::exists(out));
}

// Interrupt leaves a tenth of a second between the signals, so this needs a line slow enough that
// the program is still busy with its orderly end when the second one arrives. That one then kills
// it, before any Error 9 is printed.
TEST_F(TransferVerbs, ASecondCtrlCEndsTheProgramAtOnce)
{
    const QString port = StartCable(kSlowLine);
    const Interrupted write = Interrupt({QStringLiteral("write"), gdf, QStringLiteral("--port"), port},
                                        "Writing ...", {SIGINT, SIGINT});
    EXPECT_EQ(write.status, QProcess::CrashExit) << write.err.constData();
    EXPECT_FALSE(write.err.contains("Error 9")) << write.err.constData();
}

TEST_F(TransferVerbs, WrongUsageExitsWith2)
{
    // Covers missing, malformed, empty and surplus arguments. An empty port counts as wrong usage
    // in both spellings, as a separate empty argument and as "--port=", and is not taken as a wish
    // to search for the cable.
    const QStringList cases[] = {
        {QStringLiteral("write")},
        {QStringLiteral("write"), gdf, QStringLiteral("--speed"), QStringLiteral("17")},
        {QStringLiteral("write"), gdf, QStringLiteral("--retries"), QStringLiteral("-1")},
        {QStringLiteral("write"), gdf, QStringLiteral("--speed"), QStringLiteral("fast")},
        {QStringLiteral("read")},
        {QStringLiteral("write"), gdf, QStringLiteral("--port"), QString()},
        {QStringLiteral("read"), QStringLiteral("-o"), QString(), QStringLiteral("--port"), Missing(1)},
        {QStringLiteral("read"), QStringLiteral("-o"), gdf, QStringLiteral("--port=")},
        {QStringLiteral("cable"), QStringLiteral("on"), QStringLiteral("--port"), QString()},
        {QStringLiteral("cable"), QStringLiteral("maybe")},
        {QStringLiteral("detect"), QStringLiteral("extra")},
    };
    // No cable is started here. Code 2 sets these apart from failed transfers, which give 1: the
    // case with the empty output name also has a missing port, and the usage error has to win.
    for (const QStringList& args : cases) {
        const CliResult result = Run(args);
        EXPECT_EQ(result.exitCode, 2) << args.join(QLatin1Char(' ')).toStdString() << "\n"
                                      << result.err.constData();
    }
}

}  // namespace
}  // namespace lumivane
