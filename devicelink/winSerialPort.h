#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "devicelink/serialPort.h"

namespace lumivane {

// Where Windows finds a port by name: "COM3" is the device \\.\COM3 (the
// form that also reaches COM10 and above); a name already in that form, or
// any other path, stays as it is.
QString SystemLocation(const QString& name);

// TSerialPort over the Windows communications calls: CreateFileW on the
// port's device, SetCommState for 115200 baud 8N1 without flow control and
// with DTR and RTS inactive, SetCommTimeouts so that a read waits at most
// 250 ms, PurgeComm to discard input. Errors name the port and carry the system's text.
class TWinSerialPort : public TSerialPort {
public:
    TWinSerialPort() = default;
    ~TWinSerialPort() override;
    TWinSerialPort(const TWinSerialPort&) = delete;
    TWinSerialPort& operator=(const TWinSerialPort&) = delete;

    void SetName(const std::string& name) override { name_ = name; }
    std::string Name() const override { return name_; }

    void Open() override;
    void Close() override;
    bool IsOpen() const override { return handle_ != nullptr; }

    void PurgeInput() override;
    void Write(std::span<const uint8_t> bytes) override;
    int ReadByte() override;

private:
    void* Handle() const;
    // A failed call on the open port: the system's reason, or a port that
    // went away named as such.
    [[noreturn]] void RaiseIoError(unsigned long error) const;

    std::string name_;
    void* handle_ = nullptr;
    std::string openError_;
    // What the last read brought and the caller has not taken yet.
    std::vector<uint8_t> input_;
    std::size_t inputPos_ = 0;
};

}  // namespace lumivane
