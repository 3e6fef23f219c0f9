// The cable driver and the transfer engine through QSerialPort, against the
// cable emulator on a pseudo terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QThread>

#include "busTrace.h"
#include "devicelink/i2c_com.h"
#include "devicelink/iomemThread.h"
#include "devicelink/qtSerialPort.h"
#include "noisyLine.h"
#include "ptyRig.h"
#include "recordingView.h"
#include "silentCable.h"
#include "transferCases.h"

namespace lumivane {
namespace {

using testing::RecordingView;
using testing::RunInThread;
using testing::StartPtyCable;
using testing::TraceBus;
using Kind = TTransferOutcome::Kind;

// The lambda's deduced return type is a value, so the bytes are copied inside WithEmulator and no
// reference into the emulator gets out.
std::vector<uint8_t> Received(PtyCable& cable)
{
    return cable.WithEmulator([](CableEmulator& e) { return e.received(); });
}

// What the cable has received once the switch-off (ESC '0') that ends a
// Detect has reached it: the emulator takes the bytes in a thread of its own,
// so they may still be on their way when Detect returns.
std::vector<uint8_t> ReceivedThroughSwitchOff(PtyCable& cable)
{
    // The size test comes first because size() - 2 would wrap round for a shorter vector.
    const auto switchedOff = [](const std::vector<uint8_t>& sent) {
        return sent.size() >= 2 && sent[sent.size() - 2] == 27 && sent.back() == 48;
    };
    QElapsedTimer timer;
    timer.start();
    std::vector<uint8_t> sent = Received(cable);
    // Looks again every 10 ms for up to 5 s. After that the bytes so far are returned, so a
    // missing switch-off fails the caller's comparison and doesn't hang the test.
    while (!switchedOff(sent) && timer.elapsed() < 5000) {
        QThread::msleep(10);
        sent = Received(cable);
    }
    return sent;
}

TEST(SerialCable, DetectFindsTheCableAndLeavesItOff)
{
    auto cable = StartPtyCable();
    Ti2c_com i2c;
    i2c.SetPort(cable->path());
    i2c.SetSpeed(4);
    EXPECT_TRUE(i2c.Detect());
    EXPECT_FALSE(i2c.IsOpen());
    const std::vector<uint8_t> sent = ReceivedThroughSwitchOff(*cable);
    // The whole exchange is compared, so an added, lost or reordered byte fails. The closing 27,
    // 48 is the switch-off waited for above.
    EXPECT_EQ(sent, (std::vector<uint8_t>{27, 80, 4, 27, 83, 27, 49, 27, 112, 27, 48}));
}

TEST(SerialCable, DetectOnASilentPortSaysNoAndSwitchesOff)
{
    auto cable = StartPtyCable(EmulatorOptions{.faults = {.silent = true}});
    Ti2c_com i2c;
    i2c.SetPort(cable->path());
    EXPECT_FALSE(i2c.Detect());
    EXPECT_FALSE(i2c.IsOpen());
    const std::vector<uint8_t> sent = ReceivedThroughSwitchOff(*cable);
    // The wait may have timed out with fewer than two bytes; stopping here keeps the indexing
    // below in range.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[sent.size() - 2], 27);
    EXPECT_EQ(sent.back(), 48);
}

// A port that does not exist, named after this process: QSerialPort locks a
// port by its name, so tests running side by side must not share one.
std::string MissingPort()
{
    return "lumivane-no-such-port-" + std::to_string(::getpid());
}

TEST(SerialCable, ABareNameIsLookedForInDevAndTheMessageSaysSo)
{
    Ti2c_com i2c;
    i2c.SetPort(MissingPort());
    EXPECT_FALSE(i2c.Detect());
    // The message gives the name as it was set, then the path that was tried. For process 42 it
    // begins "lumivane-no-such-port-42: cannot open /dev/lumivane-no-such-port-42".
    EXPECT_EQ(i2c.OpenError(),
              MissingPort() + ": cannot open /dev/" + MissingPort() + ": No such file or directory");
}

TEST(SerialCable, AMissingPortIsNamedWithTheSystemsText)
{
    const std::string path = "/dev/" + MissingPort();
    Ti2c_com i2c;
    i2c.SetPort(path);
    EXPECT_FALSE(i2c.Detect());
    EXPECT_FALSE(i2c.IsOpen());
    EXPECT_NE(i2c.OpenError().find(path), std::string::npos) << i2c.OpenError();
    EXPECT_NE(i2c.OpenError().find("No such file"), std::string::npos) << i2c.OpenError();
    // A transfer that opens it untested meets the same error.
    try {
        i2c.Start(0xA0);
        // Reached only if Start did not throw. FAIL also leaves the test, and an exception of
        // another type would pass the handler below and fail the test as well.
        FAIL() << "no PortError";
    } catch (const PortError& error) {
        EXPECT_EQ(error.port(), path);
    }
}

// Shared by the transfer tests: Connect starts a cable and points i2c at it, the test fills ctx
// and hands i2c to a transfer thread, and the result is read from ctx.outcome and view. Members
// are destroyed in reverse order, so i2c goes before the cable whose terminal it uses.
class SerialTransfer : public ::testing::Test {
protected:
    // Must run before the transfer. It is called by the tests and not by a SetUp because the
    // faults differ from test to test.
    void Connect(EmulatorOptions options = {})
    {
        cable = StartPtyCable(options);
        i2c.SetPort(cable->path());
        i2c.SetSpeed(4);
    }

