// The blue noise mask of the dithering, made by the void and cluster method
// (Ulichney, 1993): a pattern of lamps is grown and thinned one lamp at a
// time where it is sparsest or densest under a Gaussian, on a torus so that
// the mask tiles without seams; each lamp's rank is when it came or went.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "model/pictureLamps.h"

namespace lumivane {

namespace {

constexpr int kSide = kBlueNoiseSide;
constexpr int kCells = kSide * kSide;
constexpr double kSigma = 1.5;

class Pattern {
public:
    Pattern() : lit_(kCells, 0), energy_(kCells, 0.0)
    {
        for (int dy = 0; dy < kSide; ++dy) {
            for (int dx = 0; dx < kSide; ++dx) {
                const int wx = std::min(dx, kSide - dx);
                const int wy = std::min(dy, kSide - dy);
                kernel_[static_cast<size_t>(dy * kSide + dx)] =
                    std::exp(-(wx * wx + wy * wy) / (2 * kSigma * kSigma));
            }
        }
    }

    bool Lit(int cell) const { return lit_[static_cast<size_t>(cell)] != 0; }

    void Set(int cell, bool lit)
    {
        lit_[static_cast<size_t>(cell)] = lit ? 1 : 0;
        const double sign = lit ? 1.0 : -1.0;
        const int cx = cell % kSide;
        const int cy = cell / kSide;
        for (int y = 0; y < kSide; ++y) {
            const int dy = (y - cy + kSide) % kSide;
            for (int x = 0; x < kSide; ++x) {
                const int dx = (x - cx + kSide) % kSide;
                energy_[static_cast<size_t>(y * kSide + x)] +=
                    sign * kernel_[static_cast<size_t>(dy * kSide + dx)];
            }
        }
    }

    // The lit cell with the most lit neighbours.
    int TightestCluster() const { return Extreme(true); }
    // The dark cell with the fewest lit neighbours.
    int LargestVoid() const { return Extreme(false); }

private:
    int Extreme(bool lit) const
    {
        int best = -1;
        for (int cell = 0; cell < kCells; ++cell) {
            if (Lit(cell) != lit)
                continue;
            const double e = energy_[static_cast<size_t>(cell)];
            if (best < 0 ||
                (lit ? e > energy_[static_cast<size_t>(best)] : e < energy_[static_cast<size_t>(best)]))
                best = cell;
        }
        return best;
    }

    std::vector<uint8_t> lit_;
    std::vector<double> energy_;
    std::array<double, kCells> kernel_{};
};

std::vector<uint16_t> MakeBlueNoise()
{
    // A tenth of the cells lit at random (the generator's sequence is the
    // same everywhere), then spread evenly: the densest lamp moves to the
    // sparsest place until it would come back to where it was.
    Pattern start;
    std::mt19937 random(20240611);
    int lit = 0;
    while (lit < kCells / 10) {
        const int cell = static_cast<int>(random() % kCells);
        if (!start.Lit(cell)) {
            start.Set(cell, true);
            ++lit;
        }
    }
    for (int moves = 0; moves < kCells * 4; ++moves) {
        const int cluster = start.TightestCluster();
        start.Set(cluster, false);
        const int gap = start.LargestVoid();
        start.Set(gap, true);
        if (gap == cluster)
            break;
    }

    std::vector<uint16_t> rank(kCells, 0);
    Pattern thinning = start;
    for (int r = lit - 1; r >= 0; --r) {
        const int cluster = thinning.TightestCluster();
        thinning.Set(cluster, false);
        rank[static_cast<size_t>(cluster)] = static_cast<uint16_t>(r);
    }
    // Growing from the start to the full mask: the dark cell with the
    // fewest lit neighbours is also the tightest cluster of dark ones.
    Pattern growing = start;
    for (int r = lit; r < kCells; ++r) {
        const int gap = growing.LargestVoid();
        growing.Set(gap, true);
        rank[static_cast<size_t>(gap)] = static_cast<uint16_t>(r);
    }
    return rank;
}

}  // namespace

const std::vector<uint16_t>& BlueNoiseMask()
{
    // Made once, on first use, and never changed after.
    static const std::vector<uint16_t> mask = MakeBlueNoise();
    return mask;
}

}  // namespace lumivane
