#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "model/platformFiles.h"

namespace lumivane {

namespace {

std::string SystemText(int error)
{
    return std::strerror(error);
}

// Creates a new, empty file beside target, named after it, for writing. It
// gets the permissions any new file gets (0666 less the umask, or what the
// folder's default ACL says): the system applies the umask, which is never
// read or changed here, since it belongs to the whole process and other
// threads may be creating files meanwhile.
int CreateFileBeside(const std::filesystem::path& target, std::string& name)
{
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%06x", static_cast<unsigned>(random() & 0xFFFFFF));
        name = (folder / ("." + target.filename().string() + "." + suffix)).string();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Opens the new file that is to replace file: an empty string, or why it
// cannot be. A file its owner made read-only is not replaced behind their
// back.
std::string StartReplacing(const std::filesystem::path& file, std::string& temp, int& fd)
{
    std::error_code ec;
    if (std::filesystem::exists(file, ec) && ::access(file.c_str(), W_OK) != 0)
        return SystemText(errno);
    fd = CreateFileBeside(file, temp);
    return fd < 0 ? SystemText(errno) : std::string();
}

}  // namespace

std::string ReplaceFileContent(const std::filesystem::path& file, const uint8_t* data, std::size_t size)
{
    std::string temp;
    int fd = -1;
    if (std::string refused = StartReplacing(file, temp, fd); !refused.empty())
        return refused;

    auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temp.c_str());
        return SystemText(error);
    };
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    struct stat existing {};
    if (::stat(file.c_str(), &existing) == 0 && ::fchmod(fd, existing.st_mode & 07777) != 0)
        return fail(errno);
    if (::fsync(fd) != 0)
        return fail(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return SystemText(error);
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return SystemText(error);
    }
    return {};
}

std::string CheckReplaceable(const std::filesystem::path& file)
{
    std::string temp;
    int fd = -1;
    if (std::string refused = StartReplacing(file, temp, fd); !refused.empty())
        return refused;
    ::close(fd);
    ::unlink(temp.c_str());
    return {};
}

}  // namespace lumivane
