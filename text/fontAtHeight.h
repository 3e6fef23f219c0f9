#pragma once

#include <cstdint>
#include <span>

#include "text/fontImport.h"

namespace lumivane {

// A new font of `height` rows (1 to 19) from a face of another program's
// font file, through ImportFont: at the largest size of a scalable face, or
// the largest strike of a bitmap face, whose font has at most that many rows
// (options.size is not used). Rows the import leaves short of the height are
// added dark under the glyphs, where the renderers' text ends anyway.
FontImportResult ImportFontAtHeight(std::span<const uint8_t> file, int height, FontImportOptions options = {});

}  // namespace lumivane
