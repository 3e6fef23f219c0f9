/*
 * Turns a face of a font file, read through FreeType, into a bitmap font with glyphs of at most 8
 * columns. ImportFont opens the face, picks its character map, then sets one candidate size after
 * another and lets an Importer build a font until one fits. The importer draws each code into a
 * list of lit pixels and either trims them to a shared span of rows or places them in the face's
 * own cells. Map and size are state of the face that drawing depends on, so both are set first.
 * Helpers answer with an error text that is empty on success, and lesser troubles become warnings
 * in the result.
 */
#include "text/fontImport.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_FONT_FORMATS_H
#include FT_WINFONTS_H

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstring>
#include <map>
#include <string_view>

#include "text/oneByteText.h"

namespace lumivane {

namespace {

constexpr int kLastRuleCode = 126;  // codes 32..126 decide rows and widths
// Automatic sizes of a scalable face are tried from this down; no face fits
// 19 rows much above it.
constexpr int kMaxAutoSize = 40;
// Far beyond a glyph that could fit, and small enough that no coordinate
// arithmetic overflows.
constexpr int kMaxGlyphExtent = 1024;
// Together with the extent this keeps pixel coordinates within 1,049,600 of zero, so differences
// such as bottom - top + 1 stay well inside an int.
constexpr long kMaxGlyphOffset = 1L << 20;

struct ErrorText {
    int code;
    const char* text;
};

// FreeType's own texts of its error codes, which the library itself keeps
// only in builds that ask for them.
#undef FTERRORS_H_
// The three macros make FT_ERRORS_H expand into the table kFtErrors, one {code, text} pair per
// error. Its include guard has to be undefined first, since the FreeType headers above have
// already read that header for the error constants.
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST constexpr ErrorText kFtErrors[] = {
#define FT_ERROR_END_LIST \
    {                     \
        0, nullptr        \
    }                     \
    }                     \
    ;
#include FT_ERRORS_H

std::string FtText(FT_Error error)
{
    // The entry that closes the table has a null text, which must not be turned into a
    // std::string. A code not in the table is reported by its number.
    for (const ErrorText& known : kFtErrors)
        if (known.text != nullptr && known.code == error)
            return known.text;
    return "FreeType error " + std::to_string(error);
}

std::string FtMessage(FT_Error error)
{
    return "damaged font: " + FtText(error);
}

// FreeType tries every driver on a file it opens; the answer of the last one
// (often a read beyond the end of a short file) does not tell a damaged font
// from a file that is none.
std::string OpenMessage(FT_Error error)
{
    std::string message = "not a font file (BDF, PCF, Windows FNT or FON, TrueType or OpenType)";
    // An unknown format says nothing beyond the message itself, so FreeType's text is added only
    // for other errors.
    if (error != FT_Err_Unknown_File_Format)
        message += ", or a damaged one: " + FtText(error);
    return message;
}

// Encodes in one to three bytes, which covers code points up to 0xFFFF. U+20AC becomes E2 82 AC: 2
// in the first byte, then 0x02 and 0x2C in the two continuation bytes.
std::string Utf8(char32_t ch)
{
    std::string out;
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
    return out;
}

// "code 87 (W)"; the control characters that stay in 128..159 by their code.
std::string GlyphName(int code)
{
    const char32_t ch = OneByteChar(static_cast<uint8_t>(code));
    if (code == ' ')
        return "code 32 (space)";
    if (ch < 0xA0 && ch >= 0x7F)
        return "code " + std::to_string(code);
    return "code " + std::to_string(code) + " (" + Utf8(ch) + ")";
}

// Begins with a space, so callers append it directly to a word.
std::string AtSize(int size)
{
    return " at " + std::to_string(size) + (size == 1 ? " pixel" : " pixels");
}

// A pixel in image coordinates relative to the glyph's origin: y is negative above the baseline,
// and the first row below the baseline has y = 0.
struct Point {
    int x;  // columns rightwards from the glyph's origin
    int y;  // rows downwards from the baseline
};

// The drawn form of one code. A missing glyph and a blank one, such as a space, both have no
// points; only present tells them apart, and the advance is meaningful only when it is set.
struct Ink {
    bool present = false;
    int advance = 0;
    std::vector<Point> points;
};

// Owns the FreeType library for a scope and cannot be copied, since two owners would release it
// twice. The constructor cannot report failure, so error() has to be checked before get() is used.
class FtLibrary {
public:
    FtLibrary() { error_ = FT_Init_FreeType(&library_); }
    ~FtLibrary()
    {
        if (library_ != nullptr)
            FT_Done_FreeType(library_);
    }
    FtLibrary(const FtLibrary&) = delete;
    FtLibrary& operator=(const FtLibrary&) = delete;

