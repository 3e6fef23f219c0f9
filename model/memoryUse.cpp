/*
 * Sizes a project's image by adding up record lengths, so the sums here must match the record
 * layout the compiler writes. MeasureMemory walks the positions once to learn which screens are
 * shown and by whom, then charges each shown screen once, either to its one position or to the
 * shared total. The text functions only read the finished TMemoryUse. DoesNotFitText supplies the
 * reasons, which DoesNotFitMessage prefixes line by line and MemoryHintText appends.
 */
#include "model/memoryUse.h"

#include <algorithm>
#include <unordered_map>

namespace lumivane {

namespace {

constexpr int kSeveralPositions = -2;

}  // namespace

int ScreenRecordBytes(const TmyScreen& screen)
{
    // Each row is rounded up to whole bytes: 72 by 10 gives 10 * 9 = 90, so a record without text
    // takes 93 bytes.
    const int packedBytes = screen.Height() * ((screen.Width() + 7) / 8);
    return packedBytes + static_cast<int>(screen.text.size()) + 3;
}

TMemoryUse MeasureMemory(const TmyProject& project)
{
    TMemoryUse use;
    // Three empty lines still cost their final 0s: 1 + 3 = 4 bytes, which makes an empty project
    // 574 + 4 = 578.
    use.settingsBytes = 1;
    for (const std::string& line : project.lines)
        use.settingsBytes += static_cast<int>(line.size()) + 1;

    // For every screen shown: the one position whose frames show it, or
    // kSeveralPositions.
    std::unordered_map<const TmyScreen*, int> owner;
    for (int p = 0; p < kPositionCount; ++p) {
        const TmyAnim& anim = project.positions[static_cast<size_t>(p)];
        TPositionMemory& position = use.positions[static_cast<size_t>(p)];
        position.frames = anim.Count();
        // A position without frames has no animation record and costs nothing here; two frames
        // cost 3 * 2 + 4 = 10.
        if (anim.Count() > 0)
            position.tableBytes = kFrameEntryBytes * anim.Count() + kAnimRecordBytes;
        for (const TmyFrame& frame : anim.frames) {
            // Screens are told apart by pointer, so equal pictures in two screens count twice. A
            // repeat within one position changes nothing; a second position turns the owner into
            // -2, which equals no position and therefore stays.
            auto [it, inserted] = owner.try_emplace(frame.screen, p);
            if (!inserted && it->second != p)
                it->second = kSeveralPositions;
        }
    }
    use.screens = static_cast<int>(owner.size());

    int64_t bytes = use.headerBytes + use.settingsBytes;
    for (const auto& [screen, p] : owner) {
        const int record = ScreenRecordBytes(*screen);
        bytes += record;
        if (p == kSeveralPositions) {
            ++use.sharedScreens;
            use.sharedScreenBytes += record;
        } else {
            TPositionMemory& position = use.positions[static_cast<size_t>(p)];
            ++position.ownScreens;
            position.ownScreenBytes += record;
        }
    }
    for (const TPositionMemory& position : use.positions)
        bytes += position.tableBytes;
    use.bytes = bytes;
    return use;
}

std::string DoesNotFitText(const TMemoryUse& use)
{
    std::string text;
    if (use.TooManyBytes())
        text += "the project needs " + std::to_string(use.bytes) + " bytes, " +
                std::to_string(use.bytes - kMemSize) + " more than the sign's " + std::to_string(kMemSize);
    if (use.TooManyScreens()) {
        if (!text.empty())
            text += '\n';
        text += "the frames show " + std::to_string(use.screens) + " screens, more than the " +
                std::to_string(kMaxScreens) + " the sign holds";
    }
    return text;
}

std::string DoesNotFitMessage(const TMemoryUse& use, const std::string& fileName)
{
    const std::string prefix = fileName.empty() ? std::string() : fileName + ':';
    std::string message = prefix + "chybne data";
    const std::string reason = DoesNotFitText(use);
    // The last line has no '\n', so find gives npos and min cuts it to the text's end; start then
    // passes the size and the loop stops. An empty reason adds no lines.
    for (size_t start = 0; start < reason.size();) {
        const size_t end = std::min(reason.find('\n', start), reason.size());
        message += '\n' + prefix + reason.substr(start, end - start);
        start = end + 1;
    }
    return message;
}

std::string MemoryHintText(const TMemoryUse& use)
{
    // MemoryUsedText takes the offset of the last byte, one less than the byte count.
    std::string text = MemoryUsedText(static_cast<int>(use.bytes - 1)) + '\n' + std::to_string(use.bytes) +
                       " of " + std::to_string(kMemSize) + " bytes used";
    if (!use.Fits())
        text += '\n' + DoesNotFitText(use);
    return text;
}

}  // namespace lumivane
