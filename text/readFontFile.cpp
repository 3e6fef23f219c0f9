/*
 * Loads a font file into memory through ReadRegularFile, up to a size limit; the caller's bytes
 * are replaced on success and emptied on failure.
 */
#include "model/regularFile.h"
#include "text/fontImport.h"

namespace lumivane {

std::optional<FontError> ReadFontFile(const std::filesystem::path& file, std::vector<uint8_t>& bytes)
{
    RegularFileBytes read = ReadRegularFile(file, kMaxFontFileBytes);
    if (!read) {
        bytes.clear();
        return FontError{file, std::move(read.error)};
    }
    if (read.truncated) {
        bytes.clear();
        // The shift by 20 turns bytes into whole MiB.
        return FontError{file, "too large for a font file (more than " +
                                   std::to_string(kMaxFontFileBytes >> 20) + " MiB)"};
    }
    bytes = std::move(read.bytes);
    return std::nullopt;
}

}  // namespace lumivane
