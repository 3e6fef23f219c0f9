#pragma once

#include <filesystem>
#include <string>

#include "text/myFont.h"

namespace lumivane {

// The one rule for the name of a font made by an import, which names its
// file NAME.fnt in a fonts folder and no other: not empty, no path separator
// (/ or \) or control character, not beginning with a dot. Empty when the
// name keeps it, else what is wrong.
std::string FontNameProblem(const std::string& name);

// What saving a font does when NAME.fnt exists already.
enum class TFontFileTaken {
    Refuse,    // nothing is written; the answer says the file exists
    Replace,   // the file is replaced
    NextName,  // the font becomes "NAME 2", "NAME 3"... the first free
};

struct TSavedFont {
    std::string name;            // the font's name, and its file's less .fnt
    std::filesystem::path file;  // where it was written
    std::string error;           // "NAME:what is wrong" or "FILE:what is wrong"
    bool taken = false;          // refused because the file exists
    explicit operator bool() const { return error.empty(); }
};

// Saves an imported font as NAME.fnt in folder (which must exist) in one
// step: a failure leaves any file there as it was. A name that breaks the
// rule is refused before anything is written.
TSavedFont SaveImportedFont(const TmyChars& font, const std::filesystem::path& folder,
                            const std::string& name, TFontFileTaken taken);

}  // namespace lumivane
