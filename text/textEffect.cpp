/*
 * Turns a text into animation frames and inserts them into a project. MakeTextEffect lays the text
 * out once as a strip of column bit masks, and the chosen effect places that strip at a series of
 * offsets; Pages instead has RenderText draw each piece that SplitPages returns. Both ways feed a
 * FrameMaker, which shares one screen among equal pictures and gives up its result through Take.
 * AddEffectFrames then copies the screens into the project and turns screen indexes into pointers.
 * CheckEffect only reports bad values; MakeTextEffect does not call it and does its own clamping.
 */
#include "text/textEffect.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <unordered_map>

#include "text/renderText.h"

namespace lumivane {

const char* const kEffectNames[kEffectKindCount] = {"scroll-left", "scroll-right", "scroll-up", "scroll-down",
                                                    "scroll-hold", "pages",        "blink",     "typewriter"};
const char* const kEffectCaptions[kEffectKindCount] = {"Scroll left", "Scroll right",       "Scroll up",
                                                       "Scroll down", "Scroll in and hold", "Pages",
                                                       "Blink",       "Typewriter"};

std::optional<TEffectKind> EffectByName(std::string_view name)
{
    // The index found is cast straight to the enum, so the table must keep the order of
    // TEffectKind: "pages" at index 5 is Pages.
    for (int i = 0; i < kEffectKindCount; ++i)
        if (name == kEffectNames[i])
            return static_cast<TEffectKind>(i);
    return std::nullopt;
}

// Stops at the first value out of range, whatever the kind of effect: a step of 20 gives "step 20:
// expected 1 to 16".
std::string CheckEffect(const TTextEffect& effect)
{
    auto outside = [](const char* what, int value, int low, int high) {
        return std::string(what) + " " + std::to_string(value) + ": expected " + std::to_string(low) +
               " to " + std::to_string(high);
    };
    if (effect.step < kMinEffectStep || effect.step > kMaxEffectStep)
        return outside("step", effect.step, kMinEffectStep, kMaxEffectStep);
    // The upper bound is what the uint8_t time of a frame can hold.
    if (effect.time < 1 || effect.time > 255)
        return outside("time", effect.time, 1, 255);
    if (effect.hold < 0 || effect.hold > 255)
        return outside("hold", effect.hold, 0, 255);
    if (effect.spacing < 0 || effect.spacing > kMaxEffectSpacing)
        return outside("spacing", effect.spacing, 0, kMaxEffectSpacing);
    if (effect.blinks < 1 || effect.blinks > kMaxBlinks)
        return outside("blinks", effect.blinks, 1, kMaxBlinks);
    return {};
}

namespace {

// A picture as columns, bit r of a column being row r: a line of glyphs is
// at most 19 rows high, a sign at most 16.
using Columns = std::vector<uint32_t>;

// The text as one line at natural spacing: every glyph's columns and its
// trailing column written, lit and dark alike, as RenderText writes them.
struct Strip {
    Columns columns;
    std::vector<int> ends;  // the column just past each glyph
    int Width() const { return static_cast<int>(columns.size()); }
};

// The spacing after the last glyph is not part of the strip. Glyphs 5 and 3 wide with spacing 1
// give a total of 10 and a strip of 9 columns: the first fills 0 to 5 with its trailing column,
// the second 6 to 8, and ends is {5, 9}.
Strip MakeStrip(std::string_view text, const TmyFonts& fonts, int font, int spacing)
{
    Strip strip;
    int total = 0;
    for (const char ch : text)
        total += fonts.GlyphWidth(font, static_cast<uint8_t>(ch)) + spacing;
    strip.columns.assign(static_cast<size_t>(std::max(total - spacing, 0)), 0);
    const int height = fonts.FontHeight(font);
    int x = 0;
    for (const char ch : text) {
        const auto code = static_cast<uint8_t>(ch);
        const int w = fonts.GlyphWidth(font, code);
        // c == w is the trailing column. The width test drops it for the last glyph, and with
        // spacing 0 the next glyph overwrites it, since columns are assigned and not merged.
        for (int c = 0; c <= w && x + c < strip.Width(); ++c) {
            uint32_t column = 0;
            for (int r = 0; r < height; ++r)
                column |= fonts.GlyphPixel(font, code, c, r) ? (1u << r) : 0u;
            strip.columns[static_cast<size_t>(x + c)] = column;
        }
        strip.ends.push_back(x + w);
        x += w + spacing;
    }
    return strip;
}

// Collects the frames, one screen for every distinct picture.
class FrameMaker {
public:
    // A height of 16 gives the mask 0xFFFF. From 32 rows on all bits are kept, because shifting a
    // 32-bit value by 32 is undefined.
    FrameMaker(int width, int height, const char* name)
        : width_(width),
          height_(height),
          mask_(height >= 32 ? ~0u : (1u << height) - 1),
          name_(name),
          frame_(static_cast<size_t>(width))
    {
    }

