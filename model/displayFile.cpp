#include "model/displayFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "model/platformFiles.h"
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

// The file a display file at path is written as (a link followed); refuses
// a folder and anything else that is not a regular file.
bool ResolveTarget(const std::filesystem::path& path, std::filesystem::path& file, std::string& error)
{
    std::string why;
    if (!FollowLinks(path, file, why)) {
        error = Describe(path, why);
        return false;
    }
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (std::filesystem::is_directory(status)) {
        error = Describe(path, SystemText(EISDIR));
        return false;
    }
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        error = Describe(path, "not a regular file");
        return false;
    }
    return true;
}

// Why a file whose header is no display format's is no display file: the
// kind of picture it is, by the bytes such files begin with, or what its
// header says.
std::string NotADisplayFile(const TMemImage& image, int length, const std::string& why)
{
    struct Signature {
        const char* bytes;
        const char* kind;
    };
    static constexpr Signature kPictures[] = {
        {"GIF8", "a GIF picture"}, {"\x89PNG", "a PNG picture"}, {"\xFF\xD8\xFF", "a JPEG picture"},
        {"BM", "a BMP picture"},   {"RIFF", "a RIFF file (WebP, AVI, WAV)"},
    };
    for (const Signature& picture : kPictures) {
        const size_t size = std::strlen(picture.bytes);
        if (static_cast<size_t>(length) >= size && std::memcmp(image.data(), picture.bytes, size) == 0)
            return std::string("not a display file but ") + picture.kind;
    }
    static constexpr std::string_view kImagePrefix = "not a display image: ";
    return "not a display file: " + (why.starts_with(kImagePrefix) ? why.substr(kImagePrefix.size()) : why);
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
    // A new file replaces the target only once it is written whole, so that
    // a failure never leaves a truncated file.
    std::filesystem::path file;
    std::string error;
    if (!ResolveTarget(path, file, error))
        return error;
    if (const std::string why = ReplaceFileContent(file, image.data(), static_cast<size_t>(lastOffset) + 1);
        !why.empty())
        return Describe(path, why);
    return {};
}

std::string CheckDisplayFileTarget(const std::filesystem::path& path)
{
    std::filesystem::path file;
    std::string error;
    if (!ResolveTarget(path, file, error))
        return error;
    if (const std::string why = CheckReplaceable(file); !why.empty())
        return Describe(path, why);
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
    if (const std::optional<ImageError> notDisplay = CheckImageFormat(*read.image)) {
        content.error = Describe(path, NotADisplayFile(*read.image, read.length, notDisplay->message));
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