    FT_Library get() const { return library_; }
    FT_Error error() const { return error_; }

private:
    FT_Library library_ = nullptr;
    FT_Error error_ = 0;
};

// Owns one open face. It must be destroyed before its library, which holds when it is declared
// after the FtLibrary. Open an object only once: a second success would replace face_ without
// releasing the first face.
class FtFace {
public:
    FtFace() = default;
    ~FtFace()
    {
        if (face_ != nullptr)
            FT_Done_Face(face_);
    }
    FtFace(const FtFace&) = delete;
    FtFace& operator=(const FtFace&) = delete;

    // FreeType reads from the caller's bytes without copying them, so the file data must stay
    // alive as long as the face. An index of -1 opens the file just to learn how many faces it
    // has.
    FT_Error Open(FT_Library library, std::span<const uint8_t> file, long index)
    {
        return FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(file.data()),
                                  static_cast<FT_Long>(file.size()), index, &face_);
    }
    FT_Face get() const { return face_; }
    FT_Face operator->() const { return face_; }

private:
    FT_Face face_ = nullptr;
};

// Reads the lit pixels of the glyph just loaded into the slot. Rows are
// reached through the pitch, which may be wider than the pixels call for and
// is negative for bitmaps stored bottom row first.
std::string ReadBitmap(FT_Library library, FT_GlyphSlot slot, Ink& ink)
{
    if (slot->format != FT_GLYPH_FORMAT_BITMAP)
        return "not drawn as a bitmap";
    const FT_Bitmap& bitmap = slot->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int rows = static_cast<int>(bitmap.rows);
    // The test uses the unsigned fields, because the int copies above are reliable only within
    // this limit. It also bounds the work and the number of points collected below.
    if (bitmap.width > kMaxGlyphExtent || bitmap.rows > kMaxGlyphExtent)
        return "drawn " + std::to_string(bitmap.width) + " x " + std::to_string(bitmap.rows) +
               " pixels large";
    if (slot->bitmap_left < -kMaxGlyphOffset || slot->bitmap_left > kMaxGlyphOffset ||
        slot->bitmap_top < -kMaxGlyphOffset || slot->bitmap_top > kMaxGlyphOffset)
        return "placed far outside its cell";
    // A bitmap without pixels is a valid blank glyph, not an error; the ink simply gets no points.
    if (width == 0 || rows == 0 || bitmap.buffer == nullptr)
        return {};

    // Initialised even for a monochrome bitmap that needs no conversion, so the release at the end
    // works on both paths.
    FT_Bitmap gray;
    FT_Bitmap_Init(&gray);
    const FT_Bitmap* source = &bitmap;
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    if (!mono) {
        // Other pixel modes become one byte per pixel; the alignment of 1 adds no padding between
        // rows.
        if (const FT_Error error = FT_Bitmap_Convert(library, &bitmap, &gray, 1)) {
            FT_Bitmap_Done(library, &gray);
            return FtMessage(error);
        }
        source = &gray;
    }
    const std::ptrdiff_t pitch = source->pitch;
    const unsigned char* top = source->buffer;
    // With a negative pitch the top row is the last one in memory. For a pitch of -2 and 5 rows,
    // top becomes buffer + 8, and adding the pitch for each row leads back to buffer at row 4.
    if (pitch < 0)
        top -= pitch * (rows - 1);
    // At least 2, because with 0 gray levels the test below would light even pixels of value 0.
    const int grays = std::max<int>(source->num_grays, 2);
    for (int row = 0; row < rows; ++row) {
        const unsigned char* line = top + pitch * row;
        for (int col = 0; col < width; ++col) {
            // Monochrome pixels are packed with the highest bit leftmost: column 10 is bit 0x20 of
            // byte 1. Gray pixels are lit from half intensity up, so 128 is lit and 127 dark when
            // there are 256 levels.
            const bool lit = mono ? (line[col >> 3] & (0x80 >> (col & 7))) != 0 : line[col] * 2 >= grays;
            // bitmap_top counts upwards from the baseline, hence the subtraction: with a value of
            // 7, row 0 gets y = -7 and row 7 gets y = 0.
            if (lit)
                ink.points.push_back(Point{slot->bitmap_left + col, row - slot->bitmap_top});
        }
    }
    FT_Bitmap_Done(library, &gray);
    return {};
}

// The pixel size by which a strike is listed, sorted and matched against options.size. Without a
// height, the 26.6 fixed-point y_ppem is rounded to whole pixels: 800, which is 12.5, gives 13.
int StrikeSize(const FT_Bitmap_Size& strike)
{
    return strike.height > 0 ? strike.height : static_cast<int>((strike.y_ppem + 32) >> 6);
}

// Where the glyphs of a face are found: by Unicode, or by the font's own
// codes (FNT and FON faces, and fonts without a Unicode map).
struct CharMap {
    bool byCode = false;
    std::string noExtras;  // why the extras cannot be taken, when they cannot
};

// Makes one map current on the face, which later FT_Get_Char_Index calls use, and records in map
// how codes must be looked up. Only a face without maps is an error; a doubtful character set
// merely sets noExtras, and codes 32 to 126 are still imported.
std::string SelectCharMap(FT_Face face, CharMap& map)
{
    if (face->num_charmaps <= 0)
        return "the face has no character map";
    const char* format = FT_Get_Font_Format(face);
    if (format != nullptr && std::strcmp(format, "Windows FNT") == 0) {
        // FreeType gives FNT faces one map, of the font's own codes.
        FT_Set_Charmap(face, face->charmaps[0]);
        map.byCode = true;
        FT_WinFNT_HeaderRec header{};
        // A header that cannot be read is treated like a foreign character set. With Windows-1252
        // the font's own codes 128 to 159 already are the wanted ones, so noExtras stays empty.
        if (FT_Get_WinFNT_Header(face, &header) != 0 || header.charset != FT_WinFNT_ID_CP1252)
            map.noExtras = "its character set is not Windows-1252 (charset " +
                           std::to_string(header.charset) +
                           "), so its codes 128 to 159 hold other characters";
        return {};
    }
    // On success FreeType has made the Unicode map current, and the defaults of CharMap already
    // describe that case.
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0)
        return {};
    FT_Set_Charmap(face, face->charmaps[0]);
    map.byCode = true;
    map.noExtras = "it has no Unicode character map, so its codes 128 to 159 are of an unknown character set";
    return {};
}

