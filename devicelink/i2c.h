#pragma once

#include <cstdint>
#include <span>

namespace lumivane {

// The I2C bus as the transfer engine sees it. Operations report a failed bus
// cycle by returning false and raise nothing of their own; a port underneath
// may raise PortError. The base class is a bus with nothing on it that
// confirms everything.
class Ti2c {
public:
    virtual ~Ti2c() = default;

    // Compares the cable's checksum of what it received since the last Start
    // with the PC's own.
    virtual bool Check() { return true; }
    // Opens the port and switches the cable on.
    virtual void Open() {}
    // Switches the cable off and closes the port.
    virtual void Close() {}
    // Start condition and address byte; true when confirmed.
    virtual bool Start(uint8_t /*address*/) { return true; }
    // Stop condition; true when the transaction before it was confirmed.
    virtual bool Stop() { return true; }
    virtual bool WriteByte(uint8_t /*value*/) { return true; }
    // Reads dest.size() bytes, 1 to 256.
    virtual bool ReadBytes(std::span<uint8_t> /*dest*/) { return true; }
    // True when a cable answers on the port.
    virtual bool Detect() { return false; }
};

}  // namespace lumivane
