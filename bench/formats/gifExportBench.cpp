// GIF export: a 233-frame scroll drawn as lamps (the file's size is the
// figure to watch beside its time), and a 10,000-frame position that shows
// 12 screens over and over, whose cost should follow the screens, not the
// frames.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <filesystem>

#include "formats/animationExport.h"
#include "text/fontFolder.h"
#include "text/textEffect.h"

namespace {

using namespace lumivane;

// The frames of a text scrolled in and out of a 72 x 10 sign, a lamp a frame.
struct Scroll {
    TEffectFrames made;
    TmyAnim anim;
    Scroll()
    {
        TmyFonts fonts;
        LoadFontFolder(fonts, std::filesystem::path(LUMIVANE_SOURCE_DIR) / "fonts");
        made = MakeTextEffect("Lumivane scrolls the longer texts on signs", fonts, 0, TTextEffect{}, 72, 10);
        for (const TEffectFrame& frame : made.frames)
            anim.Add(&made.screens[static_cast<size_t>(frame.screen)], frame.time);
    }
};

void Export(benchmark::State& state, const TmyAnim& anim, const TExportOptions& options)
{
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("bench.gif"));
    for (auto _ : state) {
        const TExportResult result = ExportAnimation(anim, name, options);
        if (!result.error.empty())
            state.SkipWithError(result.error.c_str());
    }
    state.counters["frames"] = anim.Count();
    state.counters["fileBytes"] = static_cast<double>(QFile(name).size());
}

void BM_GifScrollAsLamps(benchmark::State& state)
{
    static const Scroll scroll;
    Export(state, scroll.anim, {static_cast<int>(state.range(0)), TPictureLook::Lamps, false});
}
BENCHMARK(BM_GifScrollAsLamps)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_GifManyFramesFewScreens(benchmark::State& state)
{
    TmyProject project;
    std::vector<TmyScreen*> screens;
    for (int s = 0; s < 12; ++s) {
        TmyScreen* screen = project.AddScreen();
        for (int x = s; x < 72; x += 5)
            screen->SetPixel(x, s % 10, 1);
        screens.push_back(screen);
    }
    for (int f = 0; f < 10000; ++f)
        project.positions[0].Add(screens[static_cast<size_t>(f % 12)], static_cast<uint8_t>(1 + f % 40));
    Export(state, project.positions[0], {});
}
BENCHMARK(BM_GifManyFramesFewScreens)->Unit(benchmark::kMillisecond);

}  // namespace
