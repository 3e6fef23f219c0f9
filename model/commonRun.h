#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace lumivane {

// The pairs (i, j), both increasing, of a longest common subsequence of a
// and b, found by Myers' O((N + M) D) difference algorithm in linear space
// (D is the number of elements that are not in the common run). Where the
// sequences differ so much that the search would cost more than about
// kCommonRunCostLimit steps per split, a split close to the best is taken
// instead, so the run can then be a little shorter than the longest: the
// time stays near linear in the lengths whatever the sequences hold.
std::vector<std::pair<int, int>> CommonRun(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b);

inline constexpr int kCommonRunCostLimit = 512;

}  // namespace lumivane
