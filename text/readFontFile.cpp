#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "text/fontImport.h"

namespace lumivane {

std::optional<FontError> ReadFontFile(const std::filesystem::path& file, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    // Opened without waiting, so that a pipe or a device named as a font
    // cannot hold the program up; only a regular file is then read.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return FontError{file, std::strerror(errno)};
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return FontError{file, std::strerror(errno)};
    if (S_ISDIR(info.st_mode))
        return FontError{file, "a folder, not a font file"};
    if (!S_ISREG(info.st_mode))
        return FontError{file, "not a regular file"};
    const FontError tooLarge{
        file, "too large for a font file (more than " + std::to_string(kMaxFontFileBytes >> 20) + " MiB)"};
    if (static_cast<std::size_t>(info.st_size) > kMaxFontFileBytes)
        return tooLarge;

    // The size may change while the file is read; the read stops at the
    // limit all the same.
    bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            bytes.clear();
            return FontError{file, std::strerror(errno)};
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
        if (got == bytes.size() && got <= kMaxFontFileBytes)
            bytes.resize(std::min(bytes.size() * 2, kMaxFontFileBytes + 1));
    }
    if (got > kMaxFontFileBytes) {
        bytes.clear();
        return tooLarge;
    }
    bytes.resize(got);
    return std::nullopt;
}

}  // namespace lumivane
