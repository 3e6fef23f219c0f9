// The cable driver's bytes on the wire, against the cable emulator behind the
// serial-port interface.
#include <gtest/gtest.h>

#include <deque>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "devicelink/crc8.h"
#include "devicelink/emulator/cableEmulator.h"
#include "devicelink/emulator/emulatedPort.h"
#include "devicelink/i2c_com.h"

namespace lumivane {
namespace {

using Bytes = std::vector<uint8_t>;

// Fixture for the wire tests: the driver owns the emulated port, the port works on the cable, and
// a test checks both ends, the chunks in port->writes() and the state the cable reached. The
// members are declared so that the driver, with its port, is destroyed before the cable that port
// talks to.
class CableWire : public ::testing::Test {
protected:
    explicit CableWire(EmulatorOptions options = {}, EmulatedPortOptions portOptions = {}) : cable(options)
    {
        auto emulated = std::make_unique<EmulatedPort>(cable, portOptions);
        // The raw pointer is taken before the move, which leaves emulated empty. It stays valid
        // only as long as i2c lives.
        port = emulated.get();
        i2c = std::make_unique<Ti2c_com>(std::move(emulated));
        i2c->SetPort("ttyUSB0");
        // The 4 comes back as the parameter of the speed command, the third byte Open sends.
        i2c->SetSpeed(4);
    }

    // Opens the cable and forgets what that sent.
    void OpenQuietly()
    {
        i2c->Open();
        // A failed ASSERT returns from this helper only; the test that called it goes on.
        ASSERT_TRUE(i2c->IsOpen());
        port->ClearWrites();
    }

