// What an autosave costs the editor's thread: the project made into the
// autosave's JSON text (the file itself is written on another thread), and
// reading one back at the next start.
#include <benchmark/benchmark.h>

#include "formats/autosaveFile.h"

namespace {

using namespace lumivane;

// Screens of 72 x 10 with every third lamp lit, one frame each, spread over
// the positions: 256 is as many as a sign holds.
TmyProject MakeProject(int screens)
{
    TmyProject project;
    for (int i = 0; i < screens; ++i) {
        TmyScreen* screen = project.AddScreen();
        for (int y = 0; y < screen->Height(); ++y)
            for (int x = 0; x < screen->Width(); ++x)
                screen->SetPixel(x, y, (x + y + i) % 3 == 0 ? 1 : 0);
        screen->text = "frame " + std::to_string(i);
        project.positions[i % kPositionCount].Add(screen, 43);
    }
    return project;
}

const TAutosaveInfo kInfo{QStringLiteral("/home/ann/show.gdf"), 3, 1, QDateTime::currentDateTimeUtc()};

void BM_AutosaveToJson(benchmark::State& state)
{
    const TmyProject project = MakeProject(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(AutosaveToJson(project, kInfo));
}
BENCHMARK(BM_AutosaveToJson)->Arg(1)->Arg(256)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_AutosaveFromJson(benchmark::State& state)
{
    const QByteArray json = AutosaveToJson(MakeProject(static_cast<int>(state.range(0))), kInfo);
    for (auto _ : state)
        benchmark::DoNotOptimize(AutosaveFromJson(json));
}
BENCHMARK(BM_AutosaveFromJson)->Arg(256)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
