// Text effects as the dialog makes them: a 200-character scroll at step 1 on
// a 72 x 10 sign (about 1,300 frames) with its cost line, and the cost line
// brought up to date at every keystroke of a 60-character text.
#include <benchmark/benchmark.h>

#include <string>

#include "text/effectCost.h"
#include "text/fontFolder.h"
#include "text/transliterate.h"

namespace {

using namespace lumivane;

// With letters the shipped fonts lack (ö, ä, ß, Ł), which ICU replaces.
const char* const kSentence =
    "The quick brown fox jumps over the lazy dog: Zwölf Boxkämpfer aus Łódź jagen Viktor über die Straße. ";

std::string Text(size_t length)
{
    std::string text;
    while (text.size() < length)
        text += kSentence;
    text.resize(length);
    return text;
}

struct Setup {
    TmyFonts fonts;
    int font = 0;
    TmyProject project;
    Setup()
    {
        LoadFontFolder(fonts, std::filesystem::path(LUMIVANE_SOURCE_DIR) / "fonts");
        font = std::max(fonts.FindFont("10 Fixed 6x10"), 0);
        // Something on the sign already: a few frames in other positions.
        for (int p = 0; p < 5; ++p) {
            TmyScreen* screen = project.AddScreen();
            screen->SetPixel(p, 0, 1);
            project.positions[static_cast<size_t>(p)].Add(screen, 43);
        }
    }
};

void BM_Scroll200(benchmark::State& state)
{
    Setup setup;
    const std::string text = Text(200);
    TTextEffect effect;
    size_t frames = 0;
    size_t screens = 0;
    for (auto _ : state) {
        const TEffectFrames made = MakeTextEffect(text, setup.fonts, setup.font, effect, 72, 10);
        const std::string line = CostLine(MeasureEffectCost(setup.project, 10, made));
        benchmark::DoNotOptimize(line.data());
        frames = made.frames.size();
        screens = made.screens.size();
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["screens"] = static_cast<double>(screens);
}
BENCHMARK(BM_Scroll200)->Unit(benchmark::kMillisecond);

// One keystroke: the text so far transliterated, its scroll made and the
// cost line written, and, as soon as it does not fit, the smallest step that
// does. Each iteration types the whole 60 characters, so the time a
// keystroke is the time an iteration over 60.
void BM_CostLineWhileTyping60(benchmark::State& state)
{
    Setup setup;
    TTransliterator transliterator;
    const std::string text = Text(60);
    TTextEffect effect;
    for (auto _ : state) {
        for (size_t typed = 1; typed <= text.size(); ++typed) {
            const TTransliteration converted =
                transliterator.Transliterate(text.substr(0, typed), setup.fonts, setup.font);
            const TEffectFrames made =
                MakeTextEffect(converted.bytes, setup.fonts, setup.font, effect, 72, 10);
            const TEffectCost cost = MeasureEffectCost(setup.project, 10, made);
            const std::optional<int> smallest = cost.Fits()
                                                    ? std::nullopt
                                                    : SmallestStepThatFits(setup.project, 10, converted.bytes,
                                                                           setup.fonts, setup.font, effect);
            const std::string line = CostText(cost, effect, smallest);
            benchmark::DoNotOptimize(line.data());
        }
    }
    state.counters["keystroke_s"] =
        benchmark::Counter(static_cast<double>(text.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CostLineWhileTyping60)->Unit(benchmark::kMillisecond);

}  // namespace
