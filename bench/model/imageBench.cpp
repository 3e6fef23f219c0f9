// Compiling and decoding a project that fills the image: 256 screens of
// 72 x 10 spread over the 30 positions, beside a 32 KiB memcpy as the floor.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "model/memImage.h"

namespace {

using namespace lumivane;

// Builds the same project at each call, since the generator starts from the fixed seed 1, so
// timings of different runs compare. Roughly a third of the lamps are lit. With 256 screens dealt
// out over 30 positions, positions 0 to 15 get nine frames and the others eight.
TmyProject MakeFullProject()
{
    TmyProject project;
    std::mt19937 random(1);
    project.lines = {"Lumivane", "full image", "benchmark"};
    for (int n = 0; n < kMaxScreens; ++n) {
        TmyScreen* screen = project.AddScreen();
        for (int y = 0; y < screen->Height(); ++y)
            for (int x = 0; x < screen->Width(); ++x)
                screen->SetPixel(x, y, random() % 3 == 0);
        screen->text = "screen " + std::to_string(n);
        screen->isText = n % 2 == 0;
        project.positions[n % kPositionCount].Add(screen, static_cast<uint8_t>(n));
    }
    return project;
}

void BM_Memcpy32KiB(benchmark::State& state)
{
    std::vector<uint8_t> from(kMemSize, 0x5A), to(kMemSize);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kMemSize);
        benchmark::DoNotOptimize(to.data());
        // Makes the compiler treat the copied bytes as read by someone, so it cannot drop the copy
        // as a dead store.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kMemSize);
}
BENCHMARK(BM_Memcpy32KiB);

// The project stays unchanged between rounds, unlike in the benchmark after this one.
void BM_CompileImage(benchmark::State& state)
{
    TmyProject project = MakeFullProject();
    TMemImage image;
    int last = 0;
    for (auto _ : state) {
        last = CompileImage(project, image);
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
    // CompileImage returns the offset of the last byte used, so the size is one more.
    state.counters["imageBytes"] = last + 1;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (last + 1));
}
BENCHMARK(BM_CompileImage);

// The same with every screen changed since the last compilation, so every
// screen is packed again.
void BM_CompileImageAllScreensChanged(benchmark::State& state)
{
    TmyProject project = MakeFullProject();
    TMemImage image;
    uint8_t value = 0;
    for (auto _ : state) {
        // Changing the screens is kept out of the measured time. The value alternates between 1
        // and 0, so from the second round on lamp (0, 0) of each screen differs from its last
        // compiled state.
        state.PauseTiming();
        value ^= 1;
        for (auto& screen : project.screens)
            screen->SetPixel(0, 0, value);
        state.ResumeTiming();
        CompileImage(project, image);
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CompileImageAllScreensChanged);

void BM_DecodeImage(benchmark::State& state)
{
    TmyProject project = MakeFullProject();
    TMemImage image;
    // Compiled once before the loop, so only decoding is timed.
    const int last = CompileImage(project, image);
    for (auto _ : state) {
        DecodeResult decoded = DecodeImage(image);
        benchmark::DoNotOptimize(decoded.project->screens.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (last + 1));
}
BENCHMARK(BM_DecodeImage);

}  // namespace
