// The emulator on a pseudo terminal, reached through the real QSerialPort.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSerialPort>

#include "devicelink/emulator/ptyCable.h"
#include "serialHelpers.h"

namespace lumivane {
namespace {

using Bytes = std::vector<uint8_t>;
using lumivane::testing::Exchange;
using lumivane::testing::OpenLikeTheDriver;

TEST(PtyCableTest, AnswersThroughQSerialPortAcrossReopens)
{
    PtyCable cable;
    std::string error;
    ASSERT_TRUE(cable.Start(error)) << error;
    const QString path = QString::fromStdString(cable.path());
    ASSERT_TRUE(path.startsWith(QLatin1String("/dev/"))) << cable.path();

    // The terminal has to outlive its clients: each round opens the same path again after the last
    // one closed it, and the counters add up over the three pings.
    for (int round = 0; round < 3; ++round) {
        QSerialPort port;
        ASSERT_TRUE(OpenLikeTheDriver(port, path)) << round << ": " << port.errorString().toStdString();
        EXPECT_EQ(Exchange(port, {27, 112}, 2), (Bytes{27, 103})) << round;
        port.close();
    }
    EXPECT_EQ(cable.counters().replies, 3u);
    EXPECT_EQ(cable.counters().bytesIn, 6u);
    cable.Stop();
    // A second Stop is allowed and changes nothing.
    cable.Stop();
    EXPECT_FALSE(cable.running());
}

// Paced like a 115200-baud line with a turnaround: a page written and read
// back through the port, every reply whole and in order.
TEST(PtyCableTest, PacedLineCarriesWritesAndReads)
{
    EmulatorOptions options;
    options.baud = 115200;
    options.turnaroundUs = 1000;
    PtyCable cable(options);
    std::string error;
    ASSERT_TRUE(cable.Start(error)) << error;
    QSerialPort port;
    ASSERT_TRUE(OpenLikeTheDriver(port, QString::fromStdString(cable.path())))
        << port.errorString().toStdString();

    // Switches the cable on and starts a write at 0x1240, a multiple of 64, so the 64 bytes fill
    // one page without wrapping.
    Bytes page = {27, 49, 27, 98, 160, 0x12, 0x40};
    for (int i = 0; i < 64; ++i) {
        if (i == 27) page.push_back(27);  // a data byte 27 travels doubled
        page.push_back(static_cast<uint8_t>(i));
    }
    // Stops the write, sets the address again and reads with length 0, which means 256 bytes. No
    // ESC "S" is sent, so the block is the only reply: 2 + 256 + 1 = 259 bytes.
    page.insert(page.end(), {27, 101, 27, 98, 160, 0x12, 0x40, 27, 98, 161, 27, 82, 0, 27, 101});
    const Bytes reply = Exchange(port, page, 259);
    ASSERT_EQ(reply.size(), 259u);
    EXPECT_EQ(reply[0], 27);
    EXPECT_EQ(reply[1], 68);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(reply[2 + static_cast<size_t>(i)], i);
    // Data offset 64, the first byte after the written page, is still erased.
    EXPECT_EQ(reply[66], 0xFF);
    // The CRC byte comes last and covers the 256 data bytes, not the ESC "D" before them.
    EXPECT_EQ(reply[258], CableEmulator::Crc8(std::span(reply).subspan(2, 256)));
    EXPECT_EQ(cable.eeprom()[0x1240 + 63], 63);
    EXPECT_EQ(cable.WithEmulator([](CableEmulator& e) { return e.cableOn(); }), true);
}

TEST(PtyCableTest, SilentCableSendsNothingAndStopsWhileAClientIsOpen)
{
    EmulatorOptions options;
    options.faults.silent = true;
    PtyCable cable(options);
    std::string error;
    ASSERT_TRUE(cable.Start(error)) << error;
    QSerialPort port;
    ASSERT_TRUE(OpenLikeTheDriver(port, QString::fromStdString(cable.path())));
    EXPECT_TRUE(Exchange(port, {27, 112}, 2, 300).empty());
    // The port is still open, so Stop must not depend on the client leaving first.
    cable.Stop();
    EXPECT_EQ(cable.counters().bytesIn, 2u);
}

// A reply waiting out a long turnaround does not hold up Stop.
TEST(PtyCableTest, StopInterruptsAPendingReply)
{
    EmulatorOptions options;
    // Sixty seconds, far longer than the test may take.
    options.turnaroundUs = 60'000'000;
    PtyCable cable(options);
    std::string error;
    ASSERT_TRUE(cable.Start(error)) << error;
    QSerialPort port;
    ASSERT_TRUE(OpenLikeTheDriver(port, QString::fromStdString(cable.path())));
    // The wait also gives the cable time to take in the ping, so that a reply is pending when Stop
    // is called.
    EXPECT_TRUE(Exchange(port, {27, 112}, 2, 200).empty());
    QElapsedTimer timer;
    timer.start();
    cable.Stop();
    // Half the turnaround: a Stop that waited it out would need almost sixty seconds, while a slow
    // machine still has plenty of room.
    EXPECT_LT(timer.elapsed(), 30'000) << "Stop waited for the turnaround";
    // Replies are counted when they are made, not when they are sent.
    EXPECT_EQ(cable.counters().replies, 1u) << "the reply was due, only not sent";
}

}  // namespace
}  // namespace lumivane
