/*
 * Writes a font held in memory to a file, checking first and writing last. SaveImportedFont
 * settles the name, then the path, then what to do when that path is taken, and only then makes
 * the bytes and hands them to ReplaceFileContent. A failure comes back as text in the result.
 */
#include "text/fontSave.h"

#include <system_error>

#include "model/platformFiles.h"

namespace lumivane {

namespace {

bool Exists(const std::filesystem::path& file)
{
    std::error_code error;
    // A link that leads nowhere is a name taken too.
    return std::filesystem::symlink_status(file, error).type() != std::filesystem::file_type::not_found;
}

std::filesystem::path FontFile(const std::filesystem::path& folder, const std::string& name)
{
    // The suffix is appended to the string, so a dot in the name survives: "Sans 1.5" gives "Sans
    // 1.5.fnt".
    return folder / std::filesystem::path(name + ".fnt");
}

}  // namespace

std::string FontNameProblem(const std::string& name)
{
    if (name.empty())
        return "a font needs a name";
    if (name.front() == '.')
        return "a font's name does not begin with .";
    for (const char c : name) {
        if (c == '/' || c == '\\')
            return "a font's name has no / or \\";
        // Where char is signed, the bytes of a UTF-8 name are negative and would count as control
        // characters without the cast.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return "a font's name has no control characters";
    }
    return {};
}

TSavedFont SaveImportedFont(const TmyChars& font, const std::filesystem::path& folder,
                            const std::string& name, TFontFileTaken taken)
{
    TSavedFont saved;
    if (std::string problem = FontNameProblem(name); !problem.empty()) {
        saved.error = name + ":" + problem;
        return saved;
    }
    saved.name = name;
    saved.file = FontFile(folder, name);
    // With "Sans.fnt" and "Sans 2.fnt" present, "Sans" is saved as "Sans 3".
    for (int n = 2; taken == TFontFileTaken::NextName && Exists(saved.file); ++n) {
        saved.name = name + " " + std::to_string(n);
        saved.file = FontFile(folder, saved.name);
    }
    if (taken == TFontFileTaken::Refuse && Exists(saved.file)) {
        saved.error = saved.file.generic_string() + ":the file exists";
        saved.taken = true;
        return saved;
    }
    const std::vector<uint8_t> bytes = FontFileBytes(font);
    if (std::string error = ReplaceFileContent(saved.file, bytes.data(), bytes.size()); !error.empty())
        saved.error = saved.file.generic_string() + ":" + error;
    return saved;
}

}  // namespace lumivane
