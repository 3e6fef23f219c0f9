/*
 * Writes a one-byte bitmap font out as BDF text. A first pass over the glyph codes picks the
 * glyphs worth writing and gathers the widest box and the sum of the advances. The header needs
 * those totals, so only then are the properties and, in a second pass, the glyphs themselves
 * appended. Both refusals happen before any text is written, so a result with an error has empty
 * text.
 */
#include "text/bdfExport.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <vector>

#include "text/oneByteText.h"

namespace lumivane {

namespace {

// BDF works in points at a resolution; at 72 dots an inch a point is a
// lamp, so the size in points is the size in lamps.
constexpr int kResolution = 72;

struct Exported {
    int code;
    int columns;  // of the bitmap: the width, or as far as the ink reaches
};

// Pads with zeros to at least the given digits, so 0x41 with 4 gives "0041"; a larger value is
// written in full, not cut.
std::string Hex(unsigned value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// A name as BDF can hold it: in the font's XLFD name no "-" (the fields'
// separator), in a property's quoted string no quote (BDF doubles them, but
// FreeType and others read both); no control characters in either.
std::string Clean(const std::string& name, bool xlfd)
{
    std::string out;
    for (const char c : name) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters; the cast keeps them as they are.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            out += '_';
        else if (xlfd && c == '-')
            out += ' ';
        else if (!xlfd && c == '"')
            out += '\'';
        else
            out += c;
    }
    return out.empty() ? std::string("Lumivane") : out;
}

}  // namespace

TBdfFont ExportBdf(const TmyChars& font)
{
    TBdfFont bdf;
    // The limit keeps the row loops below within kMaxFontHeight; zero has to be refused because
    // SWIDTH divides by the height.
    const int height = std::min<int>(font.height, kMaxFontHeight);
    if (height == 0) {
        bdf.error = "a font of no rows has no glyphs to export";
        return bdf;
    }
    std::vector<Exported> glyphs;
    int widest = 1;
    int widths = 0;
    for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
        const TMyChar& glyph = font.chars[static_cast<std::size_t>(code)];
        uint8_t ink = 0;
        for (int row = 0; row < height; ++row)
            ink |= glyph.rows[static_cast<std::size_t>(row)];
        // Bit 7 is the leftmost column, so the lowest set bit marks the rightmost ink: rows that
        // combine to 10100000 have 5 trailing zeros and reach 3 columns. With a width of 2, such a
        // glyph gets a box of 3 columns but still advances by 2.
        const int reach = ink == 0 ? 0 : 8 - std::countr_zero(ink);
        const int columns = std::max<int>(std::min<int>(glyph.width, kMaxGlyphWidth), reach);
        // A blank glyph that has a width, such as a space, stays in because its advance matters.
        if (columns == 0)
            continue;
        glyphs.push_back({code, columns});
        widest = std::max(widest, columns);
        widths += glyph.width;
    }
    if (glyphs.empty()) {
        bdf.error = "the font has no glyphs to export: every one is empty and 0 columns wide";
        return bdf;
    }

    // If "H" has ink down to row 6 of a 9-row font, the ascent is 7 and the descent 2. With a
    // blank "H" the ascent stays the full height and the descent is 0.
    int ascent = height;
    const TMyChar& h = font.chars['H'];
    for (int row = height - 1; row >= 0; --row)
        if (h.rows[static_cast<std::size_t>(row)] != 0) {
            ascent = row + 1;
            break;
        }
    const int descent = height - ascent;
    // BDF gives the average in tenths of a pixel: advances of 5, 5 and 6 make 160 / 3 = 53.
    const int averageWidth = widths * 10 / static_cast<int>(glyphs.size());
    const std::string rows = std::to_string(height);
    // Every glyph shares the font's full height and vertical offset, so this tail, " 9 0 -2" in
    // the example above, follows the width in both FONTBOUNDINGBOX and each BBX.
    const std::string box = " " + rows + " 0 " + std::to_string(-descent) + "\n";

    std::string& out = bdf.text;
    out += "STARTFONT 2.1\n";
    out += "FONT -Lumivane-" + Clean(font.name, true) + "-Medium-R-Normal--" + rows + "-" +
           std::to_string(height * 10) + "-72-72-P-" + std::to_string(averageWidth) + "-ISO10646-1\n";
    out += "SIZE " + rows + " " + std::to_string(kResolution) + " " + std::to_string(kResolution) + "\n";
    out += "FONTBOUNDINGBOX " + std::to_string(widest) + box;
    const bool space = std::any_of(glyphs.begin(), glyphs.end(), [](const Exported& e) { return e.code == ' '; });
    // This number must match the property lines that follow, so adding or removing one means
    // changing it; DEFAULT_CHAR is the sixteenth, written only when the space is exported.
    out += "STARTPROPERTIES " + std::to_string(space ? 16 : 15) + "\n";
    out += "FOUNDRY \"Lumivane\"\n";
    out += "FAMILY_NAME \"" + Clean(font.name, false) + "\"\n";
    out += "WEIGHT_NAME \"Medium\"\n";
    out += "SLANT \"R\"\n";
    out += "SETWIDTH_NAME \"Normal\"\n";
    out += "PIXEL_SIZE " + rows + "\n";
    out += "POINT_SIZE " + std::to_string(height * 10) + "\n";
    out += "RESOLUTION_X " + std::to_string(kResolution) + "\n";
    out += "RESOLUTION_Y " + std::to_string(kResolution) + "\n";
    out += "SPACING \"P\"\n";
    out += "AVERAGE_WIDTH " + std::to_string(averageWidth) + "\n";
    out += "FONT_ASCENT " + std::to_string(ascent) + "\n";
    out += "FONT_DESCENT " + std::to_string(descent) + "\n";
    out += "CHARSET_REGISTRY \"ISO10646\"\n";
    out += "CHARSET_ENCODING \"1\"\n";
    if (space)
        out += "DEFAULT_CHAR 32\n";
    out += "ENDPROPERTIES\n";
    out += "CHARS " + std::to_string(glyphs.size()) + "\n";
    for (const Exported& e : glyphs) {
        const TMyChar& glyph = font.chars[static_cast<std::size_t>(e.code)];
        const auto character = static_cast<unsigned>(OneByteChar(static_cast<uint8_t>(e.code)));
        out += "STARTCHAR uni" + Hex(character, 4) + "\n";
        out += "ENCODING " + std::to_string(character) + "\n";
        // SWIDTH is in thousandths of the font size: 5 columns at 9 rows give 555, rounded down.
        out += "SWIDTH " + std::to_string(glyph.width * 1000 / height) + " 0\n";
        out += "DWIDTH " + std::to_string(glyph.width) + " 0\n";
        out += "BBX " + std::to_string(e.columns) + box;
        out += "BITMAP\n";
        // Each row is one byte with its leftmost column in the high bit, the order BDF expects, so
        // it needs no shifting.
        for (int row = 0; row < height; ++row)
            out += Hex(glyph.rows[static_cast<std::size_t>(row)], 2) + "\n";
        out += "ENDCHAR\n";
    }
    out += "ENDFONT\n";
    return bdf;
}

}  // namespace lumivane
