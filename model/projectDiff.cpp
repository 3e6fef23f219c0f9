/*
 * Finds what differs between two projects and words it as lines of text. CompareProjects settles
 * format, mode and text lines, then hands a position to CompareAnimations unless just one side has
 * frames there. Frames are compared as numbers from one FrameKeys and paired in passes: the common
 * run, moved frames, then frames in the same gap. Each pass takes only frames the earlier ones
 * left unpaired, so their order decides how a frame is reported. DescribeDifferences works from
 * the finished TProjectDiff alone, which holds its own copies of times and texts.
 */
#include "model/projectDiff.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "model/commonRun.h"
#include "model/placeNames.h"

namespace lumivane {

namespace {

using Kind = TFrameDifference::Kind;

// Every screen's lamps are read once and named by a number, the same for
// equal lamps in both projects, so frames compare as numbers.
class FrameKeys {
public:
    explicit FrameKeys(bool compareLamps) : compareLamps_(compareLamps) {}

    // A frame's number: its lamps and its time.
    std::vector<uint32_t> Of(const TmyAnim& anim)
    {
        // The lamps' number sits above the low 8 bits, which hold the time: lamps number 1 shown
        // for 43 ticks gives 1 * 256 + 43 = 299. Without lamps the key is the time alone, so
        // frames of equal time count as equal whatever they show.
        std::vector<uint32_t> keys;
        keys.reserve(anim.frames.size());
        for (const TmyFrame& frame : anim.frames)
            keys.push_back((compareLamps_ ? LampsNumber(*frame.screen) << 8 : 0u) | frame.time);
        return keys;
    }

private:
    // Two lookups: by address first, so a screen shared by many frames is read once, then by
    // content, so equal pictures in different screens or projects get one number.
    uint32_t LampsNumber(const TmyScreen& screen)
    {
        const auto known = ofScreen_.find(&screen);
        if (known != ofScreen_.end())
            return known->second;
        // One bit per lamp, rounded up to whole bytes: 72 x 10 lamps take 90 bytes, 33 x 6 take
        // 25. The size itself is not part of the key, so lamps of different formats must not be
        // mixed here.
        std::string lamps(static_cast<size_t>((screen.Width() * screen.Height() + 7) / 8), '\0');
        size_t bit = 0;
        for (int y = 0; y < screen.Height(); ++y)
            for (int x = 0; x < screen.Width(); ++x, ++bit)
                if (screen.GetPixel(x, y) != 0)
                    lamps[bit / 8] = static_cast<char>(lamps[bit / 8] | (1 << (bit % 8)));
        // New lamps get the count of those known so far, so numbers run 0, 1, 2; for known lamps
        // try_emplace keeps the old entry and its number comes back.
        const uint32_t number = ofLamps_.try_emplace(std::move(lamps), ofLamps_.size()).first->second;
        ofScreen_.emplace(&screen, number);
        return number;
    }

