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

// The folders the editor and the command line load fonts from, in order: the
// "fonts" folder beside the program (a build folder), the shipped fonts of an
// installed program (share/lumivane/fonts beside its bin folder, wherever the
// tree was installed), then the user's own, "Lumivane/fonts" in the user's
// data folder (userDataDir, e.g. ~/.local/share), which needs no rights to
// the program's folder. An empty userDataDir leaves the last out.
std::vector<std::filesystem::path> StandardFontFolders(const std::filesystem::path& programDir,
                                                       const std::filesystem::path& userDataDir);

}  // namespace lumivane
