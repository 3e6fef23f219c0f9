#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "memImage.h"

namespace lumivane {

// A display file (*.gdf) is the image's bytes 0..lastOffset, nothing more.

struct ReadImageResult {
    std::optional<TMemImage> image;  // at most the first 32768 bytes; the rest is 0
    std::string error;               // "NAME:what is wrong" when image is empty
    int length = 0;                  // the bytes the file gave, at most 32768
};

ReadImageResult ReadDisplayFile(const std::filesystem::path& path);

// A display file's project, and the lastOffset of its image compiled again:
// -1 when the project no longer fits the sign's memory.
struct DisplayFileContent {
    std::optional<TmyProject> project;
    int lastOffset = -1;
    std::string error;  // "NAME:what is wrong" when project is empty
};

// Reads and decodes a display file. A file shorter than the image it
// describes (its lastOffset + 1, compiled again) is damaged and refused; one
// byte short is accepted, as the cleared buffer supplies the last record's
// final 0. A mode byte above 5 keeps modeIfInvalid.
DisplayFileContent OpenDisplayFile(const std::filesystem::path& path, int modeIfInvalid = kDefaultMode);

// Writes bytes 0..lastOffset atomically: a failure leaves any previous file
// as it was. A link is followed, also one to a file that does not exist
// yet: the file it names is written and the link stays. Returns an empty
// string or "NAME:what is wrong".
std::string WriteDisplayFile(const std::filesystem::path& path, const TMemImage& image,
                             int lastOffset);

// Whether WriteDisplayFile could write path, found out without touching an
// existing file: an empty string, or "NAME:what is wrong" (a folder, a
// missing folder, a place where no file may be created).
std::string CheckDisplayFileTarget(const std::filesystem::path& path);

// Reads and decodes a display file (OpenDisplayFile). On success the
// project is replaced and marked saved; on failure it is untouched and the
// message says why.
bool LoadFromFile(const std::filesystem::path& path, TmyProject& project, std::string& message);

}  // namespace lumivane