    std::unique_ptr<PtyCable> cable;
    Ti2c_com i2c;
    TTransferContext ctx;
    RecordingView view;
};

TEST_F(SerialTransfer, AFullWriteWithVerificationInItsOwnThread)
{
    Connect();
    // The shifted part tells 256-byte stretches apart: i = 0 gives 0, while i = 256 gives 7936 ^
    // 1, whose low byte is 1. Without it the pattern would repeat every 256 bytes and data written
    // at a wrong address could go unnoticed.
    for (size_t i = 0; i < ctx.memImage.size(); ++i)
        ctx.memImage[i] = static_cast<uint8_t>((i * 31) ^ (i >> 8));  // 27 comes up often
    ctx.memSize = kMemSize;
    TWriteThread thread(ctx, view);
    thread.bus = &i2c;
    RunInThread(thread);

    EXPECT_EQ(ctx.outcome.kind, Kind::Succeeded) << ctx.outcome.message;
    EXPECT_EQ(cable->eeprom(), ctx.memImage);
    EXPECT_EQ(view.successes, 1);
    for (QThread* caller : view.callThreads)
        ASSERT_EQ(caller, QThread::currentThread()) << "the view is served in the thread that owns it";
    EXPECT_FALSE(i2c.IsOpen());
    const testing::BusTrace trace = TraceBus(Received(*cable));
    // 512 pages of 64 bytes cover 32768 bytes, and 128 verify reads over them make one for every
    // four pages, or 256 bytes.
    EXPECT_EQ(trace.pageWrites(), 512);
    EXPECT_EQ(trace.blockReads, 128);
}

class SerialPages : public SerialTransfer, public ::testing::WithParamInterface<PageCase> {};

TEST_P(SerialPages, WholePagesAndTheBlocksTheyTouch)
{
    Connect();
    // The values run from 0 to 250, so 0xFF never occurs in the image and marks a byte that was
    // not written.
    for (size_t i = 0; i < ctx.memImage.size(); ++i)
        ctx.memImage[i] = static_cast<uint8_t>(i % 251);
    ctx.memSize = GetParam().memSize;
    TWriteThread thread(ctx, view);
    thread.bus = &i2c;
    RunInThread(thread);
    EXPECT_EQ(ctx.outcome.kind, Kind::Succeeded) << ctx.outcome.message;
    const testing::BusTrace trace = TraceBus(Received(*cable));
    EXPECT_EQ(trace.pageWrites(), GetParam().pages);
    EXPECT_EQ(trace.blockReads, GetParam().verifyBlocks);
    const auto eeprom = cable->eeprom();
    const int written = GetParam().pages * 64;
    // The last page is written whole. For 641 bytes, written is 11 * 64 = 704, so bytes 641 to 703
    // must come from the image too.
    EXPECT_TRUE(std::equal(ctx.memImage.begin(), ctx.memImage.begin() + written, eeprom.begin()));
    // The byte after the last page must be untouched. The image holds 640 % 251 = 138 or 704 % 251
    // = 202 there, so one page too many would show.
    EXPECT_EQ(eeprom[written], 0xFF);
}

// 640 bytes are exactly 10 pages and one byte more takes an eleventh. Both need 3 verify blocks of
// 256 bytes, since 640 / 256 = 2.5 and 704 / 256 = 2.75 are rounded up.
INSTANTIATE_TEST_SUITE_P(Sizes, SerialPages, ::testing::Values(PageCase{640, 10, 3}, PageCase{641, 11, 3}));

class SerialFaults : public SerialTransfer, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SerialFaults, EndTheWriteWithTheirCode)
{
    Connect(EmulatorOptions{.faults = GetParam().faults});
    ctx.memSize = 1000;
    TWriteThread thread(ctx, view);
    thread.bus = &i2c;
    RunInThread(thread);
    EXPECT_EQ(ctx.outcome.kind, Kind::Failed);
    EXPECT_EQ(ctx.outcome.code, GetParam().code);
    // view.answers is empty, so the first question is answered with Cancel and no second one may
    // follow.
    EXPECT_EQ(view.questions, std::vector<int>{GetParam().code});
}

// Faults that answer at once; those that leave the PC waiting are mapped
// in-process, where a time-out costs nothing.
INSTANTIATE_TEST_SUITE_P(Faults, SerialFaults,
                         ::testing::Values(FaultCase{"eepromNak", {.eepromNak = true}, 1},
                                           FaultCase{"badChecksum", {.badChecksumFromExchange = 6}, 1},
                                           FaultCase{"flippedBit", {.flipBitInReadBlock = 2}, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SerialTransfer, AKeyPressedInTheDialogGives9UntilCancel)
{
    Connect();
    ctx.memSize = 2000;
    int pages = 0;
    // The sixth "Writing ..." sets the flag before its page goes out, which is why five pages
    // reach the cable. The count is equal to 6 just once, so the hook does not set the flag again
    // during the retry.
    view.onStatus = [&](const QString& text) {
        if (text == QStringLiteral("Writing ...") && ++pages == 6)
            ctx.abortRequested = true;  // the dialog's key handler, in its own thread
    };
    view.answers = {true};
    TWriteThread thread(ctx, view);
    thread.bus = &i2c;
    RunInThread(thread);
    // The one queued answer asks for a retry, which is aborted before it writes a page; the second
    // question finds the list empty and ends the transfer.
    EXPECT_EQ(view.questions, (std::vector<int>{kAborted, kAborted}));
    EXPECT_EQ(ctx.outcome.kind, Kind::Failed);
    EXPECT_EQ(ctx.outcome.code, kAborted);
    EXPECT_EQ(TraceBus(Received(*cable)).pageWrites(), 5);
}

TEST_F(SerialTransfer, RetryWritesEveryPageAgain)
{
    // Connect is not used because it sets up i2c, while this transfer runs over a driver of its
    // own with a line that garbles.
    cable = StartPtyCable();
    // The line garbles the checksum reply to the first page written.
    Ti2c_com noisy(std::make_unique<testing::NoisyLine>(std::make_unique<TQtSerialPort>(), std::set<int>{0}));
    noisy.SetPort(cable->path());
    ctx.memSize = 1024;
    // The memory holds the image from the start, so the counts below show that pages are written
    // even where the contents already match. The comma gives the lambda a 0 to return.
    cable->WithEmulator([&](CableEmulator& e) { return e.eeprom() = ctx.memImage, 0; });
    view.answers = {true};
    TWriteThread thread(ctx, view);
    thread.bus = &noisy;
    RunInThread(thread);
    EXPECT_EQ(view.questions, std::vector<int>{kPageNotConfirmed});
    EXPECT_EQ(ctx.outcome.kind, Kind::Succeeded);
    const testing::BusTrace trace = TraceBus(Received(*cable));
    // One page and one block read belong to the failed attempt. The retry starts from the
    // beginning: 1024 / 64 = 16 pages and 1024 / 256 = 4 blocks.
    EXPECT_EQ(trace.pageWrites(), 1 + 16);
    EXPECT_EQ(trace.blockReads, 1 + 4);
}

TEST_F(SerialTransfer, AFullRead)
{
    Connect();
    cable->WithEmulator([](CableEmulator& e) {
        for (size_t i = 0; i < e.eeprom().size(); ++i)
            e.eeprom()[i] = static_cast<uint8_t>(i * 13 + (i >> 9));
        return 0;
    });
    ctx.memSize = kMemSize;
    TReadThread thread(ctx, view);
    thread.bus = &i2c;
    RunInThread(thread);
    EXPECT_EQ(ctx.outcome.kind, Kind::Succeeded) << ctx.outcome.message;
    EXPECT_EQ(ctx.memImage, cable->eeprom());
    // Twice the 128 reads that verify a full write of the same memSize, so a block of a plain read
    // is half as long.
    EXPECT_EQ(TraceBus(Received(*cable)).blockReads, 256);
}

TEST_F(SerialTransfer, AVerifyMismatchGivesCode3)
{
    Connect(EmulatorOptions{.faults = {.flipBitInReadBlock = 1}});
    ctx.memSize = 700;
    TWriteThread thread(ctx, view);
    thread.bus = &i2c;
    // Called directly, so the transfer runs in the test's own thread. 700 bytes take 11 pages and
    // 3 verify blocks, which puts the flipped block 1 in the middle.
    thread.RunTransfer();
    EXPECT_EQ(ctx.outcome.kind, Kind::Failed);
    EXPECT_EQ(ctx.outcome.code, kVerifyMismatch);
    ASSERT_EQ(view.mismatches.size(), 1u);
    EXPECT_EQ(view.mismatches[0].block, 1);
}

using testing::SilenceCase;

class SerialSilence : public SerialTransfer, public ::testing::WithParamInterface<SilenceCase> {};

// The reply to block 3's read never comes, or breaks off after a few bytes:
// one time-out of 250 ms ends the read, not one for every missing byte.
TEST_P(SerialSilence, EndsTheReadWithCode1AtTheFirstMissingByte)
{
    Connect(EmulatorOptions{.faults = GetParam().faults});
    ctx.memSize = kMemSize;
    TReadThread thread(ctx, view);
    thread.bus = &i2c;
    QElapsedTimer timer;
    timer.start();
    thread.RunTransfer();
    EXPECT_LT(timer.elapsed(), 2000) << "a sanity bound: a cut reply once took a minute";
    EXPECT_EQ(ctx.outcome.kind, Kind::Failed);
    EXPECT_EQ(ctx.outcome.code, kBusFailure);
    // Count compares the exact text, so another spelling here would give 0 and the check would
    // pass without testing anything.
    EXPECT_EQ(view.Count(QStringLiteral("Verifing ...")), 0);
}

// For block 3 the first case stops after 1 + 4 * 3 + 2 = 15 replies: one for opening, twelve for
// blocks 0 to 2 and two of the four that block 3 needs.
INSTANTIATE_TEST_SUITE_P(Replies, SerialSilence, testing::SilenceCases(3), testing::SilenceCaseName);

struct UnplugCase {
    const char* name;
    bool write;
};

class SerialUnplug : public SerialTransfer, public ::testing::WithParamInterface<UnplugCase> {};

TEST_P(SerialUnplug, IsReportedAsAPortClosedOrDisconnected)
{
    Connect();
    ctx.memSize = kMemSize;
    const QString status =
        GetParam().write ? QStringLiteral("Writing ...") : QStringLiteral("Reading data ...");
    int shown = 0;
    // Destroys the cable from within a status call, so the port vanishes while the transfer is in
    // progress and not before it starts. Only the status of the chosen direction is counted.
    view.onStatus = [&](const QString& text) {
        if (text == status && ++shown == 20)
            cable.reset();  // the terminal goes away with the emulator
    };
    std::unique_ptr<TiomemThread> thread;
    if (GetParam().write)
        thread = std::make_unique<TWriteThread>(ctx, view);
    else
        thread = std::make_unique<TReadThread>(ctx, view);
    thread->bus = &i2c;
    RunInThread(*thread);
    EXPECT_EQ(ctx.outcome.kind, Kind::Error);
    // The name comes from i2c because cable is null by now.
    EXPECT_EQ(ctx.outcome.message, i2c.PortName() + ": the port was closed or disconnected");
    ASSERT_EQ(view.portErrors.size(), 1u);
    EXPECT_EQ(view.portErrors[0].toStdString(), ctx.outcome.message);
    // A lost port ends as Kind::Error and is shown once through ShowPortError; unlike a bus fault
    // it offers no retry.
    EXPECT_TRUE(view.questions.empty());
    EXPECT_FALSE(i2c.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Transfers, SerialUnplug,
                         ::testing::Values(UnplugCase{"write", true}, UnplugCase{"read", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumivane
