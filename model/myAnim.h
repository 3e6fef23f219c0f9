#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lumivane {

// A monochrome pixel page. Pixels are one byte each (0 off, anything else
// lit) and stored row after row, so packing can take eight neighbours at once.
class TmyScreen {
public:
    TmyScreen(int width, int height);

    // Inline: the hot loops of the editor and the formats read every pixel.
    uint8_t GetPixel(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return 0;
        return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    }
    void SetPixel(int x, int y, uint8_t value);
    // Row y's Width() pixels, for 0 <= y < Height().
    const uint8_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_); }
    int Width() const { return width_; }
    int Height() const { return height_; }

    void DeleteColumn(int x);
    void InsertColumns(int x, int count);
    void Clear();

    // packed <- pixels: rows top to bottom, ceil(width / 8) bytes a row,
    // bit 0 is the leftmost pixel of its group of eight. The editor compiles
    // after every frame it adds, so a screen whose pixels did not change
    // since its last packing is not packed again.
    void Pack();
    // pixels <- packed, through SetPixel; a byte missing from packed counts as 0.
    void Unpack();

    std::string text;              // one byte per character, no conversion
    int32_t index = 0;             // compiler scratch: -1 unused, -2 used, then the number
    std::vector<uint8_t> packed;
    uint16_t address = 0;          // compiler scratch: offset of the screen's record
    bool isText = false;

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;  // height_ rows of width_ bytes
    std::vector<uint8_t> bits_;    // the packing of pixels_ while bitsValid_
    bool bitsValid_ = false;
};

// True when both screens have one size and the same lamps lit.
bool SameLamps(const TmyScreen& a, const TmyScreen& b);

struct TmyFrame {
    TmyScreen* screen = nullptr;   // a screen of the pool; not owned
    uint8_t time = 0;              // ticks of 16.384 ms
    bool operator==(const TmyFrame&) const = default;
};

class TmyAnim {
public:
    void Add(TmyScreen* screen, uint8_t time);
    void Move(int from, int to);
    void Delete(int index);
    int Count() const { return static_cast<int>(frames.size()); }

    std::vector<TmyFrame> frames;
};

inline constexpr int kPositionCount = 30;
inline constexpr int kTextLineCount = 3;
inline constexpr int kModeCount = 5;
inline constexpr int kDefaultMode = 4;   // "4 - Normal 1"
// The display modes as the sign knows them; mode m is entry m - 1.
inline constexpr const char* kModeNames[kModeCount] = {
    "1 - Normal 2", "2 - Mirror 2", "3 - Mirror 1", "4 - Normal 1", "5 - Special mode 1"};
inline constexpr double kTickSeconds = 0.016384;

// The whole document: the screen pool, the 30 program positions, the display
// format, the display mode and the three text lines. Frames point into the
// pool, so a project moves but never copies.
class TmyProject {
public:
    TmyProject();
    TmyProject(const TmyProject&) = delete;
    TmyProject& operator=(const TmyProject&) = delete;
    TmyProject(TmyProject&&) noexcept = default;
    TmyProject& operator=(TmyProject&&) noexcept = default;

    // Frees every animation and every pool screen, then SetDisplayFormat with
    // the current format.
    void ClearProject();
    // New format, a new blank work screen, 30 new empty positions, saved set.
    // The pool is left alone: callers empty it first.
    void SetDisplayFormat(int width, int height);

    // Appends a screen of the project's format to the pool and returns it.
    TmyScreen* AddScreen();

    int dispWidth = 72;
    int dispHeight = 10;
    std::vector<std::unique_ptr<TmyScreen>> screens;   // the pool, in insertion order
    std::array<TmyAnim, kPositionCount> positions;
    std::unique_ptr<TmyScreen> workScreen;
    int mode = kDefaultMode;                            // 1..5, 0 when none is selected
    std::array<std::string, kTextLineCount> lines;
    bool saved = true;
};

}  // namespace lumivane
