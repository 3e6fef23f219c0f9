/*
 * Runs the cable's protocol one byte at a time: Feed updates the running checksum and the escape
 * parser, then hands the byte on as a command, a parameter or bus data. The bus methods keep the
 * EEPROM's address counter and a page buffer that reaches eeprom_ only in BusStop. Replies leave
 * through Reply, where faults can suppress them after the state has already changed. All state
 * lasts between Receive calls, so a command may be split across them.
 */
#include "devicelink/emulator/cableEmulator.h"

namespace lumivane {

namespace {

constexpr uint8_t kEsc = 27;
constexpr uint8_t kWriteAddress = 0xA0;
constexpr uint8_t kReadAddress = 0xA1;
// Both sizes are powers of two, so size minus one works as a mask: 0x7FFF for an address, 0x3F for
// the offset in a page.
constexpr uint16_t kAddressMask = CableEmulator::kEepromSize - 1;
constexpr uint16_t kPageMask = CableEmulator::kPageSize - 1;

// Reply letters.
constexpr uint8_t kChecksumReply = 'o';
constexpr uint8_t kDataReply = 'D';
constexpr uint8_t kPingReply = 'g';

// Built from the polynomial here rather than typed in, so that it checks a
// driver's hand-written table instead of copying it.
constexpr std::array<uint8_t, 256> MakeCrc8Table()
{
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        uint8_t value = static_cast<uint8_t>(i);
        // For i = 0x80 seven plain shifts bring the set bit down to bit 0, and the eighth shifts
        // it out and applies the XOR, so the entry is 0xA1.
        for (int bit = 0; bit < 8; ++bit)
            value =
                (value & 1) ? static_cast<uint8_t>((value >> 1) ^ 0xA1) : static_cast<uint8_t>(value >> 1);
        table[static_cast<size_t>(i)] = value;
    }
    return table;
}

constexpr std::array<uint8_t, 256> kCrc8Table = MakeCrc8Table();

uint8_t Fold(uint8_t reg, uint8_t byte) { return kCrc8Table[reg ^ byte]; }

bool TakesParameter(uint8_t letter) { return letter == 'P' || letter == 'b' || letter == 'R'; }

}  // namespace

CableEmulator::CableEmulator(EmulatorOptions options) : options_(options)
{
    eeprom_.fill(0xFF);  // an erased EEPROM reads all ones
}

uint8_t CableEmulator::Crc8(std::span<const uint8_t> bytes, uint8_t reg)
{
    for (uint8_t byte : bytes) reg = Fold(reg, byte);
    return reg;
}

std::vector<uint8_t> CableEmulator::Receive(std::span<const uint8_t> bytes)
{
    std::vector<uint8_t> out;
    received_.insert(received_.end(), bytes.begin(), bytes.end());
    counters_.bytesIn += bytes.size();
    for (uint8_t byte : bytes) Feed(byte, out);
    return out;
}

void CableEmulator::Feed(uint8_t byte, std::vector<uint8_t>& out)
{
    // Folded before the byte is interpreted, so that the register already includes the 'S' when
    // Command sends it.
    crc_ = Fold(crc_, byte);
    switch (parse_) {
        case Parse::Idle:
            if (byte == kEsc)
                parse_ = Parse::Escape;
            else
                DataByte(byte);
            break;
        case Parse::Escape:
            parse_ = Parse::Idle;
            if (byte == kEsc) {
                DataByte(kEsc);
            } else if (TakesParameter(byte)) {
                pendingCommand_ = byte;
                parse_ = Parse::Parameter;
                // Reset at the letter, not at the parameter, so that the address is the first byte
                // folded into the fresh register.
                if (byte == 'b') crc_ = 0xFF;
            } else {
                Command(byte, out);
            }
            break;
        case Parse::Parameter:
            // The parameter is taken as it comes, so a value of 27 here does not start an escape.
            parse_ = Parse::Idle;
            CommandWithParameter(pendingCommand_, byte, out);
            break;
    }
}

void CableEmulator::Command(uint8_t letter, std::vector<uint8_t>& out)
{
    switch (letter) {
        case '1':
            on_ = true;
            break;
        case '0':
            // The EEPROM loses power: a page not yet committed is lost.
            on_ = false;
            bus_ = Bus::Idle;
            pageDirty_ = false;
            break;
        case 'e':
            BusStop();
            break;
        case 'S': {
            // With badChecksumFromExchange = 2 requests 0 and 1 are answered correctly and all
            // later ones wrongly. A pending unacknowledged byte at the same time still inverts the
            // reply just once.
            const bool wrong = nakPending_ || (options_.faults.badChecksumFromExchange >= 0 &&
                                               checksumReplies_ >= options_.faults.badChecksumFromExchange);
            nakPending_ = false;
            ++checksumReplies_;
            const uint8_t reply[] = {kEsc, kChecksumReply, static_cast<uint8_t>(wrong ? crc_ ^ 0xFF : crc_)};
            Reply(out, reply);
            break;
        }
        case 'p': {
            const uint8_t reply[] = {kEsc, kPingReply};
            Reply(out, reply);
            break;
        }
        default:
            break;  // an unknown command letter is ignored
    }
}

