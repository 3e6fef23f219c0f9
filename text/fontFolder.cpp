/*
 * Finds font files in folders and loads them into a TmyFonts library. LoadFontFolder lists one
 * folder, sorts the file names and loads each file; LoadFontFolders runs it over several and joins
 * the results. A file that fails to load is recorded as skipped, and the rest go on.
 */
#include "text/fontFolder.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace lumivane {

namespace fs = std::filesystem;

namespace {

bool IsFontFileName(const std::string& name)
{
    // A name needs something before the extension: ".fnt" alone is no font.
    if (name.size() <= 4 || name.front() == '.')
        return false;
    std::string extension = name.substr(name.size() - 4);
    // Changes just the ASCII letters, so the result does not depend on the locale.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return extension == ".fnt";
}

}  // namespace

FontScan LoadFontFolder(TmyFonts& fonts, const fs::path& folder)
{
    FontScan scan;
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return scan;

    std::vector<fs::path> files;
    fs::directory_iterator it(folder, ec);
    const fs::directory_iterator end;
    for (; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        // Has its own error code, so that one unreadable entry does not end the listing.
        std::error_code typeError;
        if (IsFontFileName(path.filename().string()) && it->is_regular_file(typeError))
            files.push_back(path);
    }
    // A listing that breaks off loads nothing, not even the files found so far.
    if (ec) {
        scan.skipped.push_back(FontError{folder, "cannot list the folder: " + ec.message()});
        return scan;
    }
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });

    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        if (auto error = fonts.LoadFont(file, name.substr(0, name.size() - 4)))
            scan.skipped.push_back(std::move(*error));
        else
            scan.loaded.push_back(file);
    }
    return scan;
}

FontScan LoadFontFolders(TmyFonts& fonts, const std::vector<fs::path>& folders)
{
    FontScan scan;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        const bool seen = std::any_of(folders.begin(), folders.begin() + static_cast<std::ptrdiff_t>(i),
                                      [&](const fs::path& earlier) {
                                          std::error_code ec;
                                          // Compares the folders on disk, so two spellings of one
                                          // path match. For a missing folder it gives false, and
                                          // LoadFontFolder then adds nothing.
                                          return fs::equivalent(earlier, folders[i], ec);
                                      });
        if (seen)
            continue;
        FontScan more = LoadFontFolder(fonts, folders[i]);
        scan.loaded.insert(scan.loaded.end(), more.loaded.begin(), more.loaded.end());
        scan.skipped.insert(scan.skipped.end(), std::make_move_iterator(more.skipped.begin()),
                            std::make_move_iterator(more.skipped.end()));
    }
    return scan;
}

std::vector<fs::path> StandardFontFolders(const fs::path& programDir, const fs::path& userDataDir)
{
    std::vector<fs::path> folders{programDir / "fonts",
                                  (programDir / LUMIVANE_INSTALLED_FONTS).lexically_normal()};
    if (!userDataDir.empty())
        folders.push_back(userDataDir / "Lumivane" / "fonts");
    return folders;
}

}  // namespace lumivane
