// What `diff` does with two display files, from their images to the lines
// it prints: a position of 10,000 frames (as many as the sign's memory
// holds) compared with itself, with a copy that differs in one frame's time
// and with one where a frame moved from the middle to the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "model/memImage.h"
#include "model/projectDiff.h"

namespace {

using namespace lumivane;

constexpr int kFrames = 10000;
constexpr int kScreens = 20;

TmyProject MakeLongPosition()
{
    TmyProject project;
    std::mt19937 random(7);
    for (int n = 0; n < kScreens; ++n) {
        TmyScreen* screen = project.AddScreen();
        for (int y = 0; y < screen->Height(); ++y)
            for (int x = 0; x < screen->Width(); ++x)
                screen->SetPixel(x, y, random() % 3 == 0);
    }
    for (int f = 0; f < kFrames; ++f)
        project.positions[0].Add(project.screens[random() % kScreens].get(),
                                 static_cast<uint8_t>(1 + random() % 60));
    return project;
}

TMemImage Compiled(TmyProject& project, benchmark::State& state)
{
    TMemImage image;
    if (CompileImage(project, image) < 0)
        state.SkipWithError("the position does not fit the sign");
    return image;
}

enum class Change { None, OneTime, OneMoved };

void BM_DiffLongPosition(benchmark::State& state, Change change)
{
    TmyProject project = MakeLongPosition();
    const TMemImage a = Compiled(project, state);
    std::vector<TmyFrame>& frames = project.positions[0].frames;
    if (change == Change::OneTime)
        frames[kFrames / 2].time = static_cast<uint8_t>(frames[kFrames / 2].time + 100);
    if (change == Change::OneMoved)
        project.positions[0].Move(kFrames / 2, kFrames - 1);
    const TMemImage b = Compiled(project, state);
    size_t lines = 0;
    for (auto _ : state) {
        const DecodeResult projectA = DecodeImage(a);
        const DecodeResult projectB = DecodeImage(b);
        const TProjectDiff diff = CompareProjects(*projectA.project, *projectB.project);
        lines = DescribeDifferences(diff, "A.gdf", "B.gdf").size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK_CAPTURE(BM_DiffLongPosition, itself, Change::None)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DiffLongPosition, oneTimeDiffers, Change::OneTime)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DiffLongPosition, oneFrameMoved, Change::OneMoved)->Unit(benchmark::kMillisecond);

// The comparison alone of two positions of 10,000 frames with little in
// common, the costliest kind.
void BM_CompareUnrelatedPositions(benchmark::State& state)
{
    TmyProject a = MakeLongPosition();
    TmyProject b = MakeLongPosition();
    std::mt19937 random(11);
    std::shuffle(b.positions[0].frames.begin(), b.positions[0].frames.end(), random);
    for (auto _ : state)
        benchmark::DoNotOptimize(CompareProjects(a, b).frames.size());
}
BENCHMARK(BM_CompareUnrelatedPositions)->Unit(benchmark::kMillisecond);

}  // namespace
