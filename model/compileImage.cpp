/*
 * Lays a project out as one memory image: mode, text lines, screen records, then animations, with
 * the address of each record put into a table as it is placed. Screens go before animations
 * because a frame names its screen by the number given while the screens are written. All output
 * passes through a cursor that keeps counting beyond the image's end, so the size is judged once,
 * after everything is written.
 */
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "model/memImage.h"

namespace lumivane {

namespace {

// Writes bytes into the image at a cursor and notices when the project needs
// more room than the image has, instead of writing past its end.
class ImageWriter {
public:
    explicit ImageWriter(TMemImage& image) : image_(image) {}

    void Emit(uint8_t byte)
    {
        if (cursor_ < kMemSize)
            image_[cursor_] = byte;
        ++cursor_;
    }
    void Emit(const uint8_t* bytes, size_t count)
    {
        // A block that does not fit is dropped whole, but the cursor still moves, so everything
        // after it is dropped too.
        if (cursor_ + static_cast<int64_t>(count) <= kMemSize)
            std::memcpy(&image_[cursor_], bytes, count);
        cursor_ += static_cast<int64_t>(count);
    }
    void Emit(const std::string& text) { Emit(reinterpret_cast<const uint8_t*>(text.data()), text.size()); }
    void Skip() { ++cursor_; }

    int64_t cursor() const { return cursor_; }
    // A cursor equal to kMemSize means an exactly full image, which is still valid.
    bool overflowed() const { return cursor_ > kMemSize; }

private:
    TMemImage& image_;
    int64_t cursor_ = kHeaderSize;
};

// Low byte first: 0x1234 is stored as 0x34, 0x12.
void PutWord(TMemImage& image, int offset, int64_t value)
{
    image[offset] = static_cast<uint8_t>(value & 0xFF);
    image[offset + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// Both marks are negative, so neither can be taken for a screen number.
constexpr int32_t kUnused = -1;
constexpr int32_t kUsed = -2;

}  // namespace

int CompileImage(const TmyProject& project, TMemImage& image)
{
    // A cleared buffer makes the reserved bytes 0, so one project always
    // gives one file.
    image.fill(0);

    // The project is const, but its screens are changed through their pointers and keep the index,
    // address and packed bytes set here.
    for (auto& screen : project.screens)
        screen->index = kUnused;
    int used = 0;
    for (const TmyAnim& anim : project.positions) {
        for (const TmyFrame& frame : anim.frames) {
            if (frame.screen->index != kUsed) {
                frame.screen->index = kUsed;
                ++used;
            }
        }
    }
    if (used > kMaxScreens)
        return -1;

    image[kWidthOffset] = static_cast<uint8_t>(project.dispWidth);
    image[kHeightOffset] = static_cast<uint8_t>(project.dispHeight);

    ImageWriter out(image);
    out.Emit(static_cast<uint8_t>(project.mode));
    for (const std::string& line : project.lines) {
        out.Emit(line);
        out.Emit(0);
    }

    int number = 0;
    for (auto& screen : project.screens) {
        // Screens that no frame shows are left out and the rest close up: if only the first and
        // third are used, they become 0 and 1.
        if (screen->index != kUsed)
            continue;
        screen->Pack();
        screen->address = static_cast<uint16_t>(out.cursor());
        screen->index = number;
        if (out.cursor() < kMemSize)
            PutWord(image, kScreenTableOffset + 2 * number, out.cursor());
        ++number;
        // The length counts itself, so address + length is the kind byte: 90 bitmap bytes give 91.
        out.Emit(static_cast<uint8_t>(screen->packed.size() + 1));
        out.Emit(screen->packed.data(), screen->packed.size());
        out.Emit(screen->isText ? 0 : 1);
        out.Emit(screen->text);
        out.Emit(0);
    }

    for (int p = 0; p < kPositionCount; ++p) {
        const TmyAnim& anim = project.positions[p];
        // The table word stays 0, which DecodeImage takes as no animation.
        if (anim.frames.empty())
            continue;
        if (out.cursor() < kMemSize)
            PutWord(image, kPositionTableOffset + 2 * p, out.cursor());
        for (const TmyFrame& frame : anim.frames) {
            out.Emit(kFrameMark);
            out.Emit(static_cast<uint8_t>(frame.screen->index));
            out.Emit(frame.time);
        }
        out.Emit(kAnimEndMark);
        out.Skip();   // reserved
        out.Emit(static_cast<uint8_t>(p));
        out.Emit(0);
    }

    if (out.overflowed())
        return -1;
    // The offset of the last byte written, so the image's length is one more.
    return static_cast<int>(out.cursor() - 1);
}

int CountUsedScreens(const TmyProject& project)
{
    // A screen shown by several frames counts once.
    std::unordered_set<const TmyScreen*> used;
    for (const TmyAnim& anim : project.positions)
        for (const TmyFrame& frame : anim.frames)
            used.insert(frame.screen);
    return static_cast<int>(used.size());
}

std::string MemoryUsedText(int lastOffset)
{
    char text[48];
    std::snprintf(text, sizeof text, "Memory Used: %0.0f %%", lastOffset * 100.0 / kMemSize);
    return text;
}

}  // namespace lumivane
