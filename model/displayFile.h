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
};

ReadImageResult ReadDisplayFile(const std::filesystem::path& path);

// Writes bytes 0..lastOffset atomically: a failure leaves any previous file
// as it was. Returns an empty string or "NAME:what is wrong".
std::string WriteDisplayFile(const std::filesystem::path& path, const TMemImage& image,
                             int lastOffset);

// Reads and decodes a display file. On success the project is replaced and
// marked saved; on failure it is untouched and the message says why.
bool LoadFromFile(const std::filesystem::path& path, TmyProject& project, std::string& message);

}  // namespace lumivane
