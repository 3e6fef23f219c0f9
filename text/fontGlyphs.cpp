/*
 * Edits glyphs stored as one byte per row, with column 0 in the highest bit. Edits to a whole
 * glyph clamp the caller's height through Rows and leave the rows below it alone, while the lamp
 * functions check only the glyph's full 8 columns and row capacity. Copying goes through PutGlyph,
 * which darkens the rows below the target font's height again.
 */
#include "text/fontGlyphs.h"

#include <algorithm>
#include <bit>

namespace lumivane {

namespace {

int Rows(int height)
{
    return std::clamp(height, 0, kMaxFontHeight);
}

bool InGlyph(int column, int row)
{
    return column >= 0 && column < kMaxGlyphWidth && row >= 0 && row < kGlyphRowCapacity;
}

uint8_t Bit(int column)
{
    // Column 0 gives 0x80 and column 7 gives 0x01; callers check the column with InGlyph.
    return static_cast<uint8_t>(0x80u >> column);
}

}  // namespace

bool GlyphLamp(const TMyChar& glyph, int column, int row)
{
    return InGlyph(column, row) && (glyph.rows[static_cast<std::size_t>(row)] & Bit(column)) != 0;
}

void SetGlyphLamp(TMyChar& glyph, int column, int row, bool lit)
{
    if (!InGlyph(column, row))
        return;
    uint8_t& bits = glyph.rows[static_cast<std::size_t>(row)];
    bits = lit ? static_cast<uint8_t>(bits | Bit(column)) : static_cast<uint8_t>(bits & ~Bit(column));
}

bool GlyphEmpty(const TMyChar& glyph, int height)
{
    return std::all_of(glyph.rows.begin(), glyph.rows.begin() + Rows(height), [](uint8_t b) { return b == 0; });
}

bool FitGlyphWidth(TMyChar& glyph, int height)
{
    const int rows = Rows(height);
    // The OR of the rows has a bit set for each column lit in at least one row, so its outermost
    // bits are the glyph's left and right edges.
    uint8_t all = 0;
    for (int row = 0; row < rows; ++row)
        all |= glyph.rows[static_cast<std::size_t>(row)];
    if (all == 0)
        return false;
    const int left = std::countl_zero(all);
    // With all = 0x2C, left is 2 and right is 7 - 2 = 5, so the glyph moves two columns left and
    // becomes 4 wide.
    const int right = 7 - std::countr_zero(all);
    const TMyChar before = glyph;
    for (int row = 0; row < rows; ++row)
        glyph.rows[static_cast<std::size_t>(row)] =
            static_cast<uint8_t>(glyph.rows[static_cast<std::size_t>(row)] << left);
    glyph.width = static_cast<uint8_t>(right - left + 1);
    return glyph.width != before.width || glyph.rows != before.rows;
}

int FitFontWidths(TmyChars& font)
{
    int changed = 0;
    for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code)
        changed += FitGlyphWidth(font.chars[static_cast<std::size_t>(code)], font.height) ? 1 : 0;
    return changed;
}

void ShiftGlyph(TMyChar& glyph, int height, TGlyphShift direction)
{
    const int rows = Rows(height);
    auto* first = glyph.rows.begin();
    auto* last = first + rows;
    switch (direction) {
    case TGlyphShift::Left:
        // The cast back to a byte drops the bit pushed out of column 0.
        std::for_each(first, last, [](uint8_t& b) { b = static_cast<uint8_t>(b << 1); });
        break;
    case TGlyphShift::Right:
        std::for_each(first, last, [](uint8_t& b) { b = static_cast<uint8_t>(b >> 1); });
        break;
    case TGlyphShift::Up:
        if (rows > 0) {
            // The ranges overlap: moving up copies forwards and moving down backwards, so no row
            // is overwritten before it is read.
            std::copy(first + 1, last, first);
            *(last - 1) = 0;
        }
        break;
    case TGlyphShift::Down:
        if (rows > 0) {
            std::copy_backward(first, last - 1, last);
            *first = 0;
        }
        break;
    }
}

void FlipGlyph(TMyChar& glyph, int height, TGlyphFlip flip)
{
    const int rows = Rows(height);
    if (flip == TGlyphFlip::Vertical) {
        std::reverse(glyph.rows.begin(), glyph.rows.begin() + rows);
        return;
    }
    const int width = std::min<int>(glyph.width, kMaxGlyphWidth);
    // Mirroring reads from this copy, because the loop overwrites columns it has yet to read. At
    // width 5, column 0 takes column 4.
    const TMyChar before = glyph;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < width; ++column)
            SetGlyphLamp(glyph, column, row, GlyphLamp(before, width - 1 - column, row));
}

void PutGlyph(TmyChars& font, uint8_t code, const TMyChar& glyph)
{
    TMyChar& target = font.chars[code];
    target = glyph;
    target.width = std::min<uint8_t>(target.width, kMaxGlyphWidth);
    std::fill(target.rows.begin() + Rows(font.height), target.rows.end(), uint8_t{0});
}

void CopyGlyph(TmyChars& font, uint8_t from, uint8_t to)
{
    // Taken by value, so the source stays intact even when both codes are the same.
    const TMyChar glyph = font.chars[from];
    PutGlyph(font, to, glyph);
}

TmyChars EmptyFont(int height)
{
    TmyChars font;
    font.height = static_cast<uint8_t>(Rows(height));
    // 19 rows give a space of 6 columns; below 3 rows the division gives 0, which the clamp raises
    // to 1.
    font.chars[' '].width = static_cast<uint8_t>(std::clamp(height / 3, 1, kMaxGlyphWidth));
    return font;
}

}  // namespace lumivane
