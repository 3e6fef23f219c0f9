/*
 * Joins a CableEmulator to the serial port interface: Write runs the emulator at once and queues
 * its replies, and ReadByte takes them from the queue.
 */
#include "devicelink/emulator/emulatedPort.h"

namespace lumivane {

EmulatedPort::EmulatedPort(CableEmulator* emulator, EmulatedPortOptions options)
    : emulator_(emulator), options_(options)
{
}

void EmulatedPort::Open()
{
    if (open_) return;
    if (options_.missing) throw PortError(name_, "No such file or directory");
    open_ = true;
    ++opens_;
}

void EmulatedPort::Close()
{
    if (!open_) return;
    open_ = false;
    // Unread replies are lost on closing, but the emulator keeps its own state.
    input_.clear();
    ++closes_;
}

void EmulatedPort::RequireOpen() const
{
    if (!open_) throw PortError(name_, "Device not open");
}

void EmulatedPort::PurgeInput()
{
    RequireOpen();
    input_.clear();
}

void EmulatedPort::Write(std::span<const uint8_t> bytes)
{
    RequireOpen();
    // Failing calls count too, calls on a closed port do not. With failWriteFrom = 2 calls 0 and 1
    // succeed.
    const int call = writeCalls_++;
    if (options_.failWriteFrom >= 0 && call >= options_.failWriteFrom)
        throw PortError(name_, "Input/output error");
    writes_.emplace_back(bytes.begin(), bytes.end());
    if (emulator_ != nullptr) {
        const std::vector<uint8_t> reply = emulator_->Receive(bytes);
        input_.insert(input_.end(), reply.begin(), reply.end());
    }
}

int EmulatedPort::ReadByte()
{
    RequireOpen();
    const int call = readCalls_++;
    if (options_.failReadFrom >= 0 && call >= options_.failReadFrom)
        throw PortError(name_, "Input/output error");
    if (input_.empty()) {
        ++timeouts_;
        return -1;
    }
    // Widened to int, so that a data byte of 0xFF returns 255 and not the -1 of a time-out.
    const int byte = input_.front();
    input_.pop_front();
    return byte;
}

}  // namespace lumivane
