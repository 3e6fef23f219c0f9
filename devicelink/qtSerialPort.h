#pragma once

#include <QSerialPort>
#include <chrono>
#include <memory>
#include <string>

#include "devicelink/serialPort.h"

namespace lumivane {

// Where QSerialPort looks for a port: on Unix a name that is no path
// ("ttyUSB0", "serial/by-id/...") is a device in /dev.
QString SystemLocation(const QString& name);

// TSerialPort over QSerialPort: 115200 baud, 8 data bits, no parity, one stop
// bit, no flow control, DTR and RTS inactive, at most 250 ms for a one-byte
// read.
//
// The QSerialPort is made by Open and destroyed by Close, so that it belongs
// to the thread that opened it: a transfer thread opens, uses and closes its
// port itself. Operations on a closed port throw PortError, carrying the
// reason the last Open failed when there was one; a port that goes away while
// open is reported as "NAME: the port was closed or disconnected".
class TQtSerialPort : public TSerialPort {
public:
    static constexpr int kBaudRate = kCableBaudRate;
    static constexpr std::chrono::milliseconds kReadTimeout = kCableReadTimeout;

    TQtSerialPort() = default;
    ~TQtSerialPort() override;

    void SetName(const std::string& name) override { name_ = name; }
    std::string Name() const override { return name_; }

    void Open() override;
    void Close() override;
    bool IsOpen() const override;

    void PurgeInput() override;
    void Write(std::span<const uint8_t> bytes) override;
    int ReadByte() override;

private:
    QSerialPort& Port();
    [[noreturn]] void Raise(const QString& text) const;
    // A failed read, write or purge of an open port.
    [[noreturn]] void RaiseIoError(const QSerialPort& port) const;

    std::string name_;
    std::unique_ptr<QSerialPort> port_;
    std::string openError_;
};

}  // namespace lumivane