// The codes 32 to 126 of a BDF font whose bounding box (BBX) gives a
// negative width or height, with that line: FreeType draws such a glyph as
// an empty one, which would make a font of no rows or an empty letter.
std::map<int, std::string> NegativeBdfGlyphs(std::span<const uint8_t> file)
{
    // The file is scanned line by line, carrying the code from an ENCODING line to the BBX line
    // that follows it within the same glyph. If a code occurs twice with a negative box, emplace
    // keeps the first line.
    std::map<int, std::string> found;
    const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
    int encoding = -1;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        // After a last line without a newline this is one past the size, which ends the loop.
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Reads leading whole numbers separated by blanks and stops at the first text that is
        // none, so a malformed line yields fewer values rather than an error.
        const auto numbers = [](std::string_view rest) {
            std::vector<long> values;
            while (!rest.empty()) {
                const size_t skip = rest.find_first_not_of(" \t");
                if (skip == std::string_view::npos)
                    break;
                rest.remove_prefix(skip);
                long value = 0;
                const auto [next, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
                if (error != std::errc())
                    break;
                values.push_back(value);
                rest.remove_prefix(static_cast<size_t>(next - rest.data()));
            }
            return values;
        };
        if (line.starts_with("STARTCHAR")) {
            // Forgets the previous glyph's code, so that a glyph without an ENCODING line is not
            // reported under it.
            encoding = -1;
        } else if (line.starts_with("ENCODING ")) {
            const std::vector<long> values = numbers(line.substr(9));
            // Clamped before the cast, as a long may not fit an int. Negative codes, which BDF
            // uses for glyphs without a standard encoding, all become -1 and match nothing below.
            encoding = values.empty() ? -1 : static_cast<int>(std::clamp<long>(values[0], -1, INT_MAX));
        } else if (line.starts_with("BBX ") && encoding >= kFirstGlyphCode && encoding <= kLastRuleCode) {
            const std::vector<long> values = numbers(line.substr(4));
            // Width and height are the first two numbers; the offsets after them may well be
            // negative. "BBX 5 7 0 -2" passes, "BBX -5 7 0 0" is recorded.
            if (values.size() >= 2 && (values[0] < 0 || values[1] < 0))
                found.emplace(encoding, std::string(line));
        }
    }
    return found;
}

