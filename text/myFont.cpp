/*
 * Converts between the bytes of a font file and a table of glyphs, and keeps loaded fonts in a
 * list addressed by index. Loading runs from ReadRegularFile through ParseFont to Add and returns
 * at the first failure, before the list is touched. The lookups check the font index before they
 * use it.
 */
#include "text/myFont.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

#include "model/regularFile.h"

namespace lumivane {

namespace {

std::string ReadError(std::size_t needed, std::size_t have, int height)
{
    return "read error: a font of height " + std::to_string(height) + " needs " + std::to_string(needed) +
           " bytes, the file has " + std::to_string(have);
}

// FontName returns a reference, so its answer for a bad index must be a string that outlives the
// call.
const std::string kNoName;

}  // namespace

ParsedFont ParseFont(std::span<const uint8_t> bytes, std::string name)
{
    ParsedFont parsed;
    if (bytes.empty()) {
        parsed.error = "read error: the file is empty";
        return parsed;
    }
    auto font = std::make_unique<TmyChars>();
    font->height = bytes[0];
    if (font->height > kMaxFontHeight) {
        parsed.error = "Chybny vstupny subor (height " + std::to_string(font->height) + ", at most " +
                       std::to_string(kMaxFontHeight) + ")";
        return parsed;
    }
    // Used only in the error texts; a height of 8 gives 1 + 128 * 9 = 1153 bytes.
    const std::size_t needed = FontFileSize(font->height);
    std::size_t at = 1;
    // Checked in file order, so a bad width is reported even in a short file.
    for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
        if (at >= bytes.size()) {
            parsed.error = ReadError(needed, bytes.size(), font->height);
            return parsed;
        }
        TMyChar& glyph = font->chars[static_cast<std::size_t>(code)];
        glyph.width = bytes[at++];
        if (glyph.width > kMaxGlyphWidth) {
            parsed.error = "Wrong Font File" + std::to_string(code) + " (width " +
                           std::to_string(glyph.width) + ", at most " + std::to_string(kMaxGlyphWidth) + ")";
            return parsed;
        }
        // The width byte has just been read, so at is no more than the size and the subtraction
        // cannot wrap. This one check covers all rows of the glyph, which lets the loop below
        // index without its own.
        if (bytes.size() - at < font->height) {
            parsed.error = ReadError(needed, bytes.size(), font->height);
            return parsed;
        }
        for (int row = 0; row < font->height; ++row)
            glyph.rows[static_cast<std::size_t>(row)] = bytes[at++];
    }
    font->name = std::move(name);
    parsed.font = std::move(font);
    return parsed;
}

std::vector<uint8_t> FontFileBytes(const TmyChars& font)
{
    // The limit is the format's 19 rows, not the 21 that a glyph can hold, so the height byte and
    // the rows written after it agree and ParseFont accepts that height.
    const int height = std::min<int>(font.height, kMaxFontHeight);
    std::vector<uint8_t> bytes;
    bytes.reserve(FontFileSize(height));
    bytes.push_back(static_cast<uint8_t>(height));
    for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
        const TMyChar& glyph = font.chars[static_cast<std::size_t>(code)];
        bytes.push_back(glyph.width);
        bytes.insert(bytes.end(), glyph.rows.begin(), glyph.rows.begin() + height);
    }
    return bytes;
}

std::optional<FontError> TmyFonts::LoadFont(const std::filesystem::path& fileName, std::string fontName)
{
    std::error_code ec;
    if (std::filesystem::is_directory(fileName, ec))
        return FontError{fileName, "is a folder, not a font file"};
    // No font file is longer than one of the greatest height; the rest of a
    // longer file is never read.
    RegularFileBytes file = ReadRegularFile(fileName, FontFileSize(kMaxFontHeight));
    if (!file)
        return FontError{fileName, std::move(file.error)};
    ParsedFont parsed = ParseFont(file.bytes, std::move(fontName));
    if (!parsed)
        return FontError{fileName, std::move(parsed.error)};
    Add(std::move(parsed.font));
    return std::nullopt;
}

void TmyFonts::Add(PmyChars font)
{
    // A null pointer is dropped here because the lookups dereference an entry without testing it.
    if (font)
        fonts.push_back(std::move(font));
}

const std::string& TmyFonts::FontName(int font) const
{
    return Valid(font) ? fonts[static_cast<std::size_t>(font)]->name : kNoName;
}

uint8_t TmyFonts::FontHeight(int font) const
{
    return Valid(font) ? fonts[static_cast<std::size_t>(font)]->height : 0;
}

uint8_t TmyFonts::GlyphWidth(int font, uint8_t code) const
{
    return Valid(font) ? fonts[static_cast<std::size_t>(font)]->chars[code].width : 0;
}

bool TmyFonts::GlyphPixel(int font, uint8_t code, int column, int row) const
{
    // The bounds are those of the storage, not of this glyph: a row past the font's height but
    // below 21 is still read, and is 0 in a font built by ParseFont.
    if (!Valid(font) || column < 0 || column >= 8 || row < 0 || row >= kGlyphRowCapacity)
        return false;
    const uint8_t bits =
        fonts[static_cast<std::size_t>(font)]->chars[code].rows[static_cast<std::size_t>(row)];
    // With a row byte of 0xA0, columns 0 and 2 are set: shifts of 7 and 5 bring those bits down to
    // bit 0.
    return (bits >> (7 - column)) & 1;
}

int TmyFonts::FindFont(std::string_view name) const
{
    // Add accepts a name that is already present, so a later font of the same name can be reached
    // only by its index.
    for (int i = 0; i < Count(); ++i)
        if (fonts[static_cast<std::size_t>(i)]->name == name)
            return i;
    return -1;
}

}  // namespace lumivane
