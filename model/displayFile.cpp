#include "model/displayFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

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

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The permissions a newly created file gets, as open() with 0666 would give.
mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

ReadImageResult ReadDisplayFile(const std::filesystem::path& path)
{
    ReadImageResult result;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        result.error = Describe(path, SystemText(errno));
        return result;
    }
    TMemImage image{};
    const size_t got = std::fread(image.data(), 1, image.size(), file.get());
    if (std::ferror(file.get())) {
        result.error = Describe(path, SystemText(errno ? errno : EIO));
        return result;
    }
    (void)got;   // a shorter file leaves the rest of the image at 0
    result.image = image;
    return result;
}

std::string WriteDisplayFile(const std::filesystem::path& path, const TMemImage& image, int lastOffset)
{
    if (lastOffset < 0 || lastOffset >= kMemSize)
        return Describe(path, "nothing to save: the image is not valid");

    // Write a temporary file beside the target and rename it over the
    // target, so that a failure never leaves a truncated file. A link is
    // followed, so the file it names is replaced and the link stays.
    std::error_code ec;
    std::filesystem::path target = path;
    if (std::filesystem::is_symlink(path, ec)) {
        target = std::filesystem::weakly_canonical(path, ec);
        if (ec)
            return Describe(path, ec.message());
    }
    const auto status = std::filesystem::status(target, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return Describe(path, "not a regular file");
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return Describe(path, SystemText(errno));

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
    struct stat existing {};
    const mode_t mode = ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : NewFileMode();
    if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0)
        return fail(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return Describe(path, SystemText(error));
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return Describe(path, SystemText(error));
    }
    return {};
}

bool LoadFromFile(const std::filesystem::path& path, TmyProject& project, std::string& message)
{
    ReadImageResult read = ReadDisplayFile(path);
    if (!read.image) {
        message = read.error;
        return false;
    }
    DecodeResult decoded = DecodeImage(*read.image, project.mode);
    if (!decoded) {
        message = Describe(path, decoded.error.message);
        return false;
    }
    project = std::move(*decoded.project);
    project.saved = true;
    message.clear();
    return true;
}

}  // namespace lumivane
