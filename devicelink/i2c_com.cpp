#include "devicelink/i2c_com.h"

#include <algorithm>
#include <stdexcept>

#include "devicelink/crc8.h"

namespace lumivane {

namespace {

constexpr uint8_t kReplyChecksum = 'o';
constexpr uint8_t kReplyData = 'D';
constexpr uint8_t kReplyPing = 'g';

}  // namespace

Ti2c_com::Ti2c_com() : Ti2c_com(MakeSystemSerialPort()) {}

Ti2c_com::Ti2c_com(std::unique_ptr<TSerialPort> serialPort) : port(std::move(serialPort)) {}

Ti2c_com::~Ti2c_com()
{
    try {
        port->Close();
    } catch (const std::exception&) {
    }
}

void Ti2c_com::PutByte(uint8_t b)
{
    if (sendLen >= kSendBufSize) {
        sendLen = 0;
        throw std::length_error("cable send buffer full (" + std::to_string(kSendBufSize) + " bytes)");
    }
    sendBuf[static_cast<size_t>(sendLen)] = b;
    ++sendLen;
    Crc8Update(crc, b);
}

void Ti2c_com::PutCommand(char letter)
{
    PutByte(kEsc);
    PutByte(static_cast<uint8_t>(letter));
}

void Ti2c_com::SendSpeed()
{
    PutCommand('P');
    PutByte(speed);
}

void Ti2c_com::RequirePort() const
{
    // An operation on a port that failed to open reports why it failed.
    if (!port->IsOpen() && openFailure) throw *openFailure;
}

void Ti2c_com::Flush()
{
    RequirePort();
    // The queue is emptied before the write so that a port error does not
    // leave stale commands to go out with the next exchange.
    const auto count = static_cast<size_t>(sendLen);
    sendLen = 0;
    if (count > 0) port->Write(std::span<const uint8_t>(sendBuf.data(), count));
}

int Ti2c_com::ReadByte() { return port->ReadByte(); }

int Ti2c_com::ReadReplyStart()
{
    const int first = ReadByte();
    nothingAnswered = first < 0;
    return first;
}

std::string NoAnswerText(const std::string& port)
{
    return port + ": nothing answered: not a programming cable, or one without power";
}

void Ti2c_com::SetPort(const std::string& name)
{
    if (port->IsOpen()) Close();
    port->Close();
    port->SetName(name);
    openError.clear();
    openFailure.reset();
}

bool Ti2c_com::Check()
{
    RequirePort();
    port->PurgeInput();
    PutCommand('S');
    Flush();
    if (ReadReplyStart() != kEsc) return false;
    if (ReadByte() != kReplyChecksum) return false;
    return ReadByte() == crc;
}

void Ti2c_com::Open()
{
    openError.clear();
    openFailure.reset();
    try {
        // An open port stays open and the cable gets the speed and the
        // switch-on again.
        port->Open();
        SendSpeed();
        Check();
        PutCommand('1');
        Flush();
    } catch (const PortError& error) {
        openError = error.what();
        if (!port->IsOpen()) openFailure = error;
    } catch (const std::exception& error) {
        openError = port->Name() + ": " + error.what();
    }
}

void Ti2c_com::Close()
{
    if (!port->IsOpen())
        return;
    try {
        PutCommand('0');
        Flush();
    } catch (...) {
        // The port is released even when the switch-off cannot be sent.
        port->Close();
        throw;
    }
    port->Close();
}

bool Ti2c_com::Start(uint8_t address)
{
    PutCommand('b');
    crc = 0xFF;
    PutByte(address);
    return Check();
}

bool Ti2c_com::Stop()
{
    const bool confirmed = Check();
    PutCommand('e');
    return confirmed;
}

bool Ti2c_com::WriteByte(uint8_t value)
{
    if (value == kEsc) PutByte(kEsc);
    PutByte(value);
    return true;
}

bool Ti2c_com::ReadBytes(std::span<uint8_t> dest)
{
    const auto count = static_cast<int>(dest.size());
    if (count < 1 || count > kMaxReadCount) return false;
    RequirePort();
    port->PurgeInput();
    PutCommand('R');
    PutByte(static_cast<uint8_t>(count & 0xFF));
    Flush();
    if (ReadReplyStart() != kEsc) return false;
    if (ReadByte() != kReplyData) return false;
    uint8_t reg = 0xFF;
    std::array<uint8_t, kMaxReadCount> block;
    // A reply that stops arriving fails at the first byte that does not come
    // in time: that byte and the rest count as 0xFF without a wait of their
    // own, so a cut reply costs one time-out, not one for every missing byte.
    bool complete = true;
    for (int i = 0; i < count; ++i) {
        const int b = complete ? ReadByte() : -1;
        complete = b >= 0;
        const auto value = static_cast<uint8_t>(complete ? b : 0xFF);
        block[static_cast<size_t>(i)] = value;
        Crc8Update(reg, value);
    }
    std::copy_n(block.begin(), count, dest.begin());
    return complete && ReadByte() == reg;
}

bool Ti2c_com::Detect()
{
    Open();
    if (!port->IsOpen()) {
        Close();
        return false;
    }
    bool found = false;
    try {
        port->PurgeInput();
        PutCommand('p');
        Flush();
        if (ReadReplyStart() == kEsc) found = ReadByte() == kReplyPing;
    } catch (...) {
        try {
            Close();
        } catch (...) {
        }
        throw;
    }
    Close();
    return found;
}

}  // namespace lumivane
