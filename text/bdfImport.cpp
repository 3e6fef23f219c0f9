/*
 * Parses the text of a BDF bitmap font and packs its glyphs into the 8-column cells of a TmyChars.
 * BdfReader walks the text once: Read handles the font's own lines and hands each STARTCHAR to
 * ReadGlyph, which passes on to ReadBitmap and EndGlyph. What it keeps are lists of lit pixels
 * measured from a common baseline, not bitmaps. ImportBdf then finds the rows that the kept glyphs
 * span, trims each glyph sideways and sets the bits. An error at either stage leaves the result
 * without a font.
 */
#include "text/bdfImport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <optional>
#include <vector>

namespace lumivane {

namespace {

// Far beyond any bitmap font that could become an 8-column glyph, and small
// enough that no coordinate arithmetic overflows.
constexpr int kMaxBdfExtent = 255;
constexpr int kMaxBdfOffset = 1024;

struct Point {
    int x;
    int y;  // rows downwards
};

// A code of -1 is a glyph with no ENCODING yet, which Wanted turns down; an advance of -1 is one
// with no DWIDTH, which the space rule in ImportBdf passes over.
struct Glyph {
    int code = -1;
    int advance = -1;
    std::vector<Point> ink;
};

// x and y place the lower left corner relative to the origin, with y counting upwards, the
// opposite of Point.
struct Box {
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
};

// A forward cursor over text it does not own, so the text must outlive it. Blank lines count too,
// which keeps Number usable in error messages.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}

