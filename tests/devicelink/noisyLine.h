#pragma once

#include <cstdint>
#include <memory>
#include <set>

#include "devicelink/serialPort.h"

namespace lumivane::testing {

// A serial line that garbles the checksum reply (ESC 'o' c: its third byte)
// to chosen page writes: the writes longer than a page, counted from 0 over
// the line's life. The cable itself took the page; only the PC hears
// otherwise.
class NoisyLine : public TSerialPort {
public:
    NoisyLine(std::unique_ptr<TSerialPort> inner, std::set<int> garbledPages)
        : inner_(std::move(inner)), garbledPages_(std::move(garbledPages))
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
        if (bytes.size() > 64 && garbledPages_.count(pageWrites_++) > 0) readsToGarble_ = 3;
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
    std::set<int> garbledPages_;
    int pageWrites_ = 0;
    int readsToGarble_ = 0;
};

}  // namespace lumivane::testing
