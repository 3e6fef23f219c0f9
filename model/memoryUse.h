#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/memImage.h"
#include "model/myAnim.h"

namespace lumivane {

// What one position costs in the image: its frame table (the animation
// record) and the records of the screens that only its frames show.
struct TPositionMemory {
    int frames = 0;
    int tableBytes = 0;
    int ownScreens = 0;
    int ownScreenBytes = 0;
};

// Where the bytes of a project's image go, worked out from the layout
// without compiling, so it can say how big a project is that does not fit.
// The parts add up to `bytes`, the image's size (lastOffset + 1).
struct TMemoryUse {
    int headerBytes = kHeaderSize;  // position table, format, screen table
    int settingsBytes = 0;          // the mode byte and the three text lines
    std::array<TPositionMemory, kPositionCount> positions{};
    int sharedScreens = 0;  // screens shown by frames of several positions
    int sharedScreenBytes = 0;
    int screens = 0;  // distinct screens the frames show
    int64_t bytes = 0;

    bool TooManyScreens() const { return screens > kMaxScreens; }
    bool TooManyBytes() const { return bytes > kMemSize; }
    bool Fits() const { return !TooManyScreens() && !TooManyBytes(); }
};

TMemoryUse MeasureMemory(const TmyProject& project);

// The bytes of a screen's record: length byte, packed bitmap, kind, text, 0.
int ScreenRecordBytes(const TmyScreen& screen);

// Why the project does not fit, one line per limit hit ("" when it fits):
// "the project needs 34500 bytes, 1732 more than the sign's 32768" and
// "the frames show 257 screens, more than the 256 the sign holds".
std::string DoesNotFitText(const TMemoryUse& use);

// What every program says when a project does not fit: "chybne data" and
// the lines of DoesNotFitText below it. With a file name, every line starts
// with the name and ":", as file errors do ("show.json:chybne data").
std::string DoesNotFitMessage(const TMemoryUse& use, const std::string& fileName = {});

// The memory gauge's hint: "Memory Used: 2 %", then "578 of 32768 bytes
// used", then for a project that does not fit the lines of DoesNotFitText.
std::string MemoryHintText(const TMemoryUse& use);

}  // namespace lumivane
