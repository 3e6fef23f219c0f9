#include "text/renderText.h"

#include <algorithm>
#include <cstdint>

namespace lumivane {

void RenderText(TmyScreen& screen, std::string_view text, const TmyFonts& fonts, int fontIndex)
{
    screen.Clear();
    const int64_t width = screen.Width();
    const int64_t n = static_cast<int64_t>(text.size());
    int64_t sum = 0;
    for (const char ch : text)
        sum += fonts.GlyphWidth(fontIndex, static_cast<uint8_t>(ch));

    // For n = 0 the divisor is -1; the clamp below makes any quotient fit.
    int64_t gap = n == 1 ? 1 : (width - sum) / (n - 1);
    gap = std::clamp<int64_t>(gap, 1, 5);
    const int64_t total = sum + gap * (n - 1);
    int64_t x = std::max<int64_t>((width - total) / 2, 0);

    const int height = fonts.FontHeight(fontIndex);
    for (const char ch : text) {
        // x only grows, so nothing after this point could land on the screen.
        if (x >= width)
            break;
        const auto code = static_cast<uint8_t>(ch);
        const int w = fonts.GlyphWidth(fontIndex, code);
        for (int r = 0; r < height; ++r)
            for (int c = 0; c <= w; ++c)
                screen.SetPixel(static_cast<int>(x + c), r, fonts.GlyphPixel(fontIndex, code, c, r) ? 1 : 0);
        x += w + gap;
    }
    screen.isText = true;
}

}  // namespace lumivane
