#include "model/commonRun.h"

#include <algorithm>

namespace lumivane {

namespace {

// A part of the edit graph still to be searched: a[x0..x1) against b[y0..y1).
struct Box {
    int x0, x1, y0, y1;
};

struct Point {
    int x, y;  // relative to the box
};

// Finds a point of the box that a shortest edit path passes through, by
// searching from both corners at once, one edit a round, until the two
// searches meet on a diagonal (Myers' middle snake). Diagonal k holds the
// points with x - y = k. forward[offset + k] is the furthest x the search
// from the top left corner has reached on diagonal k, backward[offset + k]
// the same for the search from the bottom right corner, whose x and y count
// from that corner; -1 where a search has not been. A diagonal whose path
// runs off the box is given up. Both sequences start and end with elements
// that differ, so the point found is never a corner. After
// kCommonRunCostLimit rounds the point either search has taken furthest is
// the answer instead.
Point MiddlePoint(const uint32_t* a, const uint32_t* b, int n, int m, std::vector<int>& forward,
                  std::vector<int>& backward)
{
    const int rounds = (n + m + 1) / 2;
    const int offset = std::min(rounds, kCommonRunCostLimit) + 1;
    const size_t length = static_cast<size_t>(2 * offset + 1);
    forward.assign(length, -1);
    backward.assign(length, -1);
    int* f = forward.data() + offset;
    int* r = backward.data() + offset;
    f[1] = 0;
    r[1] = 0;
    const int delta = n - m;
    const bool odd = (delta & 1) != 0;
    // Diagonals given up at either end of each search's range.
    int fStart = 0, fEnd = 0, rStart = 0, rEnd = 0;
    for (int d = 0; d < rounds; ++d) {
        for (int k = -d + fStart; k <= d - fEnd; k += 2) {
            int x = (k == -d || (k != d && f[k - 1] < f[k + 1])) ? f[k + 1] : f[k - 1] + 1;
            int y = x - k;
            while (x < n && y < m && a[x] == b[y])
                ++x, ++y;
            f[k] = x;
            if (x > n) {
                fEnd += 2;
            } else if (y > m) {
                fStart += 2;
            } else if (odd) {
                const int kr = delta - k;
                if (kr >= -offset && kr <= offset && r[kr] != -1 && x >= n - r[kr])
                    return {x, y};
            }
        }
        for (int k = -d + rStart; k <= d - rEnd; k += 2) {
            int x = (k == -d || (k != d && r[k - 1] < r[k + 1])) ? r[k + 1] : r[k - 1] + 1;
            int y = x - k;
            while (x < n && y < m && a[n - x - 1] == b[m - y - 1])
                ++x, ++y;
            r[k] = x;
            if (x > n) {
                rEnd += 2;
            } else if (y > m) {
                rStart += 2;
            } else if (!odd) {
                const int kf = delta - k;
                if (kf >= -offset && kf <= offset && f[kf] != -1 && f[kf] >= n - x)
                    return {f[kf], f[kf] - kf};
            }
        }
        if (d < kCommonRunCostLimit)
            continue;
        // Too costly to find the best: the point furthest from its corner.
        Point best{0, 0};
        int bestGain = 0;
        for (int k = -d + fStart; k <= d - fEnd; k += 2)
            if (f[k] >= 0 && f[k] <= n && f[k] - k <= m && 2 * f[k] - k > bestGain) {
                bestGain = 2 * f[k] - k;
                best = {f[k], f[k] - k};
            }
        for (int k = -d + rStart; k <= d - rEnd; k += 2)
            if (r[k] >= 0 && r[k] <= n && r[k] - k <= m && 2 * r[k] - k > bestGain) {
                bestGain = 2 * r[k] - k;
                best = {n - r[k], m - (r[k] - k)};
            }
        return best;
    }
    return {0, 0};
}

}  // namespace

std::vector<std::pair<int, int>> CommonRun(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    std::vector<std::pair<int, int>> pairs;
    const int size = static_cast<int>(a.size() + b.size()) + 1;
    std::vector<int> forward(static_cast<size_t>(size));
    std::vector<int> backward(static_cast<size_t>(size));
    std::vector<Box> work{{0, static_cast<int>(a.size()), 0, static_cast<int>(b.size())}};
    while (!work.empty()) {
        Box box = work.back();
        work.pop_back();
        while (box.x0 < box.x1 && box.y0 < box.y1 && a[box.x0] == b[box.y0])
            pairs.emplace_back(box.x0++, box.y0++);
        while (box.x0 < box.x1 && box.y0 < box.y1 && a[box.x1 - 1] == b[box.y1 - 1])
            pairs.emplace_back(--box.x1, --box.y1);
        const int n = box.x1 - box.x0;
        const int m = box.y1 - box.y0;
        if (n == 0 || m == 0)
            continue;
        const Point middle = MiddlePoint(a.data() + box.x0, b.data() + box.y0, n, m, forward, backward);
        if ((middle.x == 0 && middle.y == 0) || (middle.x == n && middle.y == m))
            continue;  // a split that divides nothing: no common run here
        work.push_back({box.x0 + middle.x, box.x1, box.y0 + middle.y, box.y1});
        work.push_back({box.x0, box.x0 + middle.x, box.y0, box.y0 + middle.y});
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

}  // namespace lumivane
