#include "model/projectDiff.h"

#include <algorithm>
#include <cstdio>

namespace lumivane {

namespace {

using Kind = TFrameDifference::Kind;

bool SameLamps(const TmyScreen& a, const TmyScreen& b)
{
    return CountDifferentLamps(a, b) == 0;
}

// Frames that show the same: the same lamps for the same time.
bool SameFrame(const TmyFrame& a, const TmyFrame& b, bool compareLamps)
{
    if (a.time != b.time)
        return false;
    return !compareLamps || SameLamps(*a.screen, *b.screen);
}

// The pairs (i, j) of a longest common subsequence of equal frames.
std::vector<std::pair<int, int>> CommonRun(const std::vector<TmyFrame>& fa, const std::vector<TmyFrame>& fb,
                                           bool compareLamps)
{
    const size_t n = fa.size();
    const size_t m = fb.size();
    // length[i][j]: the longest run in fa[i..] and fb[j..].
    std::vector<std::vector<int>> length(n + 1, std::vector<int>(m + 1, 0));
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            length[i][j] = SameFrame(fa[i], fb[j], compareLamps)
                               ? length[i + 1][j + 1] + 1
                               : std::max(length[i + 1][j], length[i][j + 1]);
    std::vector<std::pair<int, int>> pairs;
    size_t i = 0;
    size_t j = 0;
    while (i < n && j < m) {
        if (SameFrame(fa[i], fb[j], compareLamps)) {
            pairs.emplace_back(static_cast<int>(i), static_cast<int>(j));
            ++i;
            ++j;
        } else if (length[i + 1][j] >= length[i][j + 1]) {
            ++i;
        } else {
            ++j;
        }
    }
    return pairs;
}

TFrameDifference Difference(Kind kind, int position, int frameA, int frameB, const TmyAnim& a,
                            const TmyAnim& b)
{
    TFrameDifference d;
    d.kind = kind;
    d.position = position;
    d.frameA = frameA;
    d.frameB = frameB;
    if (frameA >= 0) {
        d.timeA = a.frames[frameA].time;
        d.labelA = a.frames[frameA].screen->text;
    }
    if (frameB >= 0) {
        d.timeB = b.frames[frameB].time;
        d.labelB = b.frames[frameB].screen->text;
    }
    return d;
}

void CompareAnimations(int position, const TmyAnim& a, const TmyAnim& b, bool compareLamps,
                       std::vector<TFrameDifference>& out)
{
    const std::vector<std::pair<int, int>> common = CommonRun(a.frames, b.frames, compareLamps);
    std::vector<int> partnerOfA(a.frames.size(), -1);
    std::vector<int> partnerOfB(b.frames.size(), -1);
    // Which gap between common frames each frame lies in.
    std::vector<int> gapOfA(a.frames.size(), 0);
    std::vector<int> gapOfB(b.frames.size(), 0);
    std::vector<TFrameDifference> found;
    for (size_t k = 0; k < common.size(); ++k) {
        const auto [i, j] = common[k];
        partnerOfA[i] = j;
        partnerOfB[j] = i;
        for (size_t x = static_cast<size_t>(i) + 1; x < a.frames.size(); ++x)
            gapOfA[x] = static_cast<int>(k) + 1;
        for (size_t x = static_cast<size_t>(j) + 1; x < b.frames.size(); ++x)
            gapOfB[x] = static_cast<int>(k) + 1;
        if (a.frames[i].screen->text != b.frames[j].screen->text)
            found.push_back(Difference(Kind::Changed, position, i, j, a, b));
    }
    // Frames that stand elsewhere on the other side.
    for (int i = 0; i < a.Count(); ++i) {
        if (partnerOfA[i] >= 0)
            continue;
        for (int j = 0; j < b.Count(); ++j) {
            if (partnerOfB[j] < 0 && SameFrame(a.frames[i], b.frames[j], compareLamps)) {
                partnerOfA[i] = j;
                partnerOfB[j] = i;
                found.push_back(Difference(Kind::Moved, position, i, j, a, b));
                break;
            }
        }
    }
    // The rest, gap by gap and in order: changed where both sides have one.
    for (int i = 0; i < a.Count(); ++i) {
        if (partnerOfA[i] >= 0)
            continue;
        for (int j = 0; j < b.Count(); ++j) {
            if (partnerOfB[j] >= 0 || gapOfB[j] != gapOfA[i])
                continue;
            partnerOfA[i] = j;
            partnerOfB[j] = i;
            TFrameDifference d = Difference(Kind::Changed, position, i, j, a, b);
            if (compareLamps)
                d.lamps = CountDifferentLamps(*a.frames[i].screen, *b.frames[j].screen);
            found.push_back(d);
            break;
        }
        if (partnerOfA[i] < 0)
            found.push_back(Difference(Kind::Missing, position, i, -1, a, b));
    }
    for (int j = 0; j < b.Count(); ++j)
        if (partnerOfB[j] < 0)
            found.push_back(Difference(Kind::Extra, position, -1, j, a, b));

    std::stable_sort(found.begin(), found.end(), [](const TFrameDifference& x, const TFrameDifference& y) {
        const auto key = [](const TFrameDifference& d) {
            return d.frameA >= 0 ? std::pair(0, d.frameA) : std::pair(1, d.frameB);
        };
        return key(x) < key(y);
    });
    out.insert(out.end(), found.begin(), found.end());
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string PositionName(int position)
{
    char name[16];
    std::snprintf(name, sizeof name, "position %02d", position);
    return name;
}

std::string FrameLine(const TFrameDifference& d, const std::string& nameA, const std::string& nameB)
{
    const std::string where = PositionName(d.position) + ", frame " + std::to_string(d.frameA);
    switch (d.kind) {
        case Kind::Missing:
            return where + ": missing from " + nameB;
        case Kind::Extra:
            return PositionName(d.position) + ", frame " + std::to_string(d.frameB) + " of " + nameB +
                   ": extra";
        case Kind::Moved:
            return where + ": moved to frame " + std::to_string(d.frameB) + " in " + nameB;
        case Kind::Changed:
            break;
    }
    std::vector<std::string> parts;
    if (d.lamps > 0)
        parts.push_back(std::to_string(d.lamps) + (d.lamps == 1 ? " lamp differs" : " lamps differ"));
    if (d.timeA != d.timeB)
        parts.push_back("time " + std::to_string(d.timeA) + " in " + nameA + ", " + std::to_string(d.timeB) +
                        " in " + nameB);
    if (d.labelA != d.labelB)
        parts.push_back("label " + Quoted(d.labelA) + " in " + nameA + ", " + Quoted(d.labelB) + " in " +
                        nameB);
    std::string line = where + ":";
    for (size_t k = 0; k < parts.size(); ++k)
        line += (k == 0 ? " " : "; ") + parts[k];
    if (d.frameB != d.frameA)
        line += " (frame " + std::to_string(d.frameB) + " in " + nameB + ")";
    return line;
}

}  // namespace

int CountDifferentLamps(const TmyScreen& a, const TmyScreen& b)
{
    const int width = std::max(a.Width(), b.Width());
    const int height = std::max(a.Height(), b.Height());
    int count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((a.GetPixel(x, y) != 0) != (b.GetPixel(x, y) != 0))
                ++count;
    return count;
}

TProjectDiff CompareProjects(const TmyProject& a, const TmyProject& b)
{
    TProjectDiff diff;
    diff.widthA = a.dispWidth;
    diff.heightA = a.dispHeight;
    diff.widthB = b.dispWidth;
    diff.heightB = b.dispHeight;
    diff.formatDiffers = a.dispWidth != b.dispWidth || a.dispHeight != b.dispHeight;
    diff.modeA = a.mode;
    diff.modeB = b.mode;
    diff.modeDiffers = a.mode != b.mode;
    for (int line = 0; line < kTextLineCount; ++line)
        if (a.lines[line] != b.lines[line])
            diff.lines.push_back({line, a.lines[line], b.lines[line]});
    for (int p = 0; p < kPositionCount; ++p) {
        const TmyAnim& animA = a.positions[p];
        const TmyAnim& animB = b.positions[p];
        if (animA.Count() > 0 && animB.Count() == 0)
            diff.missingPositions.push_back(p);
        else if (animA.Count() == 0 && animB.Count() > 0)
            diff.extraPositions.push_back(p);
        else
            CompareAnimations(p, animA, animB, !diff.formatDiffers, diff.frames);
    }
    return diff;
}

std::string ModeName(int mode)
{
    if (mode >= 1 && mode <= kModeCount)
        return kModeNames[mode - 1];
    return mode == 0 ? "none" : std::to_string(mode);
}

std::vector<std::string> DescribeDifferences(const TProjectDiff& diff, const std::string& nameA,
                                             const std::string& nameB)
{
    std::vector<std::string> text;
    const auto both = [&](const std::string& what, const std::string& inA, const std::string& inB) {
        text.push_back(what + ": " + inA + " in " + nameA + ", " + inB + " in " + nameB);
    };
    if (diff.formatDiffers)
        both("format", std::to_string(diff.widthA) + " x " + std::to_string(diff.heightA),
             std::to_string(diff.widthB) + " x " + std::to_string(diff.heightB));
    if (diff.modeDiffers)
        both("mode", ModeName(diff.modeA), ModeName(diff.modeB));
    for (const TLineDifference& line : diff.lines)
        both("text line " + std::to_string(line.line), Quoted(line.textA), Quoted(line.textB));
    std::vector<std::pair<int, std::string>> byPosition;
    for (const int p : diff.missingPositions)
        byPosition.emplace_back(p, PositionName(p) + ": missing from " + nameB);
    for (const int p : diff.extraPositions)
        byPosition.emplace_back(p, PositionName(p) + ": extra in " + nameB);
    for (const TFrameDifference& d : diff.frames)
        byPosition.emplace_back(d.position, FrameLine(d, nameA, nameB));
    std::stable_sort(byPosition.begin(), byPosition.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [p, line] : byPosition)
        text.push_back(std::move(line));
    return text;
}

}  // namespace lumivane