// Builds a font from a face at the size currently set on it. Each call starts from an empty
// result, so one importer serves a whole series of sizes. It keeps references to the map and the
// options and borrows the library and face, so all four must outlive it.
class Importer {
public:
    Importer(FT_Library library, FT_Face face, const CharMap& map, const FontImportOptions& options,
             std::map<int, std::string> negativeGlyphs, bool fnt)
        : library_(library),
          face_(face),
          map_(map),
          options_(options),
          negativeGlyphs_(std::move(negativeGlyphs)),
          fnt_(fnt)
    {
    }

    // Imports with the size or strike already set on the face.
    FontImportResult Build(int size, int boxAdvance)
    {
        // Works in two passes, because the rows are known only once codes 32 to 126 are all drawn.
        // The first pass collects ink and its common span of rows; the second trims each glyph's
        // columns separately but places its rows against the shared top, which keeps the baselines
        // aligned.
        FontImportResult result;
        std::array<Ink, 256> inks{};
        int top = INT_MAX;
        int bottom = INT_MIN;
        for (int code = kFirstGlyphCode; code <= kLastRuleCode; ++code) {
            Ink& ink = inks[static_cast<std::size_t>(code)];
            if (const auto negative = negativeGlyphs_.find(code); negative != negativeGlyphs_.end()) {
                result.error = "the glyph of " + GlyphName(code) + " cannot be drawn" + AtSize(size) +
                               ": its size is negative (" + negative->second + ")";
                return result;
            }
            if (const std::string error = Draw(code, ink); !error.empty()) {
                // FreeType refuses a glyph of width 0 in a Windows FNT face as
                // a broken file, though it draws the others.
                if (fnt_) {
                    // Draw can fail after storing the advance, so the ink is put back to that of a
                    // missing code.
                    ink = Ink{};
                    result.warnings.push_back("the glyph of " + GlyphName(code) + " cannot be drawn" +
                                              AtSize(size) + ": " + error + "; left empty");
                    continue;
                }
                result.error =
                    "the glyph of " + GlyphName(code) + " cannot be drawn" + AtSize(size) + ": " + error;
                return result;
            }
            if (!ink.present)
                continue;
            ++result.glyphCount;
            for (const Point& p : ink.points) {
                top = std::min(top, p.y);
                bottom = std::max(bottom, p.y);
            }
        }
        if (result.glyphCount == 0) {
            result.error = "the face has no glyph for the codes 32 to 126";
            return result;
        }
        // If A covers y -7 to -1 and g covers -5 to 1, the span is -7 to 1, which is 9 rows. When
        // the glyphs found are all blank, top and bottom still hold their start values; the
        // comparison avoids overflowing on them and gives a font of 0 rows.
        const int height = top <= bottom ? bottom - top + 1 : 0;
        if (height > kMaxFontHeight) {
            result.error = "the glyphs of codes 32 to 126 span " + std::to_string(height) + " rows" +
                           AtSize(size) + "; at most " + std::to_string(kMaxFontHeight);
            return result;
        }

        auto font = std::make_unique<TmyChars>();
        font->height = static_cast<uint8_t>(height);
        for (int code = kFirstGlyphCode; code <= kLastRuleCode; ++code) {
            // Trim writes nothing for ink that is too wide, and the unfinished font is discarded
            // with the error, which lets ImportFont go on to its next size.
            const int width =
                Trim(inks[static_cast<std::size_t>(code)], top, font->chars[static_cast<std::size_t>(code)]);
            if (width > kMaxGlyphWidth) {
                result.error = "the glyph of " + GlyphName(code) + " is " + std::to_string(width) +
                               " columns wide" + AtSize(size) + "; at most " + std::to_string(kMaxGlyphWidth);
                return result;
            }
        }
        // Comes after the required codes because the extras must fit into the rows those have set;
        // they never make the font taller.
        if (options_.cp1252)
            AddExtras(*font, top, bottom, size, result);

        TMyChar& space = font->chars[' '];
        // Width 0 means that code 32 left no ink to trim, so a width has to be chosen. A space
        // that has lamps keeps its trimmed width.
        if (space.width == 0) {
            int spaceWidth = options_.spaceWidth;
            if (spaceWidth < 0) {
                const Ink& ink = inks[' '];
                const int advance = ink.present && ink.advance > 0 ? ink.advance : boxAdvance;
                // Half the advance, rounded up: 7 gives 4. Without a usable advance the size's box
                // width stands in, and the clamp below raises a result of 0 to 1.
                spaceWidth = (advance + 1) / 2;
            }
            space.width = static_cast<uint8_t>(std::clamp(spaceWidth, 1, kMaxGlyphWidth));
        }
        result.font = std::move(font);
        result.size = size;
        return result;
    }

