#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "devicelink/i2c.h"
#include "devicelink/serialPort.h"

namespace lumivane {

// The programming cable on a serial port: escape commands with CRC-8.
//
//   ESC 'P' s   set bus speed s             no reply
//   ESC '1'     switch on                   no reply
//   ESC '0'     switch off                  no reply
//   ESC 'S'     checksum request            ESC 'o' c
//   ESC 'b' a   start, address a            none (a checksum request follows)
//   ESC 'e'     stop                        none
//   ESC 'R' n   read n bytes (0 means 256)  ESC 'D', n bytes, CRC-8 of the bytes
//   ESC 'p'     ping                        ESC 'g'
//   d           bus data byte; 27 is sent as 27 27
//
// ESC is 27. Parameters are never doubled, and reply data never is. The cable's
// checksum covers every byte it received after the 'b' of the last start, up
// to and including the ESC 'S' that asks for it; the PC keeps the same register
// in `crc` over every byte it queues.
//
// Not thread-safe: one thread at a time drives it.
class Ti2c_com : public Ti2c {
public:
    static constexpr uint8_t kEsc = 27;
    static constexpr int kSendBufSize = 1024;
    static constexpr int kMaxReadCount = 256;

    // Over the system's serial port (MakeSystemSerialPort).
    Ti2c_com();
    explicit Ti2c_com(std::unique_ptr<TSerialPort> port);
    // Releases the port without switching the cable off, so a cable switched
    // on stays on after the program ends.
    ~Ti2c_com() override;

    Ti2c_com(const Ti2c_com&) = delete;
    Ti2c_com& operator=(const Ti2c_com&) = delete;

    // Switches the cable off first when the port is open; the next Open uses
    // the new name.
    void SetPort(const std::string& name);
    // The bus speed code sent at the next Open.
    void SetSpeed(uint8_t value) { speed = value; }

    bool Check() override;
    void Open() override;
    void Close() override;
    bool Start(uint8_t address) override;
    bool Stop() override;
    bool WriteByte(uint8_t value) override;
    bool ReadBytes(std::span<uint8_t> dest) override;
    bool Detect() override;

    std::string PortName() const { return port->Name(); }
    bool IsOpen() const { return port->IsOpen(); }
    // Why the last Open failed ("NAME: what is wrong"); empty when it did not.
    const std::string& OpenError() const { return openError; }
    // The port's own failure when the last Open could not open it.
    const std::optional<PortError>& OpenFailure() const { return openFailure; }
    // Whether not a byte came back to the last request for a reply (a
    // checksum, a read, a ping): no cable answers on the port, or it has
    // lost its power, rather than a bus cycle the sign's memory refused.
    bool NothingAnswered() const { return nothingAnswered; }

private:
    // A full sendBuf is a programming error: the queue is dropped (half a
    // command sequence must not reach the cable) and std::length_error thrown.
    void PutByte(uint8_t b);
    void PutCommand(char letter);
    void SendSpeed();
    void Flush();
    int ReadByte();
    // The first byte of a reply, which tells whether anything answered.
    int ReadReplyStart();
    void RequirePort() const;

    uint8_t crc = 0;
    std::unique_ptr<TSerialPort> port;
    uint8_t speed = 0;
    std::array<uint8_t, kSendBufSize> sendBuf{};
    int sendLen = 0;
    std::string openError;
    std::optional<PortError> openFailure;
    bool nothingAnswered = false;
};

// What is said of a port where nothing answers, wherever that is found.
std::string NoAnswerText(const std::string& port);

}  // namespace lumivane