    CableEmulator cable;
    EmulatedPort* port;
    std::unique_ptr<Ti2c_com> i2c;
};

TEST_F(CableWire, OpenSendsSpeedChecksumAndSwitchOn)
{
    i2c->Open();
    // Each inner vector is one Write on the port. The speed command and its checksum request share
    // the first, the switch-on is a second one without a checksum request.
    EXPECT_EQ(port->writes(), (std::vector<Bytes>{{27, 80, 4, 27, 83}, {27, 49}}));
    EXPECT_TRUE(cable.cableOn());
    // The reply to the checksum request has been read by now; left in the input it would be taken
    // for the answer to the next command.
    EXPECT_EQ(port->pendingInput(), 0u);
}

TEST_F(CableWire, StartSendsAddressAndChecksumRequest)
{
    OpenQuietly();
    EXPECT_TRUE(i2c->Start(0xA0));
    EXPECT_EQ(port->writes(), (std::vector<Bytes>{{27, 98, 160, 27, 83}}));
    EXPECT_EQ(port->pendingInput(), 0u);
}

TEST_F(CableWire, DataTravelsWithTheStopsChecksumRequest)
{
    OpenQuietly();
    ASSERT_TRUE(i2c->Start(0xA0));
    // The first two bytes are the EEPROM address 0, the third is the data byte that has to arrive
    // there. Its value 27 is also the byte that starts a command.
    for (uint8_t b : {0, 0, 27})
        EXPECT_TRUE(i2c->WriteByte(b));
    // The single write so far is the one of Start.
    EXPECT_EQ(port->writes().size(), 1u) << "WriteByte only queues";
    EXPECT_TRUE(i2c->Stop());
    ASSERT_EQ(port->writes().size(), 2u) << "the stop command stays queued";
    // The address bytes go out as they are, the data byte 27 as 27 27, and then 27 83 asks for the
    // checksum.
    EXPECT_EQ(port->writes().back(), (Bytes{0, 0, 27, 27, 27, 83}));

    // The queued stop leads the next write: here the switch-off of Close.
    i2c->Close();
    EXPECT_EQ(port->writes().back(), (Bytes{27, 101, 27, 48}));
    EXPECT_FALSE(i2c->IsOpen());
    EXPECT_EQ(cable.eeprom()[0], 27) << "the doubled 27 reaches the bus once";
}

TEST_F(CableWire, ParametersOf27AreNotDoubled)
{
    i2c->SetSpeed(27);
    i2c->Open();
    // The value after a command letter is sent once even when it is 27: 27 80 27 is the speed
    // command with its parameter, and 27 83 is the checksum request.
    EXPECT_EQ(port->writes().front(), (Bytes{27, 80, 27, 27, 83}));
    port->ClearWrites();
    i2c->Start(27);
    EXPECT_EQ(port->writes().back(), (Bytes{27, 98, 27, 27, 83}));
    // The size of the array becomes the count in the read command, so 27 elements put a 27 on the
    // wire. The result of the read does not matter here.
    uint8_t dest[27];
    i2c->ReadBytes(dest);
    EXPECT_EQ(port->writes().back(), (Bytes{27, 82, 27}));
}

TEST_F(CableWire, SetPortOnAnOpenPortSwitchesTheCableOffFirst)
{
    OpenQuietly();
    i2c->SetPort("ttyUSB1");
    // No transaction was started, so no stop is queued and the switch-off goes out alone.
    EXPECT_EQ(port->writes(), (std::vector<Bytes>{{27, 48}}));
    EXPECT_FALSE(i2c->IsOpen());
    EXPECT_EQ(i2c->PortName(), "ttyUSB1");
    EXPECT_FALSE(cable.cableOn());
}

TEST_F(CableWire, ReadsABlockOf256)
{
    // Each cell gets the low eight bits of its address, so cell 256 + k holds k.
    std::iota(cable.eeprom().begin(), cable.eeprom().end(), 0);
    OpenQuietly();
    ASSERT_TRUE(i2c->Start(0xA0));
    // The EEPROM address goes high byte first: 1, 0 is 256, where the comparison below begins.
    i2c->WriteByte(0x01);
    i2c->WriteByte(0x00);
    // There is no Stop before this second start, so the two queued address bytes travel in front
    // of it in the same write.
    ASSERT_TRUE(i2c->Start(0xA1));
    EXPECT_EQ(port->writes().back(), (Bytes{1, 0, 27, 98, 161, 27, 83})) << "the repeated start";

    std::vector<uint8_t> block(256);
    ASSERT_TRUE(i2c->ReadBytes(block));
    // The count is a single byte, so 256 is sent as 0.
    EXPECT_EQ(port->writes().back(), (Bytes{27, 82, 0}));
    EXPECT_TRUE(std::equal(block.begin(), block.end(), cable.eeprom().begin() + 256));

    EXPECT_TRUE(i2c->Stop());
    // No data was queued since the read, so only the checksum request is left to send.
    EXPECT_EQ(port->writes().back(), (Bytes{27, 83}));
    EXPECT_EQ(port->pendingInput(), 0u);
}

TEST_F(CableWire, ReadCountsOutsideOneTo256AreRefused)
{
    OpenQuietly();
    std::vector<uint8_t> tooMany(257);
    EXPECT_FALSE(i2c->ReadBytes(tooMany));
    // An empty span must not reach the wire, because a count of 0 there asks for 256 bytes.
    EXPECT_FALSE(i2c->ReadBytes(std::span<uint8_t>()));
    EXPECT_TRUE(port->writes().empty());
}

TEST_F(CableWire, DetectPingsAndLeavesTheCableOffAndThePortClosed)
{
    EXPECT_TRUE(i2c->Detect());
    // Detect runs the whole sequence itself: the two writes of Open, the ping 27 112, and the
    // switch-off.
    EXPECT_EQ(port->writes(), (std::vector<Bytes>{{27, 80, 4, 27, 83}, {27, 49}, {27, 112}, {27, 48}}));
    EXPECT_FALSE(i2c->IsOpen());
    EXPECT_FALSE(cable.cableOn());
}

TEST_F(CableWire, SendBufferOverflowIsRefused)
{
    OpenQuietly();
    for (int i = 0; i < Ti2c_com::kSendBufSize; ++i)
        ASSERT_TRUE(i2c->WriteByte(0));
    // The loop filled the buffer to its last byte, so this is the first byte too many.
    EXPECT_THROW(i2c->WriteByte(0), std::length_error);
    // Nothing of the refused queue goes out with the next command.
    i2c->Close();
    EXPECT_EQ(port->writes(), (std::vector<Bytes>{{27, 48}}));
}

TEST_F(CableWire, OperationsOnAClosedPortRaiseThePortsError)
{
    // Open was never called in this test, so the port is still closed.
    EXPECT_THROW(i2c->Start(0xA0), PortError);
    EXPECT_THROW(i2c->Check(), PortError);
    i2c->Close();  // closing a closed port sends nothing and raises nothing
    EXPECT_TRUE(port->writes().empty());
}

TEST_F(CableWire, DestroyingTheDriverLeavesTheCableOn)
{
    i2c->Open();
    // This frees the port too, so from here on only the cable may be looked at, not port.
    i2c.reset();
    EXPECT_TRUE(cable.cableOn());
    // 49 ends the switch-on command, so the destructor has sent nothing after it.
    EXPECT_EQ(cable.received().back(), 49);
}

class MissingPortName : public CableWire {
protected:
    MissingPortName() : CableWire({}, EmulatedPortOptions{.missing = true}) {}
};

TEST_F(MissingPortName, OpenSwallowsTheErrorAndDetectSaysNo)
{
    // Open does not throw for a missing port. The caller learns of it from IsOpen and OpenError.
    EXPECT_NO_THROW(i2c->Open());
    EXPECT_FALSE(i2c->IsOpen());
    EXPECT_NE(i2c->OpenError().find("No such file"), std::string::npos) << i2c->OpenError();
    EXPECT_FALSE(i2c->Detect());
    EXPECT_FALSE(i2c->IsOpen());
    EXPECT_TRUE(port->writes().empty());
}

class SilentPort : public CableWire {
protected:
    SilentPort() : CableWire(EmulatorOptions{.faults = {.silent = true}}) {}
};

TEST_F(SilentPort, DetectWaitsForTwoRepliesAndSwitchesOff)
{
    EXPECT_FALSE(i2c->Detect());
    // Open carries on without its checksum reply, so the ping is still tried and costs the second
    // time-out.
    EXPECT_EQ(port->timeouts(), 2) << "the ignored checksum of Open and the ping";
    EXPECT_EQ(port->writes().back(), (Bytes{27, 48}));
    EXPECT_FALSE(i2c->IsOpen());
}

class FailingPort : public CableWire {
protected:
    // Writes count from 0. Open makes writes 0 and 1, so the switch-off in Close is the first to
    // fail.
    FailingPort() : CableWire({}, EmulatedPortOptions{.failWriteFrom = 2}) {}
};

TEST_F(FailingPort, CloseReleasesThePortEvenWhenTheSwitchOffFails)
{
    i2c->Open();  // writes 0 and 1
    ASSERT_TRUE(i2c->IsOpen());
    EXPECT_THROW(i2c->Close(), PortError);
    EXPECT_FALSE(i2c->IsOpen());
}

// A line that reads its bytes from a script, for replies the cable would
// never give; -1 in the script stands for a read that timed out.
class ScriptedLine : public TSerialPort {
public:
    explicit ScriptedLine(std::deque<int> replies) : replies_(std::move(replies)) {}
    void SetName(const std::string&) override {}
    std::string Name() const override { return "scripted"; }
    void Open() override { open_ = true; }
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    void PurgeInput() override {}
    void Write(std::span<const uint8_t>) override {}
    int ReadByte() override
    {
        // Reads that time out are counted as well, including those after the end of the script.
        ++reads;
        if (replies_.empty())
            return -1;
        const int byte = replies_.front();
        replies_.pop_front();
        return byte;
    }
    int reads = 0;

private:
    std::deque<int> replies_;
    // The line starts open, so a test can call Start or ReadBytes directly, without an Open that
    // would use up replies from the script.
    bool open_ = true;
};

struct ReplyCase {
    std::deque<int> reply;
    bool confirmed;
    int reads;
};

class StartReply : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(StartReply, OnlyTheRightChecksumConfirms)
{
    auto line = std::make_unique<ScriptedLine>(GetParam().reply);
    ScriptedLine* script = line.get();
    Ti2c_com i2c(std::move(line));
    EXPECT_EQ(i2c.Start(0xA0), GetParam().confirmed);
    EXPECT_EQ(script->reads, GetParam().reads);
}

// Reading stops at the first byte that does not fit: a wrong 26 costs one read, a wrong 103 two, a
// wrong checksum three. The read that times out counts too, which makes {27, 111} three reads and
// the empty script one.
INSTANTIATE_TEST_SUITE_P(Replies, StartReply,
                         ::testing::Values(ReplyCase{{27, 111, 141}, true, 3},
                                           ReplyCase{{27, 111, 140}, false, 3},
                                           ReplyCase{{27, 103, 141}, false, 2},
                                           ReplyCase{{26, 111, 141}, false, 1},
                                           ReplyCase{{27, 111}, false, 3}, ReplyCase{{}, false, 1}));

TEST(ReadReply, AWrongFirstByteEndsTheReadAtOnce)
{
    // A read reply starts with 27 68. Here the 27 is missing, so the 68 is refused and the rest of
    // the script stays unread.
    auto line = std::make_unique<ScriptedLine>(std::deque<int>{68, 1, 2, 3});
    ScriptedLine* script = line.get();
    Ti2c_com i2c(std::move(line));
    uint8_t block[3];
    EXPECT_FALSE(i2c.ReadBytes(block));
    EXPECT_EQ(script->reads, 1);
}

TEST(ReadReply, AMissingByteEndsTheReadWithoutWaitingForTheRest)
{
    // The CRC is run over 1, 0xFF, 3, the block as it looks with the missing byte counted as 0xFF.
    // The checksum alone would therefore not reveal the gap.
    uint8_t reg = 0xFF;
    for (uint8_t b : {1, 0xFF, 3})
        Crc8Update(reg, b);
    uint8_t block[3] = {};
    // Even a reply that would go on after the gap, with a CRC that fits it,
    // is not waited for.
    auto line = std::make_unique<ScriptedLine>(std::deque<int>{27, 68, 1, -1, 3, reg});
    ScriptedLine* script = line.get();
    Ti2c_com i2c(std::move(line));
    EXPECT_FALSE(i2c.ReadBytes(block));
    // The four reads are 27, 68, 1 and the time-out.
    EXPECT_EQ(script->reads, 4) << "no read after the one that timed out";
    EXPECT_EQ(block[0], 1);
    EXPECT_EQ(block[1], 0xFF) << "a byte that did not come counts as 0xFF, and so does the rest";
    EXPECT_EQ(block[2], 0xFF);

    // The same CRC does not fit 1, 2, 3, so this reply is complete but wrong.
    Ti2c_com wrongCrc(std::make_unique<ScriptedLine>(std::deque<int>{27, 68, 1, 2, 3, reg}));
    EXPECT_FALSE(wrongCrc.ReadBytes(block));
    EXPECT_EQ(block[1], 2) << "the bytes are handed over even when the CRC fails";
}

}  // namespace
}  // namespace lumivane