    bool compareLamps_;
    // Keyed by address, so the screens must neither change nor go away while this object is in
    // use.
    std::unordered_map<const TmyScreen*, uint32_t> ofScreen_;
    std::unordered_map<std::string, uint32_t> ofLamps_;
};

// Fills in the time and label of each side that has a frame. An index of -1 leaves that side at
// its defaults, and lamps stays 0 for the caller to set.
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

// Unmatched frames of one side in order, taken from the front.
class Queue {
public:
    void Add(int frame) { frames_.push_back(frame); }
    // Gives -1 once empty. Frames stay in the vector and only next_ moves on, so taking one costs
    // the same however many wait.
    int Take() { return next_ < frames_.size() ? frames_[next_++] : -1; }

private:
    std::vector<int> frames_;
    size_t next_ = 0;
};

void CompareAnimations(int position, const TmyAnim& a, const TmyAnim& b, FrameKeys& keys, bool compareLamps,
                       std::vector<TFrameDifference>& out)
{
    const std::vector<uint32_t> keysA = keys.Of(a);
    const std::vector<uint32_t> keysB = keys.Of(b);
    const std::vector<std::pair<int, int>> common = CommonRun(keysA, keysB);
    // The partner's index on the other side, -1 while a frame is unpaired. Both vectors are
    // updated together, or a frame could be paired twice.
    std::vector<int> partnerOfA(a.frames.size(), -1);
    std::vector<int> partnerOfB(b.frames.size(), -1);
    std::vector<TFrameDifference> found;
    for (const auto& [i, j] : common) {
        partnerOfA[static_cast<size_t>(i)] = j;
        partnerOfB[static_cast<size_t>(j)] = i;
        // The key covers lamps and time but not the text, so a frame of the common run can still
        // differ in its label.
        if (a.frames[static_cast<size_t>(i)].screen->text != b.frames[static_cast<size_t>(j)].screen->text)
            found.push_back(Difference(Kind::Changed, position, i, j, a, b));
    }
    // Frames that stand elsewhere on the other side.
    std::unordered_map<uint32_t, Queue> unmatchedB;
    // Queues by key pair duplicates in order: if two equal frames of B are left, the first such
    // frame of A takes the lower index. With A = x y z and B = z x y, the run is x y and z is
    // moved from 0-based index 2 to 0.
    for (int j = 0; j < b.Count(); ++j)
        if (partnerOfB[static_cast<size_t>(j)] < 0)
            unmatchedB[keysB[static_cast<size_t>(j)]].Add(j);
    for (int i = 0; i < a.Count(); ++i) {
        if (partnerOfA[static_cast<size_t>(i)] >= 0)
            continue;
        const auto same = unmatchedB.find(keysA[static_cast<size_t>(i)]);
        const int j = same == unmatchedB.end() ? -1 : same->second.Take();
        if (j < 0)
            continue;
        partnerOfA[static_cast<size_t>(i)] = j;
        partnerOfB[static_cast<size_t>(j)] = i;
        found.push_back(Difference(Kind::Moved, position, i, j, a, b));
    }
    // The rest, in the gaps between common frames and in order: changed
    // where both sides have one in the same gap.
    std::vector<Queue> gapsOfB(common.size() + 1);
    // Gap g lies before common pair g, and the last gap after all pairs, hence one more gap than
    // pairs. One step of gap per frame is enough, because the indices in the run rise and j passes
    // at most one of them at a time.
    for (int j = 0, gap = 0; j < b.Count(); ++j) {
        if (gap < static_cast<int>(common.size()) && common[static_cast<size_t>(gap)].second < j)
            ++gap;
        if (partnerOfB[static_cast<size_t>(j)] < 0)
            gapsOfB[static_cast<size_t>(gap)].Add(j);
    }
    for (int i = 0, gap = 0; i < a.Count(); ++i) {
        if (gap < static_cast<int>(common.size()) && common[static_cast<size_t>(gap)].first < i)
            ++gap;
        if (partnerOfA[static_cast<size_t>(i)] >= 0)
            continue;
        // Frames paired here never have equal keys, since the pass for moved frames has used those
        // up. So each pair differs in lamps or time, and in time when lamps are not compared.
        const int j = gapsOfB[static_cast<size_t>(gap)].Take();
        if (j < 0) {
            found.push_back(Difference(Kind::Missing, position, i, -1, a, b));
            continue;
        }
        partnerOfA[static_cast<size_t>(i)] = j;
        // Keeps the frame out of the loop for extra frames below.
        partnerOfB[static_cast<size_t>(j)] = i;
        TFrameDifference d = Difference(Kind::Changed, position, i, j, a, b);
        if (compareLamps)
            d.lamps = CountDifferentLamps(*a.frames[static_cast<size_t>(i)].screen,
                                          *b.frames[static_cast<size_t>(j)].screen);
        found.push_back(d);
    }
    for (int j = 0; j < b.Count(); ++j)
        if (partnerOfB[static_cast<size_t>(j)] < 0)
            found.push_back(Difference(Kind::Extra, position, -1, j, a, b));

    // The passes found these out of order. Sorting by (0, frameA) or (1, frameB) puts frames of A
    // first by index and the extra ones of B behind them.
    std::stable_sort(found.begin(), found.end(), [](const TFrameDifference& x, const TFrameDifference& y) {
        const auto key = [](const TFrameDifference& d) {
            return d.frameA >= 0 ? std::pair(0, d.frameA) : std::pair(1, d.frameB);
        };
        return key(x) < key(y);
    });
    out.insert(out.end(), found.begin(), found.end());
}

// Words one difference. Missing, extra and moved frames have a fixed sentence; a changed frame
// lists each part that differs, such as "position 00, frame 1: 5 lamps differ; time 43 in A, 61 in
// B (frame 2 in B)".
std::string FrameLine(const TFrameDifference& d, const std::string& nameA, const std::string& nameB,
                      const std::function<std::string(const std::string&)>& quote)
{
    const std::string where = FramePlace(d.position, d.frameA);
    switch (d.kind) {
        case Kind::Missing:
            return where + ": missing from " + nameB;
        case Kind::Extra:
            return FramePlace(d.position, d.frameB) + " of " + nameB + ": extra";
        case Kind::Moved:
            return where + ": moved to frame " + std::to_string(FrameNumber(d.frameB)) + " in " + nameB;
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
        parts.push_back("label " + quote(d.labelA) + " in " + nameA + ", " + quote(d.labelB) + " in " +
                        nameB);
    std::string line = where + ":";
    for (size_t k = 0; k < parts.size(); ++k)
        line += (k == 0 ? " " : "; ") + parts[k];
    // Inserted or deleted frames shift the indices, so B's frame number is added only where it is
    // not the same as A's.
    if (d.frameB != d.frameA)
        line += " (frame " + std::to_string(FrameNumber(d.frameB)) + " in " + nameB + ")";
    return line;
}

}  // namespace

int CountDifferentLamps(const TmyScreen& a, const TmyScreen& b)
{
    const int width = std::max(a.Width(), b.Width());
    const int height = std::max(a.Height(), b.Height());
    int count = 0;
    // Compares lit with dark rather than the values, so pixels of 1 and 2 count as equal.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((a.GetPixel(x, y) != 0) != (b.GetPixel(x, y) != 0))
                ++count;
    return count;
}

TProjectDiff CompareProjects(const TmyProject& a, const TmyProject& b,
                             const std::function<bool(int done, int total)>& progress)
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
    // One object for all positions, so that a screen used in several of them is read only once and
    // numbers agree between both projects.
    FrameKeys keys(!diff.formatDiffers);
    for (int p = 0; p < kPositionCount; ++p) {
        const TmyAnim& animA = a.positions[p];
        const TmyAnim& animB = b.positions[p];
        // A position with frames on one side only is reported as a whole, not frame by frame. When
        // both are empty, the comparison below adds nothing.
        if (animA.Count() > 0 && animB.Count() == 0)
            diff.missingPositions.push_back(p);
        else if (animA.Count() == 0 && animB.Count() > 0)
            diff.extraPositions.push_back(p);
        else
            CompareAnimations(p, animA, animB, keys, !diff.formatDiffers, diff.frames);
        // Asked after the position is done, so on a stop the results up to and including this
        // position are kept.
        if (progress && !progress(p + 1, kPositionCount))
            break;
    }
    return diff;
}

std::string ModeName(int mode)
{
    // Modes count from 1 and the table from 0. A number outside the table is shown as digits.
    if (mode >= 1 && mode <= kModeCount)
        return kModeNames[mode - 1];
    return mode == 0 ? "none" : std::to_string(mode);
}

std::string QuoteText(const std::string& text)
{
    return "\"" + text + "\"";
}

std::vector<std::string> DescribeDifferences(const TProjectDiff& diff, const std::string& nameA,
                                             const std::string& nameB,
                                             const std::function<std::string(const std::string&)>& quote)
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
        both(LinePlace(line.line), quote(line.textA), quote(line.textB));
    // Whole positions and single frames come from three lists and are merged here by position
    // number.
    std::vector<std::pair<int, std::string>> byPosition;
    for (const int p : diff.missingPositions)
        byPosition.emplace_back(p, PositionPlace(p) + ": missing from " + nameB);
    for (const int p : diff.extraPositions)
        byPosition.emplace_back(p, PositionPlace(p) + ": extra in " + nameB);
    for (const TFrameDifference& d : diff.frames)
        byPosition.emplace_back(d.position, FrameLine(d, nameA, nameB, quote));
    // Compares only the position: comparing whole pairs would sort the lines of a position by
    // their wording, while a stable sort keeps them in frame order.
    std::stable_sort(byPosition.begin(), byPosition.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [p, line] : byPosition)
        text.push_back(std::move(line));
    return text;
}

}  // namespace lumivane