    // Imports with the size or strike already set on the face, every glyph
    // in its own cell.
    FontImportResult BuildCells(int size)
    {
        // Unlike Build, nothing is trimmed: rows come from the face's ascent and descent, widths
        // from each glyph's advance, and ink keeps its place relative to the origin. One pass is
        // enough, as the cell height is known before drawing.
        FontImportResult result;
        const FT_Size_Metrics& metrics = face_->size->metrics;
        // The metrics are in 1/64 pixel and are rounded up so that a partly used row counts. An
        // ascender of 650 gives 11 rows and a descender of -130 gives 3, for a height of 14.
        const int ascent = static_cast<int>(std::clamp<FT_Pos>((metrics.ascender + 63) >> 6, -kMaxGlyphExtent,
                                                               kMaxGlyphExtent));
        const int descent = static_cast<int>(std::clamp<FT_Pos>((-metrics.descender + 63) >> 6,
                                                                -kMaxGlyphExtent, kMaxGlyphExtent));
        const int height = ascent + descent;
        if (height < 1 || height > kMaxFontHeight) {
            result.error = "the face's cells are " + std::to_string(height) + " rows high" + AtSize(size) +
                           " (ascent " + std::to_string(ascent) + ", descent " + std::to_string(descent) +
                           "); 1 to " + std::to_string(kMaxFontHeight);
            return result;
        }
        auto font = std::make_unique<TmyChars>();
        font->height = static_cast<uint8_t>(height);
        const int last = options_.cp1252 ? kLastGlyphCode : kFirstExtraCode - 1;
        for (int code = kFirstGlyphCode; code <= last; ++code) {
            // A glyph that is too wide among codes 32 to 126 fails this size; beyond them it costs
            // only that glyph and a warning.
            const bool rule = code <= kLastRuleCode;
            Ink ink;
            if (const std::string error = Draw(code, ink); !error.empty()) {
                if (rule && !fnt_) {
                    result.error =
                        "the glyph of " + GlyphName(code) + " cannot be drawn" + AtSize(size) + ": " + error;
                    return result;
                }
                result.warnings.push_back("the glyph of " + GlyphName(code) + " cannot be drawn" + AtSize(size) +
                                          ": " + error + "; left empty");
                continue;
            }
            if (!ink.present)
                continue;
            // The limit applies to the advance, since that becomes the width here; ink that sticks
            // out is handled point by point below.
            if (ink.advance > kMaxGlyphWidth) {
                const std::string text = "the glyph of " + GlyphName(code) + " advances " +
                                         std::to_string(ink.advance) + " columns" + AtSize(size) + "; at most " +
                                         std::to_string(kMaxGlyphWidth);
                if (rule) {
                    result.error = text;
                    return result;
                }
                result.warnings.push_back(text + ", left out");
                continue;
            }
            TMyChar& glyph = font->chars[static_cast<std::size_t>(code)];
            glyph.width = static_cast<uint8_t>(std::max(ink.advance, 0));
            bool outside = false;
            for (const Point& p : ink.points) {
                // Moves the baseline to row ascent: with an ascent of 11, y = -11 lands on row 0
                // and y = 0 on row 11.
                const int row = p.y + ascent;
                // Columns are checked against the 8 a row byte can hold, not against the advance,
                // so a glyph may keep lamps to the right of its width.
                if (row < 0 || row >= height || p.x < 0 || p.x >= kMaxGlyphWidth)
                    outside = true;
                else
                    glyph.rows[static_cast<std::size_t>(row)] |= static_cast<uint8_t>(0x80 >> p.x);
            }
            if (outside)
                result.warnings.push_back("the glyph of " + GlyphName(code) + " reaches out of its cell of " +
                                          std::to_string(height) + " rows and 8 columns" + AtSize(size) +
                                          "; the lamps outside are left out");
            ++result.glyphCount;
        }
        TMyChar& space = font->chars[' '];
        // Only a positive option replaces the width of a blank space; 0 and negative values leave
        // the face's own advance in place.
        if (options_.spaceWidth > 0 && GlyphHasNoInk(space, height))
            space.width = static_cast<uint8_t>(std::min(options_.spaceWidth, kMaxGlyphWidth));
        if (result.glyphCount == 0) {
            result.error = "the face has no glyph for the codes 32 to 159";
            return result;
        }
        result.font = std::move(font);
        result.size = size;
        return result;
    }

private:
    static bool GlyphHasNoInk(const TMyChar& glyph, int height)
    {
        return std::all_of(glyph.rows.begin(), glyph.rows.begin() + height, [](uint8_t b) { return b == 0; });
    }

