/*
 * Writes sign fonts out as BDF text, reads them back with the importer and compares the glyphs by
 * width and pixel rows. The round trips import without trimming, since trimming cuts blank rows
 * and columns and so returns another font. The other tests check the metrics and names in the
 * text, the fonts that the exporter refuses, and what the importer does with ink outside the
 * cells.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/text/fontFixtures.h"
#include "text/bdfExport.h"
#include "text/fontFolder.h"
#include "text/fontGlyphs.h"
#include "text/fontImport.h"

namespace lumivane {
namespace {

using test::GlyphOf;

std::span<const uint8_t> Span(const std::string& text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

FontImportResult ImportUntrimmed(const std::string& bdf)
{
    FontImportOptions options;
    options.trim = false;
    return ImportFont(Span(bdf), options);
}

// Every glyph for itself, as the font file holds it.
void ExpectSameGlyphs(const TmyChars& back, const TmyChars& font)
{
    // An ASSERT leaves only this function: after a height mismatch the glyphs are skipped, but the
    // calling test goes on.
    ASSERT_EQ(back.height, font.height);
    for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
        const TMyChar& a = back.chars[static_cast<size_t>(code)];
        const TMyChar& b = font.chars[static_cast<size_t>(code)];
        EXPECT_EQ(a.width, b.width) << "code " << code;
        EXPECT_EQ(test::GlyphRowsText(a, font.height), test::GlyphRowsText(b, font.height)) << "code " << code;
    }
}

// What a trimming import would change: blank rows above and below, blank
// columns at the left, a width beyond the ink, ink in the trailing column
// and beyond it, a zero-width glyph with a trailing lamp, an inkless space,
// and the codes of the sign's own character set above 126.
TmyChars AwkwardFont()
{
    TmyChars font = EmptyFont(9);
    font.name = "Awkward";
    font.chars[' '].width = 4;
    font.chars['H'] = GlyphOf(5, {"", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"});
    font.chars['!'] = GlyphOf(3, {"", ".#", ".#", ".#", "", ".#"});
    font.chars['g'] = GlyphOf(4, {"", "", "", ".###", "#..#", ".###", "...#", "###"});
    // With width 0 even column 0 lies outside the advance. The ink fills all nine rows, so no row
    // is blank throughout the font.
    font.chars['|'] = GlyphOf(0, {"#", "#", "#", "#", "#", "#", "#", "#", "#"});
    font.chars['M'] = GlyphOf(8, {"#......#", "##....##", "#.#..#.#", "#..##..#"});
    font.chars['i'] = GlyphOf(1, {"", "#", "", "##", "#.....#"});
    font.chars[127] = GlyphOf(2, {"##", "##"});
    font.chars[0x80] = GlyphOf(5, {"", ".###", "#", "####", "#", ".###"});
    font.chars[0x81] = GlyphOf(1, {"#"});
    font.chars[0x9F] = GlyphOf(3, {"#.#", "", "#.#", ".#.", ".#."});
    font.chars[0x90] = GlyphOf(6, {});  // wide, unassigned and without ink
    return font;
}

TEST(BdfExport, ImportedAgainWithoutTrimmingTheFontComesBackAsItWas)
{
    const TmyChars font = AwkwardFont();
    const TBdfFont bdf = ExportBdf(font);
    ASSERT_TRUE(bdf) << bdf.error;
    const FontImportResult back = ImportUntrimmed(bdf.text);
    ASSERT_TRUE(back) << back.error;
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(back.warnings.empty()) << back.warnings.front();
    ExpectSameGlyphs(*back.font, font);
    EXPECT_EQ(FontFileBytes(*back.font), FontFileBytes(font));
    EXPECT_EQ(back.family, "Awkward");
}

TEST(BdfExport, EveryShippedFontComesBackGlyphForGlyph)
{
    TmyFonts fonts;
    const FontScan scan = LoadFontFolder(fonts, test::ShippedFontsFolder());
    // Without this an empty folder would pass with nothing compared.
    ASSERT_GT(fonts.Count(), 0);
    for (int i = 0; i < fonts.Count(); ++i) {
        SCOPED_TRACE(fonts.FontName(i));
        const TBdfFont bdf = ExportBdf(*fonts.fonts[static_cast<size_t>(i)]);
        ASSERT_TRUE(bdf) << bdf.error;
        const FontImportResult back = ImportUntrimmed(bdf.text);
        ASSERT_TRUE(back) << back.error;
        ExpectSameGlyphs(*back.font, *fonts.fonts[static_cast<size_t>(i)]);
    }
}

TEST(BdfExport, TheBaselineLiesUnderTheH)
{
    const TBdfFont bdf = ExportBdf(AwkwardFont());
    ASSERT_TRUE(bdf) << bdf.error;
    // The H ends in row 6, counted from 0, so 7 of the 9 rows lie above the baseline and 2 below.
    EXPECT_NE(bdf.text.find("FONT_ASCENT 7\nFONT_DESCENT 2\n"), std::string::npos);
    // Code 0x80 is written as the euro sign, U+20AC or 8364. Its SWIDTH is 5 columns in
    // thousandths of 9 rows, 5000 / 9 = 555 rounded down, and its box starts 2 rows below the
    // baseline.
    EXPECT_NE(bdf.text.find("STARTCHAR uni20AC\nENCODING 8364\nSWIDTH 555 0\nDWIDTH 5 0\nBBX 5 9 0 -2\n"),
              std::string::npos);
    // A trimming import knows the font by its ink only: the H's rows.
    const FontImportResult trimmed = ImportFont(Span(bdf.text));
    ASSERT_TRUE(trimmed) << trimmed.error;
    EXPECT_EQ(trimmed.font->height, 9);
    EXPECT_EQ(trimmed.font->chars['!'].width, 1);
}

TEST(BdfExport, NamesHoldNoFieldSeparatorOrLineBreak)
{
    TmyChars font = AwkwardFont();
    font.name = "Shop-Sign \"A\"\nnext";
    const TBdfFont bdf = ExportBdf(font);
    ASSERT_TRUE(bdf) << bdf.error;
    // Dashes separate the fields of this line, so the one in the name turns into a space, and the
    // line break into an underscore. The 9 rows are 9 pixels, or 90 tenths of a point at 72 dots
    // per inch.
    EXPECT_NE(bdf.text.find("\nFONT -Lumivane-Shop Sign \"A\"_next-Medium-R-Normal--9-90-72-72-P-"),
              std::string::npos);
    // This value is quoted, so the dash may stay but inner double quotes become single ones. The
    // family read back below has this form.
    EXPECT_NE(bdf.text.find("\nFAMILY_NAME \"Shop-Sign 'A'_next\"\n"), std::string::npos);
    const FontImportResult back = ImportUntrimmed(bdf.text);
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(back.family, "Shop-Sign 'A'_next");
}

TEST(BdfExport, AFontWithNothingToDrawIsRefused)
{
    EXPECT_EQ(ExportBdf(EmptyFont(0)).error, "a font of no rows has no glyphs to export");
    TmyChars blank = EmptyFont(8);
    // A width alone makes a glyph worth exporting, so the space must have none for the font to
    // count as empty.
    blank.chars[' '].width = 0;
    EXPECT_EQ(ExportBdf(blank).error, "the font has no glyphs to export: every one is empty and 0 columns wide");
}

TEST(ImportUntrimmed, InkOutsideTheCellsIsLeftOutWithAWarning)
{
    using test::BdfGlyph;
    // Ascent 7, descent 1: 8 rows. The A reaches a row above them.
    const std::string bdf = test::BdfText({{32, 4, 0, 0, 0, 0, {}},
                                           {65, 6, 5, 9, 0, -1, {"80", "70", "88", "88", "F8", "88", "88", "00",
                                                                 "00"}},
                                           {66, 10, 5, 2, 0, 0, {"F8", "F8"}}});
    // The advance of 10 for code 66 exceeds the 8 columns allowed and fails the whole import; the
    // same A without that glyph brings only a warning below.
    FontImportResult result = ImportUntrimmed(bdf);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, "the glyph of code 66 (B) advances 10 columns at 8 pixels; at most 8");

    const std::string fits = test::BdfText({{32, 4, 0, 0, 0, 0, {}},
                                            {65, 6, 5, 9, 0, -1, {"80", "70", "88", "88", "F8", "88", "88",
                                                                  "00", "00"}}});
    result = ImportUntrimmed(fits);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.font->height, 8);
    EXPECT_EQ(result.font->chars[' '].width, 4) << "the space keeps its advance";
    EXPECT_EQ(result.font->chars['A'].width, 6);
    // The box of the A has 9 rows from 1 below the baseline, so its top row, 80, lands above the
    // cell and is lost. The first row kept is 70, which is .###...., then 88, which is #...#....
    EXPECT_EQ(test::GlyphRowsText(result.font->chars['A'], 2), (std::vector<std::string>{".###....", "#...#..."}));
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_EQ(result.warnings[0],
              "the glyph of code 65 (A) reaches out of its cell of 8 rows and 8 columns at 8 pixels; the lamps "
              "outside are left out");
}

}  // namespace
}  // namespace lumivane
