#pragma once

#include <string>
#include <vector>

namespace lumivane {

// The libraries text/ was built with, by name and version, for the
// editor's About: "FreeType 2.12.1", "ICU 72.1".
std::vector<std::string> TextLibraries();

}  // namespace lumivane
