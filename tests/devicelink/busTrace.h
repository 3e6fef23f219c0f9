#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace lumivane::testing {

// What the PC asked of the bus, decoded from the bytes the cable received.
struct BusTrace {
    std::vector<int> pageAddresses;  // write transactions carrying data after the address
    std::vector<int> pageDataSizes;  // data bytes of each, as the bus saw them
    int blockReads = 0;              // read commands
    int switchOns = 0;
    int switchOffs = 0;

    int pageWrites() const { return static_cast<int>(pageAddresses.size()); }
};

inline BusTrace TraceBus(std::span<const uint8_t> stream)
{
    constexpr uint8_t kEsc = 27;
    BusTrace trace;
    bool writing = false;  // inside a transaction started with 0xA0
    std::vector<uint8_t> data;
    const auto endTransaction = [&] {
        if (writing && data.size() > 2) {
            trace.pageAddresses.push_back(data[0] << 8 | data[1]);
            trace.pageDataSizes.push_back(static_cast<int>(data.size()) - 2);
        }
        writing = false;
        data.clear();
    };
    for (size_t i = 0; i < stream.size(); ++i) {
        if (stream[i] != kEsc) {
            data.push_back(stream[i]);
            continue;
        }
        if (++i >= stream.size()) break;
        switch (stream[i]) {
            case kEsc:
                data.push_back(kEsc);
                break;
            case 'b':
                endTransaction();
                if (++i < stream.size()) writing = stream[i] == 0xA0;
                break;
            case 'e':
                endTransaction();
                break;
            case 'R':
                ++trace.blockReads;
                ++i;
                break;
            case 'P':
                ++i;
                break;
            case '1':
                ++trace.switchOns;
                break;
            case '0':
                ++trace.switchOffs;
                break;
            default:
                break;
        }
    }
    endTransaction();
    return trace;
}

}  // namespace lumivane::testing