    // The strip's columns [0, end) with its column 0 at x and its row 0 at
    // y; everything else dark.
    void Add(const Columns& strip, int end, int x, int y, int time)
    {
        for (int c = 0; c < width_; ++c) {
            // s is the strip column seen at sign column c: with x = -3 the sign's left edge shows
            // strip column 3.
            const int s = c - x;
            uint32_t column = s >= 0 && s < end ? strip[static_cast<size_t>(s)] : 0;
            // Bit r is row r, so a left shift moves the picture down and a right shift drops rows
            // off the top. Shifts of 32 or more are undefined and are replaced by an empty column.
            column = y >= 0 ? (y < 32 ? column << y : 0) : (-y < 32 ? column >> -y : 0);
            // Rows below the sign are cleared here, so pictures that differ only there count as
            // equal in AddFrame.
            frame_[static_cast<size_t>(c)] = column & mask_;
        }
        AddFrame(time);
    }

    // Moves the result out while seen_ still holds its indexes, so this must be the last call on a
    // maker.
    TEffectFrames Take() { return std::move(out_); }

private:
    void AddFrame(int time)
    {
        // The raw bytes of the columns are the key. The explicit length keeps zero bytes in it,
        // and all keys of one maker have the same length.
        std::string key(reinterpret_cast<const char*>(frame_.data()), frame_.size() * sizeof(uint32_t));
        // The number of screens before the insertion is the index a new screen will get; a picture
        // seen before keeps its first index.
        auto [it, inserted] = seen_.try_emplace(std::move(key), static_cast<int>(out_.screens.size()));
        if (inserted) {
            TmyScreen& screen = out_.screens.emplace_back(width_, height_);
            // Each round sets the lowest lit row and clears its bit, so a column of binary 101
            // sets rows 0 and 2. Dark lamps are not written, which relies on a new screen starting
            // dark.
            for (int c = 0; c < width_; ++c)
                for (uint32_t bits = frame_[static_cast<size_t>(c)]; bits != 0; bits &= bits - 1)
                    screen.SetPixel(c, std::countr_zero(bits), 1);
            char number[16];
            // The number counts frames, not screens, so names skip the numbers of frames that
            // reuse a picture.
            std::snprintf(number, sizeof number, " %03d", static_cast<int>(out_.frames.size()) + 1);
            screen.text = name_ + number;
            screen.isText = false;
        }
        // MakeTextEffect passes time and hold on unclamped; a value of 300 becomes 255 here
        // instead of wrapping in the cast.
        out_.frames.push_back({it->second, static_cast<uint8_t>(std::clamp(time, 0, 255))});
    }