    // Gives the number to look up in the current map. Codes below the extras are the same in
    // Unicode and need no translation, while the Windows-1252 extras have other code points and go
    // through the table, unless the map works by the font's own codes.
    FT_ULong CharCode(int code) const
    {
        if (map_.byCode || code < kFirstExtraCode)
            return static_cast<FT_ULong>(code);
        return kCp1252Extras[static_cast<std::size_t>(code - kFirstExtraCode)];
    }

    // Draws the face's glyph of a code into ink; an error text when the face
    // has one that FreeType cannot draw.
    std::string Draw(int code, Ink& ink)
    {
        const FT_UInt index = FT_Get_Char_Index(face_, CharCode(code));
        // Index 0 stands for a missing character. Returning here leaves present false without an
        // error, so the font's substitute box is not imported as if it were the glyph.
        if (index == 0)
            return {};
        if (const FT_Error error = FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO))
            return FtMessage(error);
        // The advance is in 1/64 pixel and rounded to the nearest column: 416, which is 6.5, gives
        // 7.
        ink.advance = static_cast<int>(
            std::clamp<FT_Pos>((face_->glyph->advance.x + 32) >> 6, -kMaxGlyphExtent, kMaxGlyphExtent));
        if (std::string error = ReadBitmap(library_, face_->glyph, ink); !error.empty())
            return error;
        // Set last, so a glyph that failed to load or to be read is not taken for a drawn one.
        ink.present = true;
        return {};
    }

    // Writes the ink into the glyph, its left edge at column 0 and the row
    // `top` at row 0; answers the ink's width in columns, and writes nothing
    // when that is above 8.
    static int Trim(const Ink& ink, int top, TMyChar& glyph)
    {
        // Blank ink has no edges to measure; the glyph stays untouched, and width 0 lets Build
        // recognise an empty space.
        if (ink.points.empty())
            return 0;
        int left = INT_MAX;
        int right = INT_MIN;
        for (const Point& p : ink.points) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
        }
        const int width = right - left + 1;
        if (width > kMaxGlyphWidth)
            return width;
        glyph.width = static_cast<uint8_t>(width);
        // For ink in columns 2 to 6 the width is 5, and x = 2 sets bit 0x80. The row index is not
        // checked here: callers must pass points from top downwards within the font's rows, which
        // Build ensures by its span and AddExtras by its test beforehand.
        for (const Point& p : ink.points)
            glyph.rows[static_cast<std::size_t>(p.y - top)] |= static_cast<uint8_t>(0x80 >> (p.x - left));
        return width;
    }

    // Adds the Windows-1252 characters to a font whose height is already settled. A problem with
    // one of them does not fail the import; that glyph is left out with a warning, and the rest
    // are still tried.
    void AddExtras(TmyChars& font, int top, int bottom, int size, FontImportResult& result)
    {
        if (!map_.noExtras.empty()) {
            result.warnings.push_back("codes 128 to 159 left empty: " + map_.noExtras);
            return;
        }
        for (int code = kFirstExtraCode; code <= kLastExtraCode; ++code) {
            if (!IsCp1252Extra(code))
                continue;
            Ink ink;
            if (const std::string error = Draw(code, ink); !error.empty()) {
                result.warnings.push_back("the glyph of " + GlyphName(code) + " cannot be drawn" +
                                          AtSize(size) + ": " + error + "; left out");
                continue;
            }
            if (!ink.present)
                continue;
            // Must run before Trim, which would index rows outside the glyph's array for such
            // points. The first point found outside also decides whether the warning says above or
            // below.
            const auto outside = std::find_if(ink.points.begin(), ink.points.end(),
                                              [&](const Point& p) { return p.y < top || p.y > bottom; });
            if (outside != ink.points.end()) {
                result.warnings.push_back("the glyph of " + GlyphName(code) + " reaches " +
                                          (outside->y < top ? "above" : "below") + " the " +
                                          std::to_string(font.height) + " rows of codes 32 to 126" +
                                          AtSize(size) + "; left out");
                continue;
            }
            // Drawn into a local glyph first, so the font changes only after the width has passed.
            TMyChar glyph;
            const int width = Trim(ink, top, glyph);
            if (width > kMaxGlyphWidth) {
                result.warnings.push_back("the glyph of " + GlyphName(code) + " is " + std::to_string(width) +
                                          " columns wide" + AtSize(size) + "; at most " +
                                          std::to_string(kMaxGlyphWidth) + ", left out");
                continue;
            }
            font.chars[static_cast<std::size_t>(code)] = glyph;
            ++result.glyphCount;
        }
    }

    FT_Library library_;
    FT_Face face_;
    const CharMap& map_;
    const FontImportOptions& options_;
    std::map<int, std::string> negativeGlyphs_;  // code -> its BBX line
    // Turns a glyph of codes 32 to 126 that cannot be drawn from a failure into a warning.
    bool fnt_;
};

