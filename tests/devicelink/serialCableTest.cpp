// The cable driver and the transfer engine through QSerialPort, against the
// cable emulator on a pseudo terminal.
#include <gtest/gtest.h>

#include <QThread>

#include "busTrace.h"
#include "devicelink/i2c_com.h"
#include "devicelink/iomemThread.h"
#include "ptyRig.h"
#include "recordingView.h"

namespace lumivane {
namespace {

using testing::RecordingView;
using testing::RunInThread;
using testing::StartPtyCable;
using testing::TraceBus;
using Kind = TTransferOutcome::Kind;

std::vector<uint8_t> Received(PtyCable& cable)
{
    return cable.WithEmulator([](CableEmulator& e) { return e.received(); });
}

TEST(SerialCable, DetectFindsTheCableAndLeavesItOff)
{
    auto cable = StartPtyCable();
    Ti2c_com i2c;
    i2c.SetPort(cable->path());
    i2c.SetSpeed(4);
    EXPECT_TRUE(i2c.Detect());
    EXPECT_FALSE(i2c.IsOpen());
    const std::vector<uint8_t> sent = Received(*cable);
    EXPECT_EQ(sent, (std::vector<uint8_t>{27, 80, 4, 27, 83, 27, 49, 27, 112, 27, 48}));
}

TEST(SerialCable, DetectOnASilentPortSaysNoAndSwitchesOff)
{
    auto cable = StartPtyCable(EmulatorOptions{.faults = {.silent = true}});
    Ti2c_com i2c;
    i2c.SetPort(cable->path());
    EXPECT_FALSE(i2c.Detect());
    EXPECT_FALSE(i2c.IsOpen());
    const std::vector<uint8_t> sent = Received(*cable);
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[sent.size() - 2], 27);
    EXPECT_EQ(sent.back(), 48);
}

TEST(SerialCable, AMissingPortIsNamedWithTheSystemsText)
{
    Ti2c_com i2c;
    i2c.SetPort("/dev/lumivane-no-such-port");
    EXPECT_FALSE(i2c.Detect());
    EXPECT_FALSE(i2c.IsOpen());
    EXPECT_NE(i2c.OpenError().find("/dev/lumivane-no-such-port"), std::string::npos) << i2c.OpenError();
    EXPECT_NE(i2c.OpenError().find("No such file"), std::string::npos) << i2c.OpenError();
    // A transfer that opens it untested meets the same error.
    try {
        i2c.Start(0xA0);
        FAIL() << "no PortError";
    } catch (const PortError& error) {
        EXPECT_EQ(error.port(), "/dev/lumivane-no-such-port");
    }
}

class SerialTransfer : public ::testing::Test {
protected:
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
    EXPECT_EQ(trace.pageWrites(), 512);
    EXPECT_EQ(trace.blockReads, 128);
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
    EXPECT_EQ(TraceBus(Received(*cable)).blockReads, 256);
}

TEST_F(SerialTransfer, AVerifyMismatchGivesCode3)
{
    Connect(EmulatorOptions{.faults = {.flipBitInReadBlock = 1}});
    ctx.memSize = 700;
    TWriteThread thread(ctx, view);
    thread.bus = &i2c;
    thread.RunTransfer();
    EXPECT_EQ(ctx.outcome.kind, Kind::Failed);
    EXPECT_EQ(ctx.outcome.code, kVerifyMismatch);
    ASSERT_EQ(view.mismatches.size(), 1u);
    EXPECT_EQ(view.mismatches[0].block, 1);
}

TEST_F(SerialTransfer, ACableThatStopsAnsweringEndsTheReadWithCode1)
{
    Connect(EmulatorOptions{.faults = {.stopAfterReplies = 1 + 4 * 3 + 2}});
    ctx.memSize = kMemSize;
    TReadThread thread(ctx, view);
    thread.bus = &i2c;
    thread.RunTransfer();
    EXPECT_EQ(ctx.outcome.kind, Kind::Failed);
    EXPECT_EQ(ctx.outcome.code, kBusFailure);
    EXPECT_EQ(view.Count(QStringLiteral("Verifing ...")), 0);
}

TEST_F(SerialTransfer, ACableUnpluggedDuringAWriteIsAPortError)
{
    Connect();
    ctx.memSize = kMemSize;
    int pages = 0;
    view.onStatus = [&](const QString& text) {
        if (text == QStringLiteral("Writing ...") && ++pages == 20)
            cable.reset();  // the terminal goes away with the emulator
    };
    TWriteThread thread(ctx, view);
    thread.bus = &i2c;
    RunInThread(thread);
    EXPECT_EQ(ctx.outcome.kind, Kind::Error);
    // "/dev/pts/N: Input/output error"
    EXPECT_EQ(ctx.outcome.message.rfind(i2c.PortName() + ": ", 0), 0u) << ctx.outcome.message;
    EXPECT_GT(ctx.outcome.message.size(), i2c.PortName().size() + 2) << "the system's text";
    EXPECT_EQ(view.portErrors.size(), 1u);
    EXPECT_TRUE(view.questions.empty());
    EXPECT_FALSE(i2c.IsOpen());
}

}  // namespace
}  // namespace lumivane
