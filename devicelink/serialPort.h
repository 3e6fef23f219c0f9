#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

namespace lumivane {

// Why a port could not be opened, where the system tells.
enum class TPortFailure {
    Other,
    NotFound,    // no such device
    Permission,  // the user may not open the device
    Busy,        // another program has the port
};

// A failure of the serial port itself (cannot open, write or read at the
// operating-system level). what() names the port and the system's text.
class PortError : public std::runtime_error {
public:
    PortError(const std::string& port, const std::string& text, TPortFailure kind = TPortFailure::Other,
              std::string hint = {})
        : std::runtime_error(port + ": " + text), port_(port), kind_(kind), hint_(std::move(hint))
    {
    }
    const std::string& port() const { return port_; }
    TPortFailure kind() const { return kind_; }
    // What the user can do about it, where the system tells; may be empty.
    const std::string& hint() const { return hint_; }

private:
    std::string port_;
    TPortFailure kind_;
    std::string hint_;
};

// The serial line to the cable: 115200 baud, 8 data bits, no parity, one stop
// bit, no flow control, DTR and RTS inactive.
constexpr int kCableBaudRate = 115200;
// The longest a one-byte read waits.
constexpr std::chrono::milliseconds kCableReadTimeout{250};

// The little a cable driver needs of a serial port. The real one is the
// system's (MakeSystemSerialPort); the cable emulator provides one in-process
// for wire-format tests.
class TSerialPort {
public:
    virtual ~TSerialPort() = default;

    virtual void SetName(const std::string& name) = 0;
    virtual std::string Name() const = 0;

    // Throws PortError when the port cannot be opened; opening an open port
    // changes nothing.
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // Discards every byte received and not yet read.
    virtual void PurgeInput() = 0;
    // Hands the bytes to the port as one write.
    virtual void Write(std::span<const uint8_t> bytes) = 0;
    // One byte (0..255), or -1 when none came within the read time-out.
    virtual int ReadByte() = 0;
};

// The system's serial port, set up for the cable: QSerialPort
// (qtSerialPort.h), or on Windows the system's own calls (winSerialPort.h).
std::unique_ptr<TSerialPort> MakeSystemSerialPort();

}  // namespace lumivane
