// The comparison of frame sequences against the rules worked out the long
// way: every longest common run of the two sequences, each followed by the
// moved, changed, missing and extra frames as the rules say. Where several
// runs are equally long, the comparison may take any of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "model/commonRun.h"
#include "model/projectDiff.h"

namespace lumivane {
namespace {

using Kind = TFrameDifference::Kind;

// A position's frames as letters: the same letter shows the same lamps; a
// capital shows the lamps of its small letter for 61 ticks instead of 43.
struct Sequences {
    std::map<int, std::string> positions;  // position -> frames
};

struct SequenceCase {
    const char* name;
    Sequences a;
    Sequences b;
};

int LampsOf(char frame)
{
    return static_cast<char>(std::tolower(frame)) - 'a';
}

TmyProject Build(const Sequences& sequences)
{
    TmyProject project;
    std::map<int, TmyScreen*> screens;
    for (const auto& [position, frames] : sequences.positions)
        for (const char frame : frames) {
            TmyScreen*& screen = screens[LampsOf(frame)];
            if (!screen) {
                screen = project.AddScreen();
                screen->text = std::string(1, static_cast<char>(std::tolower(frame)));
                for (int y = 0; y < 3; ++y)
                    screen->SetPixel(LampsOf(frame) + y, y, 1);
            }
            project.positions[static_cast<size_t>(position)].Add(screen, std::isupper(frame) ? 61 : 43);
        }
    return project;
}

using Pairs = std::vector<std::pair<int, int>>;

// Every longest common run of a and b, from the table of longest runs.
void AllLongest(const std::string& a, const std::string& b, const std::vector<std::vector<int>>& length,
                size_t i, size_t j, Pairs& run, std::vector<Pairs>& out)
{
    if (length[i][j] == 0) {
        out.push_back(run);
        return;
    }
    for (size_t x = i; x < a.size(); ++x)
        for (size_t y = j; y < b.size(); ++y)
            if (a[x] == b[y] && length[x + 1][y + 1] + 1 == length[i][j]) {
                run.emplace_back(static_cast<int>(x), static_cast<int>(y));
                AllLongest(a, b, length, x + 1, y + 1, run, out);
                run.pop_back();
            }
}

std::vector<Pairs> LongestRuns(const std::string& a, const std::string& b)
{
    std::vector<std::vector<int>> length(a.size() + 1, std::vector<int>(b.size() + 1, 0));
    for (size_t i = a.size(); i-- > 0;)
        for (size_t j = b.size(); j-- > 0;)
            length[i][j] =
                a[i] == b[j] ? length[i + 1][j + 1] + 1 : std::max(length[i + 1][j], length[i][j + 1]);
    std::vector<Pairs> runs;
    Pairs run;
    AllLongest(a, b, length, 0, 0, run, runs);
    return runs;
}

// What a difference says, without the texts and times it carries.
struct Said {
    Kind kind;
    int frameA;
    int frameB;
    bool operator==(const Said&) const = default;
};

// The rules, given one common run: frames equal to an unmatched one on the
// other side are moved (the first such in order), then unmatched frames in
// the same gap between common frames are changed, in order; the rest are
// missing or extra. Frames of A first, in A's order, then B's extra ones.
std::vector<Said> ByTheRules(const std::string& a, const std::string& b, const Pairs& run)
{
    std::vector<int> partnerA(a.size(), -1), partnerB(b.size(), -1);
    for (const auto& [i, j] : run) {
        partnerA[static_cast<size_t>(i)] = j;
        partnerB[static_cast<size_t>(j)] = i;
    }
    const auto gap = [&](int index, bool ofA) {
        return static_cast<int>(std::count_if(run.begin(), run.end(), [&](const auto& pair) {
            return (ofA ? pair.first : pair.second) < index;
        }));
    };
    std::vector<std::pair<int, Said>> said;
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size() && partnerA[i] < 0; ++j)
            if (partnerB[j] < 0 && a[i] == b[j]) {
                partnerA[i] = static_cast<int>(j);
                partnerB[j] = static_cast<int>(i);
                said.push_back(
                    {static_cast<int>(i), {Kind::Moved, static_cast<int>(i), static_cast<int>(j)}});
            }
    for (size_t i = 0; i < a.size(); ++i) {
        if (partnerA[i] >= 0)
            continue;
        for (size_t j = 0; j < b.size() && partnerA[i] < 0; ++j)
            if (partnerB[j] < 0 && gap(static_cast<int>(j), false) == gap(static_cast<int>(i), true)) {
                partnerA[i] = static_cast<int>(j);
                partnerB[j] = static_cast<int>(i);
                said.push_back(
                    {static_cast<int>(i), {Kind::Changed, static_cast<int>(i), static_cast<int>(j)}});
            }
        if (partnerA[i] < 0)
            said.push_back({static_cast<int>(i), {Kind::Missing, static_cast<int>(i), -1}});
    }
    for (size_t j = 0; j < b.size(); ++j)
        if (partnerB[j] < 0)
            said.push_back({static_cast<int>(a.size() + j), {Kind::Extra, -1, static_cast<int>(j)}});
    std::stable_sort(said.begin(), said.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<Said> out;
    for (const auto& [order, one] : said)
        out.push_back(one);
    return out;
}

void PrintTo(const SequenceCase& c, std::ostream* os)
{
    *os << c.name;
}

class FrameSequencesTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(FrameSequencesTest, FollowsTheRulesForALongestCommonRun)
{
    const SequenceCase& c = GetParam();
    const TmyProject a = Build(c.a);
    const TmyProject b = Build(c.b);
    const TProjectDiff diff = CompareProjects(a, b);
    std::vector<int> missing, extra;
    for (int p = 0; p < kPositionCount; ++p) {
        const auto inA = c.a.positions.find(p);
        const auto inB = c.b.positions.find(p);
        const std::string framesA = inA == c.a.positions.end() ? "" : inA->second;
        const std::string framesB = inB == c.b.positions.end() ? "" : inB->second;
        if (!framesA.empty() && framesB.empty())
            missing.push_back(p);
        if (framesA.empty() && !framesB.empty())
            extra.push_back(p);
        if (framesA.empty() || framesB.empty())
            continue;
        std::vector<Said> found;
        for (const TFrameDifference& d : diff.frames)
            if (d.position == p)
                found.push_back({d.kind, d.frameA, d.frameB});
        std::vector<std::vector<Said>> allowed;
        for (const Pairs& run : LongestRuns(framesA, framesB))
            allowed.push_back(ByTheRules(framesA, framesB, run));
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), found), allowed.end())
            << "position " << p << ": " << framesA << " against " << framesB;
    }
    EXPECT_EQ(diff.missingPositions, missing);
    EXPECT_EQ(diff.extraPositions, extra);
    // A changed frame counts the lamps that differ; a moved one has none.
    for (const TFrameDifference& d : diff.frames) {
        if (d.kind != Kind::Changed)
            continue;
        const auto screen = [&](const TmyProject& project, int frame) -> const TmyScreen& {
            return *project.positions[static_cast<size_t>(d.position)]
                        .frames[static_cast<size_t>(frame)]
                        .screen;
        };
        EXPECT_EQ(d.lamps, CountDifferentLamps(screen(a, d.frameA), screen(b, d.frameB)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameSequencesTest,
    ::testing::Values(
        SequenceCase{"identical", {{{0, "abcdefgh"}, {7, "aaab"}}}, {{{0, "abcdefgh"}, {7, "aaab"}}}},
        SequenceCase{"oneChanged", {{{0, "abcdefgh"}}}, {{{0, "abcxefgh"}}}},
        SequenceCase{"oneTimeChanged", {{{0, "abcdefgh"}}}, {{{0, "abcDefgh"}}}},
        SequenceCase{"oneInserted", {{{0, "abcdefgh"}}}, {{{0, "abcdxefgh"}}}},
        SequenceCase{"oneRemoved", {{{0, "abcdefgh"}}}, {{{0, "abcefgh"}}}},
        SequenceCase{"firstAndLastChanged", {{{0, "abcdefgh"}}}, {{{0, "xbcdefgy"}}}},
        SequenceCase{"movedToTheEnd", {{{0, "abcdefgh"}}}, {{{0, "bcdefgha"}}}},
        SequenceCase{"twoSwapped", {{{0, "abcdefgh"}}}, {{{0, "abcedfgh"}}}},
        SequenceCase{"blocksSwapped", {{{0, "abcdefgh"}}}, {{{0, "efghabcd"}}}},
        SequenceCase{"reversed", {{{0, "abcdef"}}}, {{{0, "fedcba"}}}},
        SequenceCase{"repeatsShifted", {{{0, "ababababab"}}}, {{{0, "bababababa"}}}},
        SequenceCase{"nothingInCommon", {{{0, "abcd"}}}, {{{0, "wxyzv"}}}},
        SequenceCase{"changedInsertedAndRemoved", {{{0, "abcdefghij"}}}, {{{0, "abXdeYfgij"}}}},
        SequenceCase{"sharedLampsOtherTimes", {{{0, "aAaAaA"}}}, {{{0, "AaAaAa"}}}},
        SequenceCase{"positionAdded", {{{0, "abc"}}}, {{{0, "abc"}, {4, "de"}}}},
        SequenceCase{"positionRemoved", {{{0, "abc"}, {29, "x"}}}, {{{0, "abc"}}}},
        SequenceCase{"severalPositions",
                     {{{0, "abcd"}, {3, "efg"}, {5, "hh"}}},
                     {{{0, "abd"}, {3, "gef"}, {6, "hh"}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks that the pairs name equal elements, both in increasing order.
void ExpectCommonRun(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b,
                     const std::vector<std::pair<int, int>>& run)
{
    for (size_t k = 0; k < run.size(); ++k) {
        ASSERT_EQ(a.at(static_cast<size_t>(run[k].first)), b.at(static_cast<size_t>(run[k].second)));
        if (k > 0) {
            ASSERT_GT(run[k].first, run[k - 1].first);
            ASSERT_GT(run[k].second, run[k - 1].second);
        }
    }
}

// Long sequences that differ in a few places still give the longest run.
TEST(CommonRun, LongSequencesWithFewDifferences)
{
    std::vector<uint32_t> a(20000);
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = static_cast<uint32_t>(i % 37);
    std::vector<uint32_t> b = a;
    b.erase(b.begin() + 500);
    b[9000] = 1000;
    b.insert(b.begin() + 15000, 1001);
    const std::vector<std::pair<int, int>> run = CommonRun(a, b);
    EXPECT_EQ(run.size(), a.size() - 2);
    ExpectCommonRun(a, b, run);
}

// Where the sequences have little in common the run found may be shorter
// than the longest, but it is a common run.
TEST(CommonRun, SequencesThatDifferThroughout)
{
    std::vector<uint32_t> a(6000), b(6000);
    for (size_t i = 0; i < a.size(); ++i) {
        a[i] = static_cast<uint32_t>(i);
        b[i] = static_cast<uint32_t>(a.size() - 1 - i) ^ (i % 3 == 0 ? 1u : 0u);
    }
    const std::vector<std::pair<int, int>> run = CommonRun(a, b);
    EXPECT_FALSE(run.empty());
    ExpectCommonRun(a, b, run);
}

}  // namespace
}  // namespace lumivane
