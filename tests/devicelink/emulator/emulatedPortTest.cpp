// The in-process port: what the cable driver's wire-format tests stand on.
#include <gtest/gtest.h>

#include "devicelink/emulator/emulatedPort.h"

namespace lumivane {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(EmulatedPortTest, WritesReachTheCableAndRepliesQueueUp)
{
    CableEmulator cable;
    EmulatedPort port(cable);
    port.SetName("ttyEMU0");
    EXPECT_EQ(port.Name(), "ttyEMU0");
    port.Open();
    // Opening an open port does nothing and is not counted, hence the single open below.
    port.Open();
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(port.opens(), 1);

    port.Write(Bytes{27, 112});
    // The last ESC is cut off from its letter, which comes with the next write. The cable has to
    // keep its state between writes to see a third ping.
    port.Write(Bytes{27, 112, 27});
    port.Write(Bytes{112});
    EXPECT_EQ(port.writes(), (std::vector<Bytes>{{27, 112}, {27, 112, 27}, {112}}));
    EXPECT_EQ(cable.received(), (Bytes{27, 112, 27, 112, 27, 112}));
    // Three pings at two reply bytes each; two are read next and the purge drops the other four.
    EXPECT_EQ(port.pendingInput(), 6u);
    EXPECT_EQ(port.ReadByte(), 27);
    EXPECT_EQ(port.ReadByte(), 103);
    port.PurgeInput();
    // An empty queue gives -1 at once and counts as a timeout.
    EXPECT_EQ(port.ReadByte(), -1);
    EXPECT_EQ(port.timeouts(), 1);

    port.Write(Bytes{27, 112});
    // The ping's reply is still unread here. The second close does nothing, so closes() stays at
    // 1.
    port.Close();
    port.Close();
    EXPECT_EQ(port.closes(), 1);
    port.Open();
    EXPECT_EQ(port.ReadByte(), -1) << "closing drops what was not read";
}

TEST(EmulatedPortTest, NothingAnswersWithoutACable)
{
    EmulatedPort port;
    port.Open();
    port.Write(Bytes{27, 112});
    EXPECT_EQ(port.ReadByte(), -1);
    // The write is recorded even with no cable to receive it.
    EXPECT_EQ(port.writes().size(), 1u);
}

// Each case runs on a fresh port named ttyX, and its action has to throw a PortError whose text
// begins with that name. The fail options count operations from 0: failWriteFrom = 1 lets the
// first write through and stops the second, while failReadFrom = 0 stops the first read.
TEST(EmulatedPortTest, PortFailuresThrowWithThePortName)
{
    struct Case {
        const char* what;
        EmulatedPortOptions options;
        std::function<void(EmulatedPort&)> action;
        const char* message;
    };
    const Case cases[] = {
        {"missing port",
         {.missing = true},
         [](EmulatedPort& p) { p.Open(); },
         "ttyX: No such file or directory"},
        {"write on a closed port", {}, [](EmulatedPort& p) { p.Write(Bytes{1}); }, "ttyX: Device not open"},
        {"read on a closed port", {}, [](EmulatedPort& p) { p.ReadByte(); }, "ttyX: Device not open"},
        {"purge on a closed port", {}, [](EmulatedPort& p) { p.PurgeInput(); }, "ttyX: Device not open"},
        {"second write fails",
         {.failWriteFrom = 1},
         [](EmulatedPort& p) {
             p.Open();
             p.Write(Bytes{1});
             p.Write(Bytes{2});
         },
         "ttyX: Input/output error"},
        {"read fails",
         {.failReadFrom = 0},
         [](EmulatedPort& p) {
             p.Open();
             p.ReadByte();
         },
         "ttyX: Input/output error"},
    };
    for (const Case& c : cases) {
        CableEmulator cable;
        EmulatedPort port(cable, c.options);
        port.SetName("ttyX");
        try {
            c.action(port);
            // Reached only when nothing was thrown; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << c.what << ": no PortError";
        } catch (const PortError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.what;
            EXPECT_EQ(error.port(), "ttyX") << c.what;
        }
    }
    // A missing port needs no cable to fail, and the failed open leaves it closed.
    EmulatedPort missing(nullptr, {.missing = true});
    EXPECT_THROW(missing.Open(), PortError);
    EXPECT_FALSE(missing.IsOpen());
}

}  // namespace
}  // namespace lumivane
