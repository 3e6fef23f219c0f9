#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lumivane {

// Ways the emulated cable can be told to misbehave. Exchange and block
// numbers count from 0.
struct EmulatorFaults {
    // Never answers anything (a port without a cable).
    bool silent = false;
    // From the N-th checksum request on (every request counts, the ignored
    // one of a driver's Open included), the reply carries a wrong checksum:
    // the register with every bit inverted.
    int badChecksumFromExchange = -1;
    // Sends N replies of any kind, then none at all; the bus side still works.
    int stopAfterReplies = -1;
    // The EEPROM acknowledges nothing: no address, no data. The cable
    // reports a bus byte that was not acknowledged by inverting every bit of
    // its next checksum reply, so the PC sees a failed check.
    bool eepromNak = false;
    // Bit 0 of the first data byte of the N-th "R" reply (reads and
    // verification reads alike) is flipped, and
    // the reply's CRC is computed over the flipped data: only a comparison
    // with the expected content catches it.
    int flipBitInReadBlock = -1;
    // The N-th "R" reply (counted like flipBitInReadBlock) breaks off after
    // ESC 'D' and its first kCutReplyData data bytes, as from a cable that
    // loses its power half-way.
    int cutReadBlock = -1;
    static constexpr int kCutReplyData = 8;
};

struct EmulatorOptions {
    // Line speed for emulators that serve a real line (0 = as fast as
    // possible); the state machine itself ignores it.
    int baud = 0;
    // Time between the last byte of a command and the first byte of its
    // reply, for emulators that serve a real line.
    int turnaroundUs = 0;
    EmulatorFaults faults;
};

// The programming cable with a 32 KiB I2C serial EEPROM behind it, as a
// byte-level state machine: bytes from the PC go in, the cable's replies come
// out. Not thread-safe.
//
// Wire protocol (PC to cable), ESC = 27:
//   ESC 'P' s    set bus speed s           no reply
//   ESC '1'      switch on                 no reply
//   ESC '0'      switch off                no reply
//   ESC 'S'      checksum request          ESC 'o' c, c = running CRC-8 register
//   ESC 'b' a    start condition, address  no reply; register := 0xFF before a
//   ESC 'e'      stop condition            no reply
//   ESC 'R' n    read n bytes (0 = 256)    ESC 'D', n data bytes, CRC-8 of the data
//   ESC 'p'      ping                      ESC 'g'
//   d            data byte for the bus; 27 travels doubled as 27 27
// Parameters (s, a, n) are never doubled. The running register folds every
// byte received, commands and both bytes of a doubled 27 included; "b"
// resets it, so a checksum reply covers everything after the last "b" up to
// and including the ESC 'S' that asked for it. At power-up the register is
// 0, as a driver's is when it is created.
//
// A bus byte that nobody acknowledges (an address other than 0xA0/0xA1, any
// address while the cable is switched off, a data byte outside a write
// transaction) is reported by inverting every bit of the next checksum
// reply, once; the PC sees a failed check.
//
// CRC-8: polynomial 0x85 processed LSB first (reflected 0xA1), no final XOR.
//
// EEPROM (24LC256-like): bus address 0xA0 to write, 0xA1 to read; after a
// start with 0xA0 the first two data bytes are the address, high byte first
// (bit 15 ignored); further data bytes fill a 64-byte page, wrapping inside
// the page, and are committed at the stop condition; a new start before the
// stop discards them. Reads run sequentially through the whole memory and
// wrap from 32767 to 0. The EEPROM answers only while the cable is switched
// on; reads from a device that is not sending return 0xFF.
class CableEmulator {
public:
    static constexpr int kEepromSize = 32768;
    static constexpr int kPageSize = 64;

    explicit CableEmulator(EmulatorOptions options = {});

    // CRC-8 of bytes, folded into reg (0xFF for a fresh register).
    static uint8_t Crc8(std::span<const uint8_t> bytes, uint8_t reg = 0xFF);

    // Feeds bytes from the PC; returns the reply bytes they caused.
    std::vector<uint8_t> Receive(std::span<const uint8_t> bytes);

    std::array<uint8_t, kEepromSize>& eeprom() { return eeprom_; }
    const std::array<uint8_t, kEepromSize>& eeprom() const { return eeprom_; }

    // Every byte ever received (until ClearReceived).
    const std::vector<uint8_t>& received() const { return received_; }
    void ClearReceived() { received_.clear(); }

    struct Counters {
        uint64_t bytesIn = 0;
        uint64_t bytesOut = 0;
        uint64_t replies = 0;
    };
    Counters counters() const { return counters_; }
    void ResetCounters() { counters_ = {}; }

    bool cableOn() const { return on_; }
    int speed() const { return speed_; }
    const EmulatorOptions& options() const { return options_; }

    // Fills the EEPROM from a file of at most 32768 bytes; the rest stays
    // erased (0xFF). On failure the EEPROM is unchanged and error names the
    // file and the reason.
    bool LoadImage(const std::string& path, std::string& error);
    // Writes all 32768 bytes, replacing the file only when the whole write
    // succeeded.
    bool SaveImage(const std::string& path, std::string& error);

private:
    enum class Parse { Idle, Escape, Parameter };
    enum class Bus { Idle, Write, Read, Ignored };

    void Feed(uint8_t byte, std::vector<uint8_t>& out);
    void Command(uint8_t letter, std::vector<uint8_t>& out);
    void CommandWithParameter(uint8_t letter, uint8_t parameter, std::vector<uint8_t>& out);
    void DataByte(uint8_t byte);
    void BusStart(uint8_t address);
    void BusStop();
    void ReadReply(int count, std::vector<uint8_t>& out);
    bool MayReply();
    void Reply(std::vector<uint8_t>& out, std::span<const uint8_t> bytes);

    EmulatorOptions options_;
    std::array<uint8_t, kEepromSize> eeprom_;
    std::vector<uint8_t> received_;
    Counters counters_;

    Parse parse_ = Parse::Idle;
    uint8_t pendingCommand_ = 0;
    uint8_t crc_ = 0;
    bool on_ = false;
    int speed_ = 0;
    // A bus byte went unacknowledged since the last checksum reply.
    bool nakPending_ = false;
    int checksumReplies_ = 0;
    int readReplies_ = 0;

    Bus bus_ = Bus::Idle;
    int addressBytes_ = 0;  // address bytes received in this write transaction
    uint16_t addressHigh_ = 0;
    uint16_t pointer_ = 0;  // the EEPROM's internal address counter
    std::array<uint8_t, kPageSize> page_{};
    std::array<bool, kPageSize> pageUsed_{};
    bool pageDirty_ = false;
};

}  // namespace lumivane