    int width_;
    int height_;
    uint32_t mask_;
    std::string name_;
    // The picture being built; Add overwrites every column, so nothing carries over from the frame
    // before.
    Columns frame_;
    TEffectFrames out_;
    std::unordered_map<std::string, int> seen_;
};

const char* FrameName(TEffectKind kind)
{
    switch (kind) {
        case TEffectKind::Pages:
            return "Page";
        case TEffectKind::Blink:
            return "Blink";
        case TEffectKind::Typewriter:
            return "Type";
        default:
            return "Scroll";
    }
}

// A line drawn alone, centred on the sign, or from the left edge when wider.
int CentredX(int stripWidth, int width)
{
    // An odd column left over goes to the right: a strip of 51 on 80 columns starts at 14 and
    // leaves 15 after it.
    return std::max((width - stripWidth) / 2, 0);
}

// A width the RenderText rule draws whole: glyphs with gaps of one column.
int NarrowestWidth(std::string_view text, const TmyFonts& fonts, int font)
{
    int sum = 0;
    for (const char ch : text)
        sum += fonts.GlyphWidth(font, static_cast<uint8_t>(ch));
    // Widths 5, 3 and 4 need 14 columns, two of them gaps. The empty text is taken apart, as the
    // formula would give -1.
    return text.empty() ? 0 : sum + static_cast<int>(text.size()) - 1;
}

}  // namespace

// Fills each page greedily with as many words as fit. Runs of blanks shrink to one, blanks at the
// ends vanish, and a text of blanks alone gives no pages.
std::vector<std::string> SplitPages(std::string_view text, const TmyFonts& fonts, int font, int width)
{
    auto fits = [&](std::string_view page) { return NarrowestWidth(page, fonts, font) <= width; };
    std::vector<std::string> pages;
    std::string page;
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        // For the last word find returns npos, which min turns into the end of the text.
        const size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, end - at);
        at = end;
        if (!page.empty() && fits(page + ' ' + std::string(word))) {
            page += ' ';
            page += word;
            continue;
        }
        if (!page.empty())
            pages.push_back(std::move(page));
        // A moved-from string has unspecified content, so it is cleared before use.
        page.clear();
        // A word wider than the sign goes on in the next page, cut where it
        // no longer fits; every piece holds at least one character.
        for (const char ch : word) {
            // The last piece of a cut word stays in page, so the following words can still join
            // it.
            if (!page.empty() && !fits(page + ch))
                pages.push_back(std::move(page)), page.clear();
            page += ch;
        }
    }
    if (!page.empty())
        pages.push_back(std::move(page));
    return pages;
}

