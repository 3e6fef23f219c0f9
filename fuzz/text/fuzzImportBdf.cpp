// Converts any text as a BDF font. What converts must be a font the loader
// accepts, with nothing inked beyond any glyph's width.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "text/bdfImport.h"

using namespace lumivane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const BdfImportResult result = ImportBdf(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!result) {
        if (result.error.empty())
            std::abort();
        return 0;
    }
    const TmyChars& font = *result.font;
    for (int code = 0; code < 256; ++code) {
        const TMyChar& glyph = font.chars[static_cast<size_t>(code)];
        const bool inRange = code >= kFirstGlyphCode && code <= kLastGlyphCode;
        if (glyph.width > kMaxGlyphWidth || (!inRange && glyph.width != 0))
            std::abort();
        for (int row = 0; row < kGlyphRowCapacity; ++row) {
            const uint8_t bits = glyph.rows[static_cast<size_t>(row)];
            if ((row >= font.height && bits != 0) || (bits & (0xFF >> glyph.width)) != 0)
                std::abort();
        }
    }
    if (!ParseFont(FontFileBytes(font), "fuzz"))
        std::abort();
    return 0;
}
