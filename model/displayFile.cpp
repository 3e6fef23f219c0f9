#include "model/displayFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>

#include "model/regularFile.h"

namespace lumivane {

namespace {

std::string Describe(const std::filesystem::path& path, const std::string& what)
{
    return path.string() + ":" + what;
}

std::string SystemText(int error)
{
    return std::strerror(error);
}

// Follows a link, and a link to a link, to the file it names, also when
// that file does not exist yet.
bool FollowLinks(const std::filesystem::path& path, std::filesystem::path& target, std::string& error)
{
    constexpr int kMaxLinks = 40;  // as the system's own lookup allows
    target = path;
    for (int depth = 0; depth <= kMaxLinks; ++depth) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, ec)))
            return true;
        const std::filesystem::path next = std::filesystem::read_symlink(target, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    error = SystemText(ELOOP);
    return false;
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

// What a display file at path is written as: the file that path names (a
// link followed), and a new file beside it that replaces it at the end.
struct Target {
    std::filesystem::path file;
    std::string temp;
    int fd = -1;
};

// Opens the new file for path; on failure says why, as "NAME:what is wrong".
bool OpenTarget(const std::filesystem::path& path, Target& target, std::string& error)
{
    std::string why;
    if (!FollowLinks(path, target.file, why)) {
        error = Describe(path, why);
        return false;
    }
    std::error_code ec;
    const auto status = std::filesystem::status(target.file, ec);
    if (std::filesystem::is_directory(status)) {
        error = Describe(path, SystemText(EISDIR));
        return false;
    }
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        error = Describe(path, "not a regular file");
        return false;
    }
    // A file its owner made read-only is not replaced behind their back.
    if (std::filesystem::exists(status) && ::access(target.file.c_str(), W_OK) != 0) {
        error = Describe(path, SystemText(errno));
        return false;
    }
    target.fd = CreateFileBeside(target.file, target.temp);
    if (target.fd < 0) {
        error = Describe(path, SystemText(errno));
        return false;
    }
    return true;
}

}  // namespace

ReadImageResult ReadDisplayFile(const std::filesystem::path& path)
{
    ReadImageResult result;
    const RegularFileBytes file = ReadRegularFile(path, kMemSize);
    if (!file) {
        result.error = Describe(path, file.error);
        return result;
    }
    TMemImage image{};
    std::copy(file.bytes.begin(), file.bytes.end(), image.begin());
    result.length = static_cast<int>(file.bytes.size());  // a shorter file leaves the rest of the image at 0
    result.image = image;
    return result;
}

std::string WriteDisplayFile(const std::filesystem::path& path, const TMemImage& image, int lastOffset)
{
    if (lastOffset < 0 || lastOffset >= kMemSize)
        return Describe(path, "nothing to save: the image is not valid");

    // Write a new file beside the target and rename it over the target, so
    // that a failure never leaves a truncated file.
    Target target;
    std::string why;
    if (!OpenTarget(path, target, why))
        return why;
    const int fd = target.fd;
    const std::string& temp = target.temp;

    auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temp.c_str());
        return Describe(path, SystemText(error));
    };

    const size_t size = static_cast<size_t>(lastOffset) + 1;
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, image.data() + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        done += static_cast<size_t>(n);
    }
    // A file that is replaced keeps its permissions.
    struct stat existing {};
    if (::stat(target.file.c_str(), &existing) == 0 && ::fchmod(fd, existing.st_mode & 07777) != 0)
        return fail(errno);
    if (::fsync(fd) != 0)
        return fail(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return Describe(path, SystemText(error));
    }
    if (::rename(temp.c_str(), target.file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return Describe(path, SystemText(error));
    }
    return {};
}

std::string CheckDisplayFileTarget(const std::filesystem::path& path)
{
    Target target;
    std::string error;
    if (!OpenTarget(path, target, error))
        return error;
    ::close(target.fd);
    ::unlink(target.temp.c_str());
    return {};
}

DisplayFileContent OpenDisplayFile(const std::filesystem::path& path, int modeIfInvalid)
{
    DisplayFileContent content;
    const ReadImageResult read = ReadDisplayFile(path);
    if (!read.image) {
        content.error = read.error;
        return content;
    }
    DecodeResult decoded = DecodeImage(*read.image, modeIfInvalid);
    if (!decoded) {
        content.error = Describe(path, decoded.error.message);
        return content;
    }
    TMemImage compiled;
    content.lastOffset = CompileImage(*decoded.project, compiled);
    // A cut file decodes as whatever its cleared tail makes of it (62 bytes
    // give an empty project), which must never reach a sign.
    if (content.lastOffset >= 0 && read.length < content.lastOffset) {
        content.error =
            Describe(path, "the file is cut short: it has " + std::to_string(read.length) + " bytes of the " +
                               std::to_string(content.lastOffset + 1) + " its image needs");
        return content;
    }
    content.project = std::move(decoded.project);
    return content;
}

bool LoadFromFile(const std::filesystem::path& path, TmyProject& project, std::string& message)
{
    DisplayFileContent opened = OpenDisplayFile(path, project.mode);
    if (!opened.project) {
        message = opened.error;
        return false;
    }
    project = std::move(*opened.project);
    project.saved = true;
    message.clear();
    return true;
}

}  // namespace lumivane
