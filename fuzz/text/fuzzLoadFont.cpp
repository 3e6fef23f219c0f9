// Loads any bytes as a font file, then draws with the font. A byte string is a
// valid font exactly when its height is at most 19, every width at most 8 and
// it is long enough; a loaded font writes back the bytes it was read from.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "text/myFont.h"
#include "text/renderText.h"

using namespace lumivane;

namespace {

bool ShouldLoad(std::span<const uint8_t> bytes)
{
    if (bytes.empty() || bytes[0] > kMaxFontHeight || bytes.size() < FontFileSize(bytes[0]))
        return false;
    for (int i = 0; i < kGlyphCodeCount; ++i)
        if (bytes[1 + static_cast<size_t>(i) * (1 + bytes[0])] > kMaxGlyphWidth)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    ParsedFont parsed = ParseFont(bytes, "fuzz");
    if (static_cast<bool>(parsed) != ShouldLoad(bytes) || (!parsed && parsed.error.empty()))
        std::abort();
    if (!parsed)
        return 0;
    const std::vector<uint8_t> written = FontFileBytes(*parsed.font);
    if (!std::equal(written.begin(), written.end(), bytes.begin(), bytes.begin() + written.size()))
        std::abort();

    TmyFonts fonts;
    fonts.Add(std::move(parsed.font));
    // The bytes after the font, or else the whole input, as a text line.
    const size_t used = std::min(written.size(), size);
    const std::string_view text =
        used < size ? std::string_view(reinterpret_cast<const char*>(data) + used, size - used)
                    : std::string_view(reinterpret_cast<const char*>(data), size);
    for (const auto& [width, height] : {std::pair{72, 10}, std::pair{33, 6}, std::pair{48, 16}}) {
        TmyScreen screen(width, height);
        RenderText(screen, text.substr(0, 200), fonts, 0);
        RenderText(screen, text.substr(0, 200), fonts, 1);
        if (!screen.isText)
            std::abort();
    }
    return 0;
}
