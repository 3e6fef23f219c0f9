// The cable emulator's state machine, fed the byte streams a cable driver sends.
#include <gtest/gtest.h>

#include <numeric>

#include "devicelink/emulator/cableEmulator.h"

namespace lumivane {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t kEsc = 27;

// The PC's side of the protocol, written from the wire description: queues
// bytes, keeps the running CRC (reset after ESC "b") and sends a queue as one
// chunk when a reply is wanted.
class Host {
public:
    explicit Host(CableEmulator& cable) : cable_(cable) {}

    // The CRC moves on when a byte is queued, not when it is sent, so crc_ stands at the end of
    // the queue.
    void Put(uint8_t byte)
    {
        queue_.push_back(byte);
        crc_ = CableEmulator::Crc8(std::span<const uint8_t>(&byte, 1), crc_);
    }
    // Both bytes count in the CRC, so a check covers its own ESC "S".
    void Command(char letter)
    {
        Put(kEsc);
        Put(static_cast<uint8_t>(letter));
    }
    // For EEPROM addresses and data; parameters go through Put. A 27 leaves here as 27 27, and
    // both bytes enter the CRC.
    void Data(uint8_t byte)
    {
        if (byte == kEsc) Put(kEsc);
        Put(byte);
    }
    // The cable sees the queued bytes only now, so its state, eeprom() included, lags behind the
    // host's calls until a flush.
    Bytes Flush()
    {
        Bytes reply = cable_.Receive(queue_);
        queue_.clear();
        return reply;
    }
    // Sends the whole queue and compares the cable's register with crc_, which already includes
    // the ESC "S" just queued. A missing reply or a wrong letter fails the comparison as well.
    bool Check()
    {
        Command('S');
        return Flush() == Bytes{kEsc, 'o', crc_};
    }
    void Open(uint8_t speed = 3)
    {
        Command('P');
        Put(speed);
        // The result is dropped because the two registers need not agree before the first ESC "b".
        // The check still uses up one checksum reply, which the fault tests have to count.
        Check();
        Command('1');
        Flush();
    }
    bool Start(uint8_t address)
    {
        Command('b');
        // The reset belongs between the letter and the address: after Start(0xA0) the register
        // covers 0xA0, 0x1B, 0x53 and stands at 0x8D. Done before the command, it would take in
        // ESC "b" and the checks would fail.
        crc_ = 0xFF;
        Put(address);
        return Check();
    }
    bool Stop()
    {
        const bool ok = Check();
        // Left in the queue, so the stop reaches the cable with the next flush. A test that looks
        // at the written bytes has to call Check or Flush first.
        Command('e');
        return ok;
    }
    bool WritePage(uint16_t address, const Bytes& data)
    {
        if (!Start(0xA0)) return false;
        Data(static_cast<uint8_t>(address >> 8));
        Data(static_cast<uint8_t>(address & 0xFF));
        for (uint8_t byte : data) Data(byte);
        return Stop();
    }
    // A block read at address: the data, or nothing when a step failed.
    std::optional<Bytes> Read(uint16_t address, int count)
    {
        if (!Start(0xA0)) return std::nullopt;
        Data(static_cast<uint8_t>(address >> 8));
        Data(static_cast<uint8_t>(address & 0xFF));
        if (!Start(0xA1)) return std::nullopt;
        Command('R');
        // The length is a single bare byte, so 256 goes out as 0.
        Put(static_cast<uint8_t>(count & 0xFF));
        const Bytes reply = Flush();
        Stop();
        // A block is ESC "D", the data with 27 not doubled, and one CRC byte, hence count + 3: a
        // read of two bytes may come as 27, 68, 27, 0xFF, 0x77.
        if (reply.size() != static_cast<size_t>(count) + 3 || reply[0] != kEsc || reply[1] != 'D')
            return std::nullopt;
        Bytes data(reply.begin() + 2, reply.end() - 1);
        // The block has a CRC of its own over the data alone, independent of the running crc_.
        if (CableEmulator::Crc8(data) != reply.back()) return std::nullopt;
        return data;
    }

private:
    // Not owned; the cable has to outlive the host.
    CableEmulator& cable_;
    Bytes queue_;
    uint8_t crc_ = 0;
};

// Counts up from first in bytes, so 255 is followed by 0.
Bytes Sequence(int count, int first = 0)
{
    Bytes bytes(static_cast<size_t>(count));
    std::iota(bytes.begin(), bytes.end(), static_cast<uint8_t>(first));
    return bytes;
}

TEST(Crc8Test, TableAndCheckValue)
{
    const uint8_t expected[16] = {0x00, 0x91, 0x61, 0xF0, 0xC2, 0x53, 0xA3, 0x32,
                                  0xC7, 0x56, 0xA6, 0x37, 0x05, 0x94, 0x64, 0xF5};
    for (int i = 0; i < 16; ++i) {
        const uint8_t byte = static_cast<uint8_t>(i);
        // Starting from a register of 0, the CRC of one byte is that byte's table entry, so this
        // reads the table through Crc8.
        EXPECT_EQ(CableEmulator::Crc8(std::span<const uint8_t>(&byte, 1), 0), expected[i]) << i;
    }
    const std::string check = "123456789";
    EXPECT_EQ(CableEmulator::Crc8(std::span(reinterpret_cast<const uint8_t*>(check.data()), check.size())),
              0x15);
}

// Byte streams of the wire description and the cable's exact replies.
TEST(CableEmulatorWireTest, ExamplesAnswerByteForByte)
{
    struct Step {
        const char* what;
        Bytes sent;
        Bytes reply;
    };
    // The steps share one cable and depend on their order: the doubled 27 sent in the fourth is
    // stored by the stop in the fifth and read back in the seventh. The fifth gets the same 141 as
    // the third because ESC "b" resets the register.
    const Step steps[] = {
        {"ping", {27, 112}, {27, 103}},
        {"speed and switch on", {27, 80, 5, 27, 49}, {}},
        {"start with 0xA0", {27, 98, 160, 27, 83}, {27, 111, 141}},
        {"bytes 0, 0, 27 and the stop's check", {0, 0, 27, 27, 27, 83}, {27, 111, 170}},
        {"stop, then a start", {27, 101, 27, 98, 160, 27, 83}, {27, 111, 141}},
        {"address, repeated start", {0, 0, 27, 98, 161, 27, 83}, {27, 111, 0x5D}},
        {"read 2", {27, 82, 2}, {27, 68, 27, 0xFF, 0x77}},
        {"stop check", {27, 83}, {27, 111, 0xCD}},
        {"stop and switch off", {27, 101, 27, 48}, {}},
    };
    CableEmulator cable;
    for (const Step& step : steps) EXPECT_EQ(cable.Receive(step.sent), step.reply) << step.what;
    EXPECT_EQ(cable.eeprom()[0], 27);
    EXPECT_EQ(cable.eeprom()[1], 0xFF);
    EXPECT_EQ(cable.speed(), 5);
    EXPECT_FALSE(cable.cableOn());
}

TEST(CableEmulatorWireTest, RecordsAndCountsEverything)
{
    CableEmulator cable;
    const Bytes first = {27, 112, 27, 83};
    const Bytes second = {27, 49};
    cable.Receive(first);
    cable.Receive(second);
    EXPECT_EQ(cable.received(), (Bytes{27, 112, 27, 83, 27, 49}));
    const CableEmulator::Counters counters = cable.counters();
    EXPECT_EQ(counters.bytesIn, 6u);
    // Two bytes answer the ping and three the check; ESC "1" is not answered.
    EXPECT_EQ(counters.bytesOut, 5u);
    EXPECT_EQ(counters.replies, 2u);
    EXPECT_TRUE(cable.cableOn());
    // Empties the record of received bytes but leaves the counters running.
    cable.ClearReceived();
    EXPECT_TRUE(cable.received().empty());
    EXPECT_EQ(cable.counters().bytesIn, 6u);
}

// Parameters are never doubled, data bytes 27 always are: a parameter 27
// must not swallow the next byte, and ESC ESC is one data byte counted twice
// in the register.
TEST(CableEmulatorWireTest, EscapeDoublingOnlyForData)
{
    CableEmulator cable;
    // Reads as ESC "P" with parameter 27, then ESC "1". If the parameter were taken as a doubled
    // pair, 49 would be left over as plain data and the cable would stay off.
    cable.Receive(Bytes{27, 80, 27, 27, 49});
    EXPECT_EQ(cable.speed(), 27);
    EXPECT_TRUE(cable.cableOn());

    Host host(cable);
    // The start resets both registers, so the raw bytes above, which the host did not count, do
    // not upset its checks.
    ASSERT_TRUE(host.WritePage(64, {27, 27, 1, 27}));
    host.Check();
    EXPECT_EQ(cable.eeprom()[64], 27);
    EXPECT_EQ(cable.eeprom()[65], 27);
    EXPECT_EQ(cable.eeprom()[66], 1);
    EXPECT_EQ(cable.eeprom()[67], 27);
    EXPECT_EQ(cable.eeprom()[68], 0xFF);

    // A read of 27 bytes sends the length bare.
    const std::optional<Bytes> read = host.Read(64, 27);
    ASSERT_TRUE(read);
    EXPECT_EQ((Bytes(read->begin(), read->begin() + 4)), (Bytes{27, 27, 1, 27}));
}

TEST(CableEmulatorEepromTest, PageWrites)
{
    struct Case {
        const char* what;
        uint16_t address;
        int count;
        std::vector<std::pair<int, int>> expected;  // EEPROM offset, value (-1: erased)
    };
    // The address counter wraps within a 64-byte page. From 60, eight bytes fill 60 to 63 and then
    // 0 to 3. Seventy bytes from 0 go round once, so 64 to 69 replace the first six. The last page
    // starts at 32704, where the byte after 32767 lands.
    const Case cases[] = {
        {"whole page", 128, 64, {{127, -1}, {128, 0}, {191, 63}, {192, -1}}},
        {"wraps inside the page", 60, 8, {{59, -1}, {60, 0}, {63, 3}, {64, -1}, {0, 4}, {3, 7}, {4, -1}}},
        {"more than a page keeps the last 64", 0, 70, {{0, 64}, {5, 69}, {6, 6}, {63, 63}, {64, -1}}},
        {"bit 15 of the address is ignored", 0x8000 | 256, 2, {{256, 0}, {257, 1}, {258, -1}}},
        {"last page", 32767, 2, {{32767, 0}, {32704, 1}, {32705, -1}}},
    };
    for (const Case& c : cases) {
        CableEmulator cable;
        Host host(cable);
        host.Open();
        ASSERT_TRUE(host.WritePage(c.address, Sequence(c.count))) << c.what;
        host.Check();  // sends the stop
        for (const auto& [offset, value] : c.expected)
            EXPECT_EQ(cable.eeprom()[static_cast<size_t>(offset)], value < 0 ? 0xFF : value)
                << c.what << " at " << offset;
    }
}

TEST(CableEmulatorEepromTest, WriteCommittedOnlyAtStop)
{
    CableEmulator cable;
    Host host(cable);
    host.Open();
    ASSERT_TRUE(host.WritePage(0, {1, 2, 3}));
    EXPECT_EQ(cable.eeprom()[0], 0xFF) << "the stop is still queued";
    host.Check();
    EXPECT_EQ(cable.eeprom()[0], 1);

    // A new start before the stop abandons the page.
    ASSERT_TRUE(host.Start(0xA0));
    host.Data(0);
    host.Data(0);
    host.Data(9);
    // This flush carries 0, 0, 9 and the new start together. The stop that follows finds no data
    // bytes since that start, so the stored 1 stays.
    ASSERT_TRUE(host.Start(0xA0));
    host.Command('e');
    host.Check();
    EXPECT_EQ(cable.eeprom()[0], 1);

    // Switching off loses it too.
    ASSERT_TRUE(host.Start(0xA0));
    host.Data(0);
    host.Data(0);
    host.Data(9);
    host.Command('0');
    host.Command('e');
    // One chunk holds the data, the switch-off and the stop, and the cable meets the switch-off
    // first. No reply is wanted, so a plain flush is enough.
    host.Flush();
    EXPECT_EQ(cable.eeprom()[0], 1);
}

TEST(CableEmulatorEepromTest, SequentialReads)
{
    CableEmulator cable;
    // The i >> 8 term tells the 256-byte blocks apart, which i * 7 alone would not: offset 0 holds
    // 0 and offset 256 holds 1. A read from the wrong block therefore shows.
    for (size_t i = 0; i < cable.eeprom().size(); ++i)
        cable.eeprom()[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
    // Wraps the expected offset as the EEPROM does: four bytes from 32766 are 32766, 32767, 0 and
    // 1.
    const auto at = [&](int offset) { return cable.eeprom()[static_cast<size_t>(offset % 32768)]; };
    Host host(cable);
    host.Open();

    struct Case {
        uint16_t address;
        int count;
    };
    // 32512 with 256 bytes ends exactly on the last byte; 32700 takes 68 bytes before the wrap and
    // 188 after it.
    for (const Case c : {Case{0, 256}, Case{32766, 4}, Case{32512, 256}, Case{32700, 256}, Case{5, 1}}) {
        const std::optional<Bytes> read = host.Read(c.address, c.count);
        ASSERT_TRUE(read) << c.address;
        ASSERT_EQ(read->size(), static_cast<size_t>(c.count));
        for (int i = 0; i < c.count; ++i)
            ASSERT_EQ((*read)[static_cast<size_t>(i)], at(c.address + i)) << c.address << "+" << i;
    }

    // Two reads in one transaction continue where the first stopped.
    ASSERT_TRUE(host.Start(0xA0));
    // 0x7FFF is the last byte, 32767, so the second one-byte read has to come from 0. Both
    // commands leave in one flush and are answered by separate blocks, each with its own CRC.
    host.Data(0x7F);
    host.Data(0xFF);
    ASSERT_TRUE(host.Start(0xA1));
    host.Command('R');
    host.Put(1);
    host.Command('R');
    host.Put(1);
    const Bytes reply = host.Flush();
    EXPECT_EQ(reply, (Bytes{27, 68, at(32767), CableEmulator::Crc8(Bytes{at(32767)}), 27, 68, at(0),
                            CableEmulator::Crc8(Bytes{at(0)})}));
}

// The cable powers the EEPROM: before ESC "1" and after ESC "0" nothing
// acknowledges, which shows as a wrong checksum; reads give the idle bus.
TEST(CableEmulatorEepromTest, SwitchedOffEepromDoesNotAnswer)
{
    CableEmulator cable;
    cable.eeprom()[0] = 42;
    Host host(cable);
    EXPECT_FALSE(host.Start(0xA0));
    EXPECT_TRUE(host.Check()) << "the failure is reported once";
    host.Open();
    EXPECT_TRUE(host.Start(0xA0));
    EXPECT_FALSE(host.Start(0xA2)) << "no device at 0xA2";
    // Read opens with its own start to 0xA0, so the refused address before it does no harm.
    const std::optional<Bytes> read = host.Read(0, 1);
    ASSERT_TRUE(read);
    EXPECT_EQ((*read)[0], 42);
    // Only queued here; it leaves ahead of the write's start, which then fails, so WritePage
    // returns before queuing address or data.
    host.Command('0');
    EXPECT_FALSE(host.WritePage(0, {1}));
    host.Check();
    EXPECT_EQ(cable.eeprom()[0], 42);
}

TEST(CableEmulatorFaultTest, Silent)
{
    EmulatorOptions options;
    options.faults.silent = true;
    CableEmulator cable(options);
    // A ping, a check and a one-byte read, all of which a working cable answers.
    EXPECT_TRUE(cable.Receive(Bytes{27, 112, 27, 83, 27, 82, 1}).empty());
    EXPECT_EQ(cable.counters().replies, 0u);
    EXPECT_EQ(cable.counters().bytesIn, 7u);
}

TEST(CableEmulatorFaultTest, StopsAfterReplies)
{
    EmulatorOptions options;
    options.faults.stopAfterReplies = 3;
    CableEmulator cable(options);
    Host host(cable);
    host.Open();                          // reply 0
    EXPECT_TRUE(host.WritePage(0, {5}));  // replies 1 and 2
    // The chunk begins with the stop WritePage left queued, so the 5 is stored although this start
    // gets no reply.
    EXPECT_FALSE(host.Start(0xA0));
    EXPECT_TRUE(cable.Receive(Bytes{27, 112}).empty());
    EXPECT_EQ(cable.counters().replies, 3u);
    EXPECT_EQ(cable.eeprom()[0], 5) << "the bus side goes on working";
}

TEST(CableEmulatorFaultTest, BadChecksumFromExchange)
{
    EmulatorOptions options;
    options.faults.badChecksumFromExchange = 2;
    CableEmulator cable(options);
    Host host(cable);
    host.Open();                    // checksum reply 0
    EXPECT_TRUE(host.Start(0xA0));  // 1
    EXPECT_FALSE(host.Check());     // 2
    EXPECT_FALSE(host.Check());     // 3
    // A ping's reply carries no checksum, so the fault leaves it alone.
    EXPECT_EQ(cable.Receive(Bytes{27, 112}), (Bytes{27, 103}));
}

TEST(CableEmulatorFaultTest, EepromNeverAcknowledges)
{
    EmulatorOptions options;
    options.faults.eepromNak = true;
    CableEmulator cable(options);
    Host host(cable);
    host.Open();
    EXPECT_EQ(cable.Receive(Bytes{27, 112}), (Bytes{27, 103})) << "the cable itself answers";
    EXPECT_FALSE(host.Start(0xA0));
    EXPECT_FALSE(host.WritePage(0, {1, 2}));
    EXPECT_FALSE(host.Start(0xA1));
    host.Check();
    EXPECT_EQ(cable.eeprom()[0], 0xFF);
}

TEST(CableEmulatorFaultTest, FlipsOneBitInReadBlock)
{
    EmulatorOptions options;
    // Read blocks count from 0, so 1 means the second read.
    options.faults.flipBitInReadBlock = 1;
    CableEmulator cable(options);
    cable.eeprom()[0] = 0x10;
    Host host(cable);
    host.Open();
    const std::optional<Bytes> first = host.Read(0, 256);
    const std::optional<Bytes> second = host.Read(0, 256);
    const std::optional<Bytes> third = host.Read(0, 256);
    ASSERT_TRUE(first && second && third) << "the CRC covers the flipped data";
    EXPECT_EQ((*first)[0], 0x10);
    // Bit 0 was flipped in the reply, not in the memory: the third read shows 0x10 again.
    EXPECT_EQ((*second)[0], 0x11);
    EXPECT_EQ((*third)[0], 0x10);
    EXPECT_EQ((Bytes(first->begin() + 1, first->end())), (Bytes(second->begin() + 1, second->end())));
}

}  // namespace
}  // namespace lumivane
