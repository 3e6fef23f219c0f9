#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "devicelink/emulator/cableEmulator.h"
#include "devicelink/serialPort.h"

namespace lumivane {

// Failures of the port itself, for the error paths of the cable driver.
struct EmulatedPortOptions {
    // Open throws PortError "No such file or directory", as for an absent port.
    bool missing = false;
    // Writes from the N-th one on (counted from 0 over the port's life)
    // throw PortError "Input/output error", as a port that disappears.
    int failWriteFrom = -1;
    // Reads from the N-th one on throw PortError "Input/output error".
    int failReadFrom = -1;
};

// An in-process serial port with the cable emulator behind it: unpaced and
// without threads. Every write reaches the emulator at once and its replies
// queue up for ReadByte, which returns -1 at once when nothing is queued
// (standing for the read time-out). Without an emulator nothing answers.
// Write, ReadByte and PurgeInput on a closed port throw PortError
// "Device not open".
class EmulatedPort : public TSerialPort {
public:
    explicit EmulatedPort(CableEmulator* emulator = nullptr, EmulatedPortOptions options = {});
    explicit EmulatedPort(CableEmulator& emulator, EmulatedPortOptions options = {})
        : EmulatedPort(&emulator, options)
    {
    }

    void SetName(const std::string& name) override { name_ = name; }
    std::string Name() const override { return name_; }

    void Open() override;
    void Close() override;
    bool IsOpen() const override { return open_; }

    void PurgeInput() override;
    void Write(std::span<const uint8_t> bytes) override;
    int ReadByte() override;

    // Every successful Write, one chunk each, in order.
    const std::vector<std::vector<uint8_t>>& writes() const { return writes_; }
    void ClearWrites() { writes_.clear(); }
    // Reply bytes queued and not yet read.
    size_t pendingInput() const { return input_.size(); }

    int opens() const { return opens_; }        // successful Open calls that opened the port
    int closes() const { return closes_; }      // Close calls that closed an open port
    int timeouts() const { return timeouts_; }  // ReadByte calls that returned -1

    CableEmulator* emulator() const { return emulator_; }
    EmulatedPortOptions& options() { return options_; }

private:
    void RequireOpen() const;

    CableEmulator* emulator_;
    EmulatedPortOptions options_;
    std::string name_ = "emulated";
    bool open_ = false;
    std::deque<uint8_t> input_;
    std::vector<std::vector<uint8_t>> writes_;
    int writeCalls_ = 0;
    int readCalls_ = 0;
    int opens_ = 0;
    int closes_ = 0;
    int timeouts_ = 0;
};

}  // namespace lumivane