// Opens face `index` of the file, after checking that the file has it.
std::string OpenFace(FT_Library library, std::span<const uint8_t> file, int index, FtFace& face)
{
    // Checked first, so that an empty file gets its own message rather than FreeType's complaint.
    if (file.empty())
        return "an empty file, not a font";
    long faces = 0;
    {
        // The probe only reads the number of faces, so that a wrong index can be answered with the
        // valid range. The inner scope closes it before the real face is opened.
        FtFace probe;
        if (const FT_Error error = probe.Open(library, file, -1))
            return OpenMessage(error);
        faces = probe->num_faces;
    }
    if (index < 0 || index >= faces)
        return "no face " + std::to_string(index) + ": the file has " +
               (faces == 1 ? std::string("one face, 0")
                           : std::to_string(faces) + " faces, 0 to " + std::to_string(faces - 1));
    if (const FT_Error error = face.Open(library, file, index))
        return OpenMessage(error);
    return {};
}

// Names and formats from FreeType may be null, from which a std::string must not be built.
std::string FaceText(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

}  // namespace

FontImportResult ImportFont(std::span<const uint8_t> file, const FontImportOptions& options)
{
    FontImportResult result;
    if (options.size < 0 || options.size > kMaxImportSize) {
        result.error =
            "size " + std::to_string(options.size) + ": expected 1 to " + std::to_string(kMaxImportSize);
        return result;
    }
    // Declared before the face, so that it is destroyed after it; releasing the library first
    // would leave the face's destructor with a dangling handle.
    FtLibrary library;
    if (library.error() != 0) {
        result.error = "FreeType cannot start: " + FtMessage(library.error());
        return result;
    }
    FtFace face;
    if (std::string error = OpenFace(library.get(), file, options.face, face); !error.empty()) {
        result.error = std::move(error);
        return result;
    }
    CharMap map;
    if (std::string error = SelectCharMap(face.get(), map); !error.empty()) {
        result.error = std::move(error);
        return result;
    }
    const char* format = FT_Get_Font_Format(face.get());
    const bool bdf = format != nullptr && std::strcmp(format, "BDF") == 0;
    const bool fnt = format != nullptr && std::strcmp(format, "Windows FNT") == 0;
    // The file is scanned for negative boxes only when it is BDF, the text format those lines
    // belong to; for other formats the map is empty and the check in Build finds nothing.
    Importer importer(library.get(), face.get(), map, options,
                      bdf ? NegativeBdfGlyphs(file) : std::map<int, std::string>(), fnt);
    const bool scalable = FT_IS_SCALABLE(face.get());

    // The sizes to try, largest first; the first that fits is taken.
    std::vector<int> sizes;
    // Runs parallel to sizes: strikes[i] is the index FreeType needs for sizes[i], as sorting has
    // changed the order.
    std::vector<int> strikes;  // for a bitmap face, the strike of each size
    if (scalable) {
        if (options.size > 0) {
            sizes.push_back(options.size);
        } else {
            for (int size = kMaxAutoSize; size >= 1; --size)
                sizes.push_back(size);
        }
    } else {
        std::vector<std::pair<int, int>> bySize;
        for (int i = 0; i < face->num_fixed_sizes; ++i)
            bySize.emplace_back(StrikeSize(face->available_sizes[i]), i);
        // Largest first, and stable so that strikes of equal size keep the order of the file. With
        // options.size set, strikes that share that size are tried one after another.
        std::stable_sort(bySize.begin(), bySize.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        std::string all;
        for (const auto& [size, strike] : bySize) {
            all += (all.empty() ? "" : ", ") + std::to_string(size);
            if (options.size == 0 || options.size == size) {
                sizes.push_back(size);
                strikes.push_back(strike);
            }
        }
        if (bySize.empty()) {
            result.error = "the face has neither outlines nor a strike of bitmaps";
            return result;
        }
        if (sizes.empty()) {
            result.error = "no strike of " + std::to_string(options.size) + " pixels; the face has " + all;
            return result;
        }
    }

    // Each attempt replaces the whole result. If none succeeds, the error that remains is that of
    // the last and smallest size tried.
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const FT_Error error = scalable ? FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(sizes[i]))
                                        : FT_Select_Size(face.get(), strikes[i]);
        if (error != 0) {
            // Drops the font data and warnings of the attempt before, which belong to another
            // size.
            result = FontImportResult{};
            result.error = "cannot set the size" + AtSize(sizes[i]) + ": " + FtMessage(error);
            continue;
        }
        // The fallback for the width of a space, in whole pixels. A scalable face gives its
        // largest advance in 1/64 pixel, to be rounded, while a strike gives a width that is
        // already in pixels.
        const int boxAdvance =
            scalable
                ? static_cast<int>(std::clamp<FT_Pos>((face->size->metrics.max_advance + 32) >> 6, 0, 64))
                : std::clamp<int>(face->available_sizes[strikes[i]].width, 0, 64);
        result = options.trim ? importer.Build(sizes[i], boxAdvance) : importer.BuildCells(sizes[i]);
        if (result)
            break;
    }
    // Only the automatic search gets this prefix; with a requested size the error already names
    // it.
    if (!result && scalable && options.size == 0)
        result.error =
            "no size from " + std::to_string(kMaxAutoSize) + " pixels down to 1 fits; " + result.error;
    // Filled in after the loop, because each attempt overwrites the result. The names are thus
    // present even when no size fits, but not when the face could not be opened.
    result.family = FaceText(face->family_name);
    result.style = FaceText(face->style_name);
    result.scalable = scalable;
    return result;
}

