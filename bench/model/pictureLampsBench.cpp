// Converting a 1920 x 1080 photograph-like picture to a 72 x 10 sign with
// each dithering (the import dialog's preview redraws on every slider
// step), and how many lamps change between the frames of a still scene
// whose pixels carry a video's noise.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "model/pictureLamps.h"

namespace {

using namespace lumivane;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Soft gradients, rings and a hard-edged block, in colour.
std::vector<uint32_t> MakePicture(unsigned seed, int noise)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    std::mt19937 random(seed);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double ring = 0.5 + 0.5 * std::sin(std::hypot(x - 700.0, y - 500.0) / 40.0);
            int r = static_cast<int>(255 * ring);
            int g = x * 255 / kWidth;
            int b = y * 255 / kHeight;
            if (x > 1300 && x < 1600 && y > 300 && y < 800)
                r = g = b = 20;
            if (noise > 0) {
                const int n = static_cast<int>(random() % (2 * noise + 1)) - noise;
                r = std::clamp(r + n, 0, 255);
                g = std::clamp(g + n, 0, 255);
                b = std::clamp(b + n, 0, 255);
            }
            pixels[static_cast<size_t>(y) * kWidth + x] = 0xFF000000u | static_cast<uint32_t>(r) << 16 |
                                                          static_cast<uint32_t>(g) << 8 |
                                                          static_cast<uint32_t>(b);
        }
    }
    return pixels;
}

TLampConversion Conversion(int dither, TPlacement placement)
{
    TLampConversion c;
    c.dither = static_cast<TDither>(dither);
    c.placement = placement;
    return c;
}

void BM_ConvertFullHd(benchmark::State& state)
{
    static const std::vector<uint32_t> picture = MakePicture(1, 0);
    const TPixels view{picture.data(), kWidth, kHeight, kWidth};
    const TLampConversion c =
        Conversion(static_cast<int>(state.range(0)), static_cast<TPlacement>(state.range(1)));
    BlueNoiseMask();  // made once per program, not per picture
    for (auto _ : state) {
        TmyScreen screen = ConvertPicture(view, 72, 10, c);
        benchmark::DoNotOptimize(screen);
    }
    state.SetLabel(std::string(kDitherNames[state.range(0)]) + ", " + kPlacementNames[state.range(1)]);
}
BENCHMARK(BM_ConvertFullHd)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5},
                   {static_cast<int>(TPlacement::Fit), static_cast<int>(TPlacement::Stretch)}})
    ->Unit(benchmark::kMillisecond);

// Lamps that change from one frame of a still but noisy scene to the next
// (goal: none), and the same for a fresh conversion of every frame.
void BM_StillSceneFlicker(benchmark::State& state)
{
    static const std::vector<std::vector<uint32_t>> frames = [] {
        std::vector<std::vector<uint32_t>> f;
        for (unsigned i = 0; i < 6; ++i)
            f.push_back(MakePicture(i + 10, 3));
        return f;
    }();
    const TLampConversion c = Conversion(static_cast<int>(state.range(0)), TPlacement::OneToOne);
    long changed = 0;
    long fresh = 0;
    for (auto _ : state) {
        TLampConverter converter(72, 10, c);
        std::vector<TmyScreen> screens;
        for (const auto& frame : frames) {
            // 1:1 keeps each lamp on one noisy pixel, the hardest case.
            const TPixels view{frame.data() + 500 * kWidth + 650, kWidth, kHeight - 500, kWidth};
            const TmyScreen steady = converter.Convert(view);
            const TmyScreen alone = ConvertPicture(view, 72, 10, c);
            if (!screens.empty()) {
                for (int y = 0; y < 10; ++y) {
                    for (int x = 0; x < 72; ++x) {
                        changed += steady.GetPixel(x, y) != screens.back().GetPixel(x, y);
                        fresh += alone.GetPixel(x, y) != screens.front().GetPixel(x, y);
                    }
                }
            }
            screens.push_back(steady);
        }
    }
    const double runs = static_cast<double>(state.iterations()) * (frames.size() - 1);
    state.counters["changedLampsPerFrame"] = static_cast<double>(changed) / runs;
    state.counters["withoutSteadyLamps"] = static_cast<double>(fresh) / runs;
    state.SetLabel(kDitherNames[state.range(0)]);
}
BENCHMARK(BM_StillSceneFlicker)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
