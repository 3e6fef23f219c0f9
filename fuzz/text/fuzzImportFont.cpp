// Imports any bytes as a font file (BDF, PCF, FNT, FON, TrueType...), the
// first face at its automatic size and at a given one, and lists its faces.
// What imports must be a font the loader accepts, with nothing inked beyond
// any glyph's width or below the font's rows.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "text/fontImport.h"

using namespace lumivane;

namespace {

void Check(const FontImportResult& result)
{
    if (!result) {
        if (result.error.empty())
            std::abort();
        return;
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> file(data, size);
    Check(ImportFont(file));
    FontImportOptions small;
    small.size = 7;
    small.face = size > 0 ? data[0] % 3 : 0;
    Check(ImportFont(file, small));
    const FontFaces faces = ListFontFaces(file);
    if (faces.faces.empty() && faces.error.empty())
        std::abort();
    return 0;
}