// Opens the faces one by one until the file's count is reached. A failure on the first face is the
// error of the whole list; a later one just ends it, and the faces read so far are kept.
FontFaces ListFontFaces(std::span<const uint8_t> file)
{
    FontFaces faces;
    FtLibrary library;
    if (library.error() != 0) {
        faces.error = "FreeType cannot start: " + FtMessage(library.error());
        return faces;
    }
    for (int index = 0;; ++index) {
        FtFace face;
        if (std::string error = OpenFace(library.get(), file, index, face); !error.empty()) {
            if (index == 0)
                faces.error = std::move(error);
            break;
        }
        FontFaceInfo info;
        info.family = FaceText(face->family_name);
        info.style = FaceText(face->style_name);
        info.format = FaceText(FT_Get_Font_Format(face.get()));
        info.scalable = FT_IS_SCALABLE(face.get());
        for (int i = 0; i < face->num_fixed_sizes; ++i)
            info.sizes.push_back(StrikeSize(face->available_sizes[i]));
        faces.faces.push_back(std::move(info));
        // Stops at the last face, sparing a further opening that would fail on its index.
        if (index + 1 >= face->num_faces)
            break;
    }
    return faces;
}

// Composes rows, family, style and size: 9 rows of family Fixed, style Bold, at 12 pixels give "09
// Fixed Bold 12px". The rows have two digits so that names sort by height, and a result without a
// font counts as 0 rows.
std::string ImportedFontName(const FontImportResult& result)
{
    const int rows = result.font ? result.font->height : 0;
    std::string name = (rows < 10 ? "0" : "") + std::to_string(rows);
    std::string family = result.family.empty() ? std::string("Imported") : result.family;
    name += " " + family;
    // These styles add nothing to tell fonts apart and are left out; the comparison is exact, so
    // "regular" would be kept.
    static constexpr const char* kPlainStyles[] = {"Regular", "Medium", "Book", "Normal", "Roman", ""};
    if (std::find(std::begin(kPlainStyles), std::end(kPlainStyles), result.style) == std::end(kPlainStyles))
        name += " " + result.style;
    name += " " + std::to_string(result.size) + "px";
    // Path separators and control characters become underscores. The cast matters where char is
    // signed: bytes of UTF-8 letters would otherwise be negative, count as below 0x20 and be
    // replaced.
    for (char& c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '_';
    return name;
}

}  // namespace lumivane
