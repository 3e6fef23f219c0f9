#pragma once

#include <filesystem>
#include <vector>

#include "text/myFont.h"

namespace lumivane {

struct FontScan {
    std::vector<std::filesystem::path> loaded;  // the file of each font appended, in order
    std::vector<FontError> skipped;             // invalid files, and folders that cannot be listed
};

// Loads every font file (*.fnt, any case of the extension) of a folder into
// the library, in file-name order so that font indices are the same on every
// machine. A font is named after its file name less the last four characters
// (Big.fnt gives Big). Folders, hidden files and invalid fonts are skipped.
// A missing folder adds nothing and is no error.
FontScan LoadFontFolder(TmyFonts& fonts, const std::filesystem::path& folder);

// LoadFontFolder over several folders in turn; a folder that is the same as
// one before it is scanned only once.
FontScan LoadFontFolders(TmyFonts& fonts, const std::vector<std::filesystem::path>& folders);

}  // namespace lumivane
