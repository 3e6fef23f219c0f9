#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <span>

#include "devicelink/serialPort.h"

namespace lumivane::testing {

// A serial line that garbles the checksum reply (ESC 'o' c: its third byte)
// to chosen writes of one kind, counted from 0 over the line's life: by
// default the page writes (those longer than a page). The cable itself took
// the bytes; only the PC hears otherwise.
class NoisyLine : public TSerialPort {
public:
    using Selector = std::function<bool(std::span<const uint8_t>)>;

    static bool PageWrite(std::span<const uint8_t> bytes) { return bytes.size() > 64; }
    // A write that starts a transaction with the EEPROM's write address
    // (ESC 'b' 0xA0): the start of setting an address.
    static bool AddressStart(std::span<const uint8_t> bytes)
    {
        static constexpr std::array<uint8_t, 3> kStart{27, 'b', 0xA0};
        return std::search(bytes.begin(), bytes.end(), kStart.begin(), kStart.end()) != bytes.end();
    }

    NoisyLine(std::unique_ptr<TSerialPort> inner, std::set<int> garbled, Selector counted = PageWrite)
        : inner_(std::move(inner)), garbled_(std::move(garbled)), counted_(std::move(counted))
    {
    }

    void SetName(const std::string& name) override { inner_->SetName(name); }
    std::string Name() const override { return inner_->Name(); }
    void Open() override { inner_->Open(); }
    void Close() override { inner_->Close(); }
    bool IsOpen() const override { return inner_->IsOpen(); }
    void PurgeInput() override { inner_->PurgeInput(); }

    void Write(std::span<const uint8_t> bytes) override
    {
        readsToGarble_ = 0;
        if (counted_(bytes) && garbled_.count(writes_++) > 0)
            readsToGarble_ = 3;
        inner_->Write(bytes);
    }

    int ReadByte() override
    {
        int byte = inner_->ReadByte();
        if (readsToGarble_ > 0 && --readsToGarble_ == 0 && byte >= 0) byte ^= 0xFF;
        return byte;
    }

private:
    std::unique_ptr<TSerialPort> inner_;
    std::set<int> garbled_;
    Selector counted_;
    int writes_ = 0;
    int readsToGarble_ = 0;
};

}  // namespace lumivane::testing