    // The next line without its end; false at the end of the text.
    bool Next(std::string_view& line)
    {
        if (pos_ >= text_.size())
            return false;
        // The last line may lack its newline: find then gives npos, and min turns that into the
        // end of the text.
        const std::size_t end = std::min(text_.find('\n', pos_), text_.size());
        line = text_.substr(pos_, end - pos_);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        pos_ = end + 1;
        ++number_;
        return true;
    }
    int Number() const { return number_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int number_ = 0;
};

// Splits at runs of spaces and tabs into views of the line, valid as long as the text is. A blank
// line gives no words, so callers must test for that before they look at words[0].
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Accepts a word only if it is a number to its last character: "12" gives 12, while "12x", an
// empty word and a value too large for int give nothing. The plus sign is removed first because
// from_chars does not take one.
std::optional<int> Number(std::string_view word)
{
    if (!word.empty() && word.front() == '+')
        word.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The methods share one cursor, so each takes up at the line after the one where the last stopped.
// Read is to be called once, before the accessors.
class BdfReader {
public:
    explicit BdfReader(std::string_view text) : lines_(text) {}

    bool Read()
    {
        std::string_view line;
        bool started = false;
        while (lines_.Next(line)) {
            const std::vector<std::string_view> words = Words(line);
            if (words.empty())
                continue;
            const std::string_view key = words[0];
            if (!started) {
                if (key != "STARTFONT")
                    return Fail("not a BDF font: it does not begin with STARTFONT");
                started = true;
            } else if (key == "FONTBOUNDINGBOX") {
                if (!ReadBox(words, fontBox_))
                    return false;
                // From here on the box stands in for the BBX of glyphs that have none; ReadGlyph
                // copies it when a glyph starts, so it must come before them.
                haveFontBox_ = true;
            } else if (key == "STARTCHAR") {
                if (!ReadGlyph())
                    return false;
            } else if (key == "ENDFONT") {
                ended_ = true;
                break;
            }
        }
        if (!started)
            return Fail("not a BDF font: it is empty");
        if (!ended_)
            return Fail("the font has no ENDFONT line");
        return true;
    }

    const std::string& Error() const { return error_; }
    const std::vector<Glyph>& Glyphs() const { return glyphs_; }
    int FontBoxWidth() const { return haveFontBox_ ? fontBox_.width : 0; }

private:
    bool Fail(std::string message)
    {
        error_ = "line " + std::to_string(lines_.Number()) + ": " + std::move(message);
        return false;
    }

    bool ReadBox(const std::vector<std::string_view>& words, Box& box)
    {
        if (words.size() != 5)
            return Fail(std::string(words[0]) + " needs four numbers");
        int v[4];
        for (int i = 0; i < 4; ++i) {
            const auto n = Number(words[static_cast<std::size_t>(i) + 1]);
            if (!n)
                return Fail(std::string(words[0]) + " needs four numbers");
            v[i] = *n;
        }
        if (v[0] < 0 || v[0] > kMaxBdfExtent || v[1] < 0 || v[1] > kMaxBdfExtent)
            return Fail(std::string(words[0]) + " of " + std::to_string(v[0]) + " x " + std::to_string(v[1]) +
                        ": at most " + std::to_string(kMaxBdfExtent) + " x " + std::to_string(kMaxBdfExtent));
        if (v[2] < -kMaxBdfOffset || v[2] > kMaxBdfOffset || v[3] < -kMaxBdfOffset || v[3] > kMaxBdfOffset)
            return Fail(std::string(words[0]) + " offset out of range");
        box = Box{v[0], v[1], v[2], v[3]};
        return true;
    }

    // Reads up to BITMAP and hands over there, so ENCODING and BBX count only when they come
    // before it. Lines with other keys are passed over.
    bool ReadGlyph()
    {
        Glyph glyph;
        Box box = fontBox_;
        bool haveBox = haveFontBox_;
        std::string_view line;
        while (lines_.Next(line)) {
            const std::vector<std::string_view> words = Words(line);
            if (words.empty())
                continue;
            const std::string_view key = words[0];
            if (key == "ENCODING") {
                const auto code = words.size() >= 2 ? Number(words[1]) : std::nullopt;
                if (!code)
                    return Fail("ENCODING needs a number");
                glyph.code = *code;
            } else if (key == "DWIDTH") {
                const auto advance = words.size() >= 2 ? Number(words[1]) : std::nullopt;
                if (!advance)
                    return Fail("DWIDTH needs a number");
                glyph.advance = std::clamp(*advance, -kMaxBdfOffset, kMaxBdfOffset);
            } else if (key == "BBX") {
                if (!ReadBox(words, box))
                    return false;
                haveBox = true;
            } else if (key == "BITMAP") {
                if (!haveBox)
                    return Fail("BITMAP without BBX or FONTBOUNDINGBOX");
                if (!ReadBitmap(box, glyph))
                    return false;
                return EndGlyph(std::move(glyph));
            } else if (key == "ENDCHAR") {
                return EndGlyph(std::move(glyph));
            } else if (key == "STARTCHAR" || key == "ENDFONT") {
                return Fail("glyph without ENDCHAR");
            }
        }
        return Fail("the file ends inside a glyph");
    }

    bool ReadBitmap(const Box& box, Glyph& glyph)
    {
        const bool wanted = Wanted(glyph.code);
        // Rows are padded to whole bytes, two digits each: a width of 5 needs 2 digits, a width of
        // 9 needs 4.
        const std::size_t digits = static_cast<std::size_t>((box.width + 7) / 8) * 2;
        // Rows count downwards from the baseline's row; only differences matter.
        const int top = -(box.y + box.height);
        std::string_view line;
        for (int row = 0; row < box.height; ++row) {
            if (!lines_.Next(line))
                return Fail("the file ends inside a bitmap");
            while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
                line.remove_suffix(1);
            // ENDCHAR begins with a hex digit, E, so without its own test a missing row could be
            // reported as a bad digit.
            if (line.size() < digits || line == "ENDCHAR")
                return Fail("bitmap row " + std::to_string(row) + " needs " + std::to_string(digits) +
                            " hex digits");
            for (int col = 0; col < box.width; ++col) {
                // Four columns to a digit, the highest bit leftmost: column 5 is digit 1, bit 2,
                // so it is lit in "04".
                const int digit = HexDigit(line[static_cast<std::size_t>(col / 4)]);
                if (digit < 0)
                    return Fail("bitmap row " + std::to_string(row) + " is not hexadecimal");
                if (wanted && ((digit >> (3 - col % 4)) & 1))
                    glyph.ink.push_back(Point{box.x + col, top + row});
            }
            for (std::size_t i = static_cast<std::size_t>(box.width + 3) / 4; i < line.size(); ++i)
                if (HexDigit(line[i]) < 0)
                    return Fail("bitmap row " + std::to_string(row) + " is not hexadecimal");
        }
        return true;
    }

    // Blank lines may stand between the bitmap and ENDCHAR. The code is marked as seen here, after
    // the glyph's rows have been read, so a later glyph of the same code is dropped.
    bool EndGlyph(Glyph glyph)
    {
        std::string_view line;
        while (lines_.Next(line)) {
            const std::vector<std::string_view> words = Words(line);
            if (words.empty())
                continue;
            if (words[0] == "ENDCHAR")
                break;
            return Fail("expected ENDCHAR");
        }
        if (Wanted(glyph.code)) {
            seen_[static_cast<std::size_t>(glyph.code)] = true;
            glyphs_.push_back(std::move(glyph));
        }
        return true;
    }

    // A glyph to keep: a code of our fonts, the first glyph of that code.
    bool Wanted(int code) const
    {
        // The range test must come first: code may be -1 or far above 255, and seen_ is indexed
        // with it.
        return code >= kFirstGlyphCode && code <= kLastGlyphCode && !seen_[static_cast<std::size_t>(code)];
    }

    Lines lines_;
    std::string error_;
    Box fontBox_;
    bool haveFontBox_ = false;
    std::array<bool, 256> seen_{};
    bool ended_ = false;
    std::vector<Glyph> glyphs_;
};

}  // namespace

BdfImportResult ImportBdf(std::string_view bdf, const BdfImportOptions& options)
{
    BdfImportResult result;
    BdfReader reader(bdf);
    if (!reader.Read()) {
        result.error = reader.Error();
        return result;
    }
    // Points into the reader's vector, so the reader must stay alive and unchanged until the font
    // is built. The codes are in range because EndGlyph keeps no others.
    std::array<const Glyph*, 256> byCode{};
    for (const Glyph& glyph : reader.Glyphs())
        byCode[static_cast<std::size_t>(glyph.code)] = &glyph;

    // One top and bottom for the whole font, not one per glyph, keep the letters on a common
    // baseline.
    int top = INT_MAX;
    int bottom = INT_MIN;
    for (const Glyph* glyph : byCode) {
        if (!glyph)
            continue;
        ++result.glyphCount;
        for (const Point& p : glyph->ink) {
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    }
    if (result.glyphCount == 0) {
        result.error = "the font has no glyph for the codes 32 to 159";
        return result;
    }
    // With no ink at all top is still above bottom, and the height is 0 instead of an overflowing
    // difference.
    const int height = top <= bottom ? bottom - top + 1 : 0;
    if (height > kMaxFontHeight) {
        result.error = "the glyphs of codes 32 to 159 span " + std::to_string(height) + " rows; at most " +
                       std::to_string(kMaxFontHeight);
        return result;
    }

    auto font = std::make_unique<TmyChars>();
    font->height = static_cast<uint8_t>(height);
    for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
        const Glyph* glyph = byCode[static_cast<std::size_t>(code)];
        if (!glyph || glyph->ink.empty())
            continue;
        int left = INT_MAX;
        int right = INT_MIN;
        for (const Point& p : glyph->ink) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
        }
        const int width = right - left + 1;
        if (width > kMaxGlyphWidth) {
            result.error = "the glyph of code " + std::to_string(code) + " is " + std::to_string(width) +
                           " columns wide; at most " + std::to_string(kMaxGlyphWidth);
            return result;
        }
        TMyChar& out = font->chars[static_cast<std::size_t>(code)];
        out.width = static_cast<uint8_t>(width);
        // Leftmost column in the highest bit: with left 3, a pixel at x 5 sets 0x80 >> 2, which is
        // 0x20. The two limits checked above keep the shift below 8 and the row inside the glyph.
        for (const Point& p : glyph->ink)
            out.rows[static_cast<std::size_t>(p.y - top)] |= static_cast<uint8_t>(0x80 >> (p.x - left));
    }

    TMyChar& space = font->chars[' '];
    if (space.width == 0) {
        int spaceWidth = options.spaceWidth;
        if (spaceWidth < 0) {
            const Glyph* glyph = byCode[' '];
            // An advance of 7 gives 4 columns. With neither an advance nor a font box this is 0,
            // and the clamp below makes it 1.
            const int advance = glyph && glyph->advance > 0 ? glyph->advance : reader.FontBoxWidth();
            spaceWidth = (advance + 1) / 2;
        }
        space.width = static_cast<uint8_t>(std::clamp(spaceWidth, 1, kMaxGlyphWidth));
    }
    // Set last, since a result counts as good by its font alone; the returns above leave it empty.
    result.font = std::move(font);
    return result;
}

}  // namespace lumivane
