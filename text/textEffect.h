#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/myAnim.h"
#include "text/myFont.h"

namespace lumivane {

// How a text becomes frames.
enum class TEffectKind {
    ScrollLeft,   // enters at the right edge, leaves at the left
    ScrollRight,  // enters at the left edge, leaves at the right
    ScrollUp,     // enters at the bottom, leaves at the top
    ScrollDown,   // enters at the top, leaves at the bottom
    ScrollHold,   // enters from the right and stays for the hold time
    Pages,        // screens of whole words, each drawn by RenderText
    Blink,        // the text and a dark screen, `blinks` times
    Typewriter,   // one more character a frame
};
inline constexpr int kEffectKindCount = 8;

enum class TVerticalPlace { Top, Middle, Bottom };

// The command-line names ("scroll-left") and the captions ("Scroll left")
// of the effects, in TEffectKind order.
extern const char* const kEffectNames[kEffectKindCount];
extern const char* const kEffectCaptions[kEffectKindCount];
std::optional<TEffectKind> EffectByName(std::string_view name);

inline constexpr int kMinEffectStep = 1;
inline constexpr int kMaxEffectStep = 16;
inline constexpr int kMaxEffectSpacing = 8;
inline constexpr int kMaxBlinks = 50;
// Longer texts could never fit the sign; the bound keeps the frames made
// while the user types within a few megabytes.
inline constexpr int kMaxEffectText = 1000;

struct TTextEffect {
    TEffectKind kind = TEffectKind::ScrollLeft;
    int step = 1;     // lamps a frame, 1..16 (the scrolls)
    int time = 4;     // ticks a frame, 1..255
    int hold = 61;    // ticks of a held frame (a page, the end of a scroll-in or typing), 0..255
    int spacing = 1;  // columns between glyphs, 0..8 (all but Pages, which RenderText spreads)
    int blinks = 3;   // 1..50
    TVerticalPlace place = TVerticalPlace::Top;

    // Whether the step changes what the effect makes.
    bool UsesStep() const { return kind <= TEffectKind::ScrollHold; }
    bool operator==(const TTextEffect&) const = default;
};

// What is wrong with an effect's values, or "" when they are all in range.
std::string CheckEffect(const TTextEffect& effect);

struct TEffectFrame {
    int screen = 0;  // index into TEffectFrames::screens
    uint8_t time = 0;
};

// The frames of an effect; frames that show the same lamps share a screen,
// named after the first frame that shows it ("Scroll 001").
struct TEffectFrames {
    std::vector<TmyScreen> screens;
    std::vector<TEffectFrame> frames;
};

// The frames of a text (bytes of the sign's character set) drawn in a font
// on a sign of width x height. The text is laid out as one line, each glyph
// followed by `spacing` columns (a glyph's trailing column falls in the
// space after it); a font lower than the sign sits at the top, middle or
// bottom, a higher one is cut at the bottom. Values out of range are clamped.
TEffectFrames MakeTextEffect(std::string_view text, const TmyFonts& fonts, int font,
                             const TTextEffect& effect, int width, int height);

// The pages of Pages: the text split at blanks into pieces that RenderText
// draws whole within `width` columns (gaps of at least one column); a word
// wider than the sign is cut into pieces that fit.
std::vector<std::string> SplitPages(std::string_view text, const TmyFonts& fonts, int font, int width);

// Appends the screens to the project's pool and inserts the frames into the
// position before frame `at` (at the end when `at` is out of range).
// Returns the index of the first new frame.
int AddEffectFrames(TmyProject& project, int position, int at, const TEffectFrames& effect);

}  // namespace lumivane
