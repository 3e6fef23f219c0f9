// Text effects as the dialog and the command line make them, from the
// user's text to the cost line: a 200-character text with letters the font
// lacks transliterated (ICU), its scroll at step 1 on a 72 x 10 sign (about
// 1,300 frames) made and measured; and the cost line brought up to date at
// every keystroke of a 60-character text.
#include <benchmark/benchmark.h>

#include <string>

#include "text/effectCost.h"
#include "text/fontFolder.h"
#include "text/transliterate.h"
#include "text/unicodeText.h"

namespace {

using namespace lumivane;

// With letters the shipped fonts lack (ö, ä, ß, Ł), which ICU replaces.
const char* const kSentence =
    "The quick brown fox jumps over the lazy dog: Zwölf Boxkämpfer aus Łódź jagen Viktor über die Straße. ";

// The first `length` characters (not bytes) of the sentence repeated.
std::string Text(int length)
{
    std::string text;
    while (CountCharacters(text) < length)
        text += kSentence;
    return FirstCharacters(text, length);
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
    size_t replaced = 0;
    for (auto _ : state) {
        // A transliterator of its own each time, as each run of the command
        // line has: making ICU's is part of the cost.
        TTransliterator transliterator;
        if (CountCharacters(text) > kMaxEffectText)
            state.SkipWithError("the text is over the limit");
        const TTransliteration converted = transliterator.Transliterate(text, setup.fonts, setup.font);
        const TEffectFrames made = MakeTextEffect(converted.bytes, setup.fonts, setup.font, effect, 72, 10);
        const std::string line = CostLine(MeasureEffectCost(setup.project, 10, made));
        benchmark::DoNotOptimize(line.data());
        frames = made.frames.size();
        screens = made.screens.size();
        replaced = converted.replaced.size();
    }
    if (TTransliterator::Available() && replaced == 0)
        state.SkipWithError("nothing was transliterated: the text does not take the ICU path");
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["screens"] = static_cast<double>(screens);
    state.counters["replaced"] = static_cast<double>(replaced);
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
        for (int typed = 1; typed <= 60; ++typed) {
            const TTransliteration converted =
                transliterator.Transliterate(FirstCharacters(text, typed), setup.fonts, setup.font);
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
        benchmark::Counter(60.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CostLineWhileTyping60)->Unit(benchmark::kMillisecond);

}  // namespace
