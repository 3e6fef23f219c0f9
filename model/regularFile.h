#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lumivane {

// The bytes of a file that must be an ordinary file. A named pipe, a device
// or a folder given where a file is expected is refused without waiting:
// opening a pipe nobody writes to would block the program for good, and a
// device may never end.
struct RegularFileBytes {
    std::vector<uint8_t> bytes;  // at most maxBytes of them
    bool truncated = false;      // the file has more than maxBytes
    std::string error;           // what is wrong, without the file's name; empty on success
    explicit operator bool() const { return error.empty(); }
};

RegularFileBytes ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace lumivane
