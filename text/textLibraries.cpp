/*
 * Builds the list of optional text libraries compiled in; each entry depends on its build macro,
 * so without either macro the list is empty.
 */
#include "text/textLibraries.h"

#ifdef LUMIVANE_HAVE_FREETYPE
#include <ft2build.h>
#include FT_FREETYPE_H
#endif
#ifdef LUMIVANE_HAVE_ICU
#include <unicode/uvernum.h>
#endif

namespace lumivane {

std::vector<std::string> TextLibraries()
{
    std::vector<std::string> libraries;
#ifdef LUMIVANE_HAVE_FREETYPE
    // The version numbers are macros of the headers, fixed when this file is compiled.
    libraries.push_back("FreeType " + std::to_string(FREETYPE_MAJOR) + "." + std::to_string(FREETYPE_MINOR) + "." +
                        std::to_string(FREETYPE_PATCH));
#endif
#ifdef LUMIVANE_HAVE_ICU
    libraries.push_back(std::string("ICU ") + U_ICU_VERSION);
#endif
    return libraries;
}

}  // namespace lumivane
