// The legibility check of a font of 19 rows, the tallest there is: a
// TrueType font made at that height, as a new font would be. It should
// take well under 5 ms.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "text/fontAtHeight.h"
#include "text/legibility.h"

namespace {

using namespace lumivane;

TmyChars TallFont()
{
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (FontImportResult made = ImportFontAtHeight(file, kMaxFontHeight))
        return *made.font;
    // Without the font: every glyph of its own, all 19 rows lit somewhere.
    TmyChars font;
    font.height = kMaxFontHeight;
    for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
        TMyChar& glyph = font.chars[static_cast<size_t>(code)];
        glyph.width = 7;
        for (int row = 0; row < kMaxFontHeight; ++row)
            glyph.rows[static_cast<size_t>(row)] = static_cast<uint8_t>((code * (row + 3)) & 0xFE);
    }
    return font;
}

void BM_Legibility19Rows(benchmark::State& state)
{
    const TmyChars font = TallFont();
    size_t findings = 0;
    for (auto _ : state) {
        const std::vector<TLegibilityFinding> found = CheckLegibility(font, {72, 10});
        benchmark::DoNotOptimize(found.data());
        findings = found.size();
    }
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_Legibility19Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