void CableEmulator::CommandWithParameter(uint8_t letter, uint8_t parameter, std::vector<uint8_t>& out)
{
    switch (letter) {
        case 'P':
            speed_ = parameter;
            break;
        case 'b':
            BusStart(parameter);
            break;
        case 'R':
            ReadReply(parameter == 0 ? 256 : parameter, out);
            break;
        default:
            break;
    }
}

void CableEmulator::DataByte(uint8_t byte)
{
    if (bus_ != Bus::Write) {
        nakPending_ = true;  // no device is listening
        return;
    }
    if (addressBytes_ == 0) {
        addressHigh_ = byte;
        addressBytes_ = 1;
    } else if (addressBytes_ == 1) {
        // The bytes 0x81 and 0x05 give 0x8105, which the mask turns into 0x0105.
        pointer_ = static_cast<uint16_t>(((addressHigh_ << 8) | byte) & kAddressMask);
        addressBytes_ = 2;
    } else {
        const size_t offset = pointer_ & kPageMask;
        page_[offset] = byte;
        // Marks which bytes were sent, so that BusStop leaves the rest of the page as it was.
        pageUsed_[offset] = true;
        pageDirty_ = true;
        // Only the offset advances: after 0x013F comes 0x0100, not 0x0140.
        pointer_ = static_cast<uint16_t>((pointer_ & ~kPageMask) | ((pointer_ + 1) & kPageMask));
    }
}

void CableEmulator::BusStart(uint8_t address)
{
    // A start condition before the stop abandons a page write.
    pageDirty_ = false;
    pageUsed_.fill(false);
    // pointer_ is kept on purpose: a driver reads from a chosen address by sending it in a write
    // transaction and then starting again with 0xA1.
    addressBytes_ = 0;
    if (!on_ || options_.faults.eepromNak || (address != kWriteAddress && address != kReadAddress)) {
        bus_ = Bus::Ignored;
        nakPending_ = true;
        return;
    }
    bus_ = address == kWriteAddress ? Bus::Write : Bus::Read;
}

void CableEmulator::BusStop()
{
    if (bus_ == Bus::Write && pageDirty_) {
        // The wrap in DataByte never leaves the page, so pointer_ still names the right one even
        // after 64 or more data bytes.
        const size_t base = pointer_ & ~kPageMask;
        for (size_t i = 0; i < page_.size(); ++i) {
            if (pageUsed_[i]) eeprom_[base + i] = page_[i];
        }
    }
    pageDirty_ = false;
    pageUsed_.fill(false);
    bus_ = Bus::Idle;
}

void CableEmulator::ReadReply(int count, std::vector<uint8_t>& out)
{
    std::vector<uint8_t> reply;
    reply.reserve(static_cast<size_t>(count) + 3);
    reply.push_back(kEsc);
    reply.push_back(kDataReply);
    for (int i = 0; i < count; ++i) {
        if (bus_ == Bus::Read) {
            reply.push_back(eeprom_[pointer_]);
            pointer_ = static_cast<uint16_t>((pointer_ + 1) & kAddressMask);
        } else {
            reply.push_back(0xFF);  // nobody drives the bus: the pull-ups read as ones
        }
    }
    // Counted even if the reply is then suppressed, so the fault numbers follow the requests and
    // not the replies sent.
    const int number = readReplies_++;
    if (number == options_.faults.flipBitInReadBlock)
        reply[2] ^= 0x01;
    // Skips ESC and 'D', and starts from 0xFF independently of crc_, which covers only bytes from
    // the PC.
    reply.push_back(Crc8(std::span<const uint8_t>(reply).subspan(2)));
    // Cut after the CRC was added, so a 64-byte read sends 10 of its 67 bytes.
    if (number == options_.faults.cutReadBlock)
        reply.resize(2 + EmulatorFaults::kCutReplyData);
    Reply(out, reply);
}

bool CableEmulator::MayReply()
{
    const EmulatorFaults& faults = options_.faults;
    if (faults.silent) return false;
    // A limit of 3 lets three replies out. ResetCounters sets the count back to 0 and so allows
    // three more.
    return faults.stopAfterReplies < 0 || counters_.replies < static_cast<uint64_t>(faults.stopAfterReplies);
}

void CableEmulator::Reply(std::vector<uint8_t>& out, std::span<const uint8_t> bytes)
{
    if (!MayReply()) return;
    out.insert(out.end(), bytes.begin(), bytes.end());
    counters_.bytesOut += bytes.size();
    ++counters_.replies;
}

}  // namespace lumivane
