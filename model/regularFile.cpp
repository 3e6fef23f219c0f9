/*
 * Reads at most maxBytes of an ordinary file into memory and refuses a folder, pipe, socket or
 * device with a message that names the kind. ReadRegularFile has two builds with the same
 * contract: on Windows it checks the path's type and then reads through an ifstream, elsewhere it
 * opens a descriptor first and checks the type on that. Both leave room for one byte more than
 * allowed, which tells a file that is too long from one that just fits. A failure comes back in
 * the result's error, with bytes left empty.
 */
#include "model/regularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#ifdef _WIN32
#include <fstream>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lumivane {

namespace {

std::string KindOf(std::filesystem::file_type type)
{
    switch (type) {
        case std::filesystem::file_type::directory:
            return "a folder";
        case std::filesystem::file_type::fifo:
            return "a named pipe";
        case std::filesystem::file_type::socket:
            return "a socket";
        case std::filesystem::file_type::character:
        case std::filesystem::file_type::block:
            return "a device";
        default:
            return "not a file";
    }
}

std::string NotAFile(std::filesystem::file_type type)
{
    return "not a regular file (" + KindOf(type) + ")";
}

}  // namespace

#ifdef _WIN32

RegularFileBytes ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    RegularFileBytes result;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec) {
        result.error = ec.message();
        return result;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        result.error = NotAFile(status.type());
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = "cannot open";
        return result;
    }
    result.bytes.resize(maxBytes + 1);
    in.read(reinterpret_cast<char*>(result.bytes.data()), static_cast<std::streamsize>(result.bytes.size()));
    // Reaching the end before the buffer is full sets eofbit and failbit but not badbit, so a
    // short file is no error here. With maxBytes 10 the buffer holds 11: gcount 10 is a whole
    // file, gcount 11 one to cut.
    if (in.bad()) {
        result.error = "read error";
        result.bytes.clear();
        return result;
    }
    result.bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (result.bytes.size() > maxBytes) {
        result.bytes.resize(maxBytes);
        result.truncated = true;
    }
    return result;
}

#else

RegularFileBytes ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    RegularFileBytes result;
    // O_NONBLOCK makes opening a pipe without a writer return at once; the
    // type is then checked on the open file, so it cannot change in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        result.error = std::strerror(errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.error = std::strerror(errno);
        ::close(fd);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        // The refusal already rests on fstat; the path is looked up again just to word the
        // message. If it is gone by now, the text falls back to "not a file".
        std::error_code ec;
        result.error = NotAFile(std::filesystem::status(path, ec).type());
        return result;
    }
    // One byte more than allowed tells a file that is too large. The buffer
    // starts at the file's size and grows only if the file does.
    const std::size_t limit = maxBytes + 1;
    // The extra byte lets the loop see the end without growing: for 100 bytes the buffer is 101,
    // the first read can fill 100 and the next returns 0. A file that reports size 0 but has
    // content starts at 1 byte and grows to 4098.
    result.bytes.resize(std::min(limit, static_cast<std::size_t>(info.st_size) + 1));
    std::size_t done = 0;
    for (;;) {
        if (done == result.bytes.size()) {
            if (done >= limit)
                break;
            result.bytes.resize(std::min(limit, done * 2 + 4096));
        }
        const ssize_t got = ::read(fd, result.bytes.data() + done, result.bytes.size() - done);
        // A signal came before any data was read, so nothing is lost by asking again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            result.error = std::strerror(errno);
            result.bytes.clear();
            ::close(fd);
            return result;
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    result.bytes.resize(done);
    if (done > maxBytes) {
        result.bytes.resize(maxBytes);
        result.truncated = true;
    }
    return result;
}

#endif

}  // namespace lumivane