TEffectFrames MakeTextEffect(std::string_view text, const TmyFonts& fonts, int font, const TTextEffect& asked,
                             int width, int height)
{
    if (text.empty() || width <= 0 || height <= 0)
        return {};
    TTextEffect effect = asked;
    // A step of at least 1 is what lets the scroll loops below come to an end.
    effect.step = std::clamp(effect.step, kMinEffectStep, kMaxEffectStep);
    effect.spacing = std::clamp(effect.spacing, 0, kMaxEffectSpacing);
    effect.blinks = std::clamp(effect.blinks, 1, kMaxBlinks);
    const int step = effect.step;
    const int rows = fonts.FontHeight(font);
    // A font of 7 rows on a sign of 16 gets y = 4 in the middle and 9 at the bottom. At the top,
    // or when the font fills the sign, y stays 0.
    int y = 0;
    if (rows < height && effect.place == TVerticalPlace::Middle)
        y = (height - rows) / 2;
    else if (rows < height && effect.place == TVerticalPlace::Bottom)
        y = height - rows;

    FrameMaker maker(width, height, FrameName(effect.kind));
    if (effect.kind == TEffectKind::Pages) {
        // The page is as high as the font, not the sign, so that Add can place it at y like a
        // strip.
        TmyScreen page(width, std::max<int>(rows, 1));
        Columns columns(static_cast<size_t>(width));
        for (const std::string& words : SplitPages(text, fonts, font, width)) {
            RenderText(page, words, fonts, font);
            for (int c = 0; c < width; ++c) {
                uint32_t column = 0;
                for (int r = 0; r < rows; ++r)
                    column |= page.GetPixel(c, r) ? (1u << r) : 0u;
                columns[static_cast<size_t>(c)] = column;
            }
            maker.Add(columns, width, 0, y, effect.hold);
        }
        return maker.Take();
    }

    const Strip strip = MakeStrip(text, fonts, font, effect.spacing);
    const int total = strip.Width();
    const int centred = CentredX(total, width);
    switch (effect.kind) {
        // The test follows Add, so the last frame has the text wholly off the sign. With width 10,
        // total 4 and step 3, x runs 7, 4, 1, -2, -5.
        case TEffectKind::ScrollLeft:
            for (int x = width - step;; x -= step) {
                maker.Add(strip.columns, total, x, y, effect.time);
                if (x <= -total)
                    break;
            }
            break;
        case TEffectKind::ScrollRight:
            for (int x = -total + step;; x += step) {
                maker.Add(strip.columns, total, x, y, effect.time);
                if (x >= width)
                    break;
            }
            break;
        // Moves through the whole height, so y and with it the chosen place have no effect here.
        // With height 16, 7 rows and step 4, top runs 12, 8, 4, 0, -4, -8.
        case TEffectKind::ScrollUp:
            for (int top = height - step;; top -= step) {
                maker.Add(strip.columns, total, centred, top, effect.time);
                if (top <= -rows)
                    break;
            }
            break;
        case TEffectKind::ScrollDown:
            for (int top = -rows + step;; top += step) {
                maker.Add(strip.columns, total, centred, top, effect.time);
                if (top >= height)
                    break;
            }
            break;
        case TEffectKind::ScrollHold: {
            // It stops centred, or with its end at the right edge when wider.
            const int rest = total <= width ? centred : width - total;
            // Stops short of rest, so the held frame is added once and exactly there even when the
            // step does not divide the way. With width 10, total 4 and step 4, x is 6 and then
            // rest, 3.
            for (int x = width - step; x > rest; x -= step)
                maker.Add(strip.columns, total, x, y, effect.time);
            maker.Add(strip.columns, total, rest, y, effect.hold);
            break;
        }
        case TEffectKind::Blink: {
            // With end 0 Add reads no column of this empty strip. The dark frames all share one
            // screen.
            const Columns dark;
            for (int i = 0; i < effect.blinks; ++i) {
                maker.Add(strip.columns, total, centred, y, effect.time);
                maker.Add(dark, 0, 0, y, effect.time);
            }
            break;
        }
        case TEffectKind::Typewriter:
            for (size_t i = 0; i < strip.ends.size(); ++i) {
                // On a sign of 10 columns, a longer line typed up to column 14 is drawn at x = -4,
                // which puts its last column at the right edge. A line that fits stands at its
                // final place from the first frame.
                const int end = std::min(strip.ends[i], total);
                // The end typed last stays in view.
                const int x = total <= width ? centred : std::min(0, width - end);
                maker.Add(strip.columns, end, x, y, i + 1 == strip.ends.size() ? effect.hold : effect.time);
            }
            break;
        // Pages has returned above; the case only completes the switch.
        case TEffectKind::Pages:
            break;
    }
    return maker.Take();
}

int AddEffectFrames(TmyProject& project, int position, int at, const TEffectFrames& effect)
{
    // This reference is held across the AddScreen calls, which must therefore leave the positions
    // where they are.
    TmyAnim& anim = project.positions.at(static_cast<size_t>(position));
    if (at < 0 || at > anim.Count())
        at = anim.Count();
    // Entry i is the project's copy of effect.screens[i], which lets a frame's index be turned
    // into a pointer.
    std::vector<TmyScreen*> screens;
    screens.reserve(effect.screens.size());
    for (const TmyScreen& screen : effect.screens) {
        TmyScreen* added = project.AddScreen();
        *added = screen;
        screens.push_back(added);
    }
    std::vector<TmyFrame> frames;
    frames.reserve(effect.frames.size());
    for (const TEffectFrame& frame : effect.frames)
        frames.push_back({screens[static_cast<size_t>(frame.screen)], frame.time});
    anim.frames.insert(anim.frames.begin() + at, frames.begin(), frames.end());
    // An effect without frames inserts nothing but still returns this index.
    return at;
}

}  // namespace lumivane
