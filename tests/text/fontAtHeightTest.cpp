/*
 * Makes fonts of a wanted number of rows from a TrueType file and from a small BDF text, and
 * checks that the largest size that fits is taken and missing rows are added. The TrueType result
 * is held against the plain importer at the chosen size and at one above. Heights out of range or
 * too small for the face, and an empty file, must fail.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/text/fontFixtures.h"
#include "text/fontAtHeight.h"

namespace lumivane {
namespace {

constexpr const char* kTrueType = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

std::vector<uint8_t> FileBytes(const char* file)
{
    // A file that cannot be opened gives an empty vector, which the caller has to check.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FontAtHeight, TheLargestSizeOfATrueTypeFontThatFitsTheRows)
{
    const std::vector<uint8_t> file = FileBytes(kTrueType);
    ASSERT_FALSE(file.empty()) << "Debian's fonts-dejavu-core";
    for (const int height : {7, 10, 16}) {
        SCOPED_TRACE(height);
        const FontImportResult made = ImportFontAtHeight(file, height);
        ASSERT_TRUE(made) << made.error;
        EXPECT_EQ(made.font->height, height);

        // The importer's own font at that size has the same glyphs in at
        // most as many rows; one size more does not fit them.
        FontImportOptions options;
        options.size = made.size;
        const FontImportResult own = ImportFont(file, options);
        ASSERT_TRUE(own) << own.error;
        EXPECT_LE(own.font->height, height);
        EXPECT_EQ(own.glyphCount, made.glyphCount);
        for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
            const TMyChar& a = made.font->chars[static_cast<size_t>(code)];
            const TMyChar& b = own.font->chars[static_cast<size_t>(code)];
            EXPECT_EQ(a.width, b.width) << code;
            // The rows are compared whole, even where the plain import is less high, so the glyphs
            // must not have moved down to fill the wanted height.
            EXPECT_EQ(a.rows, b.rows) << code;
        }
        options.size = made.size + 1;
        const FontImportResult larger = ImportFont(file, options);
        EXPECT_TRUE(!larger || larger.font->height > height) << "size " << options.size << " fits too";
    }
}

TEST(FontAtHeight, TheLargestStrikeOfABitmapFontThatFits)
{
    const std::string bdf = test::BdfText({{32, 4, 0, 0, 0, 0, {}}, {72, 5, 4, 7, 0, 0, {"90", "90", "90", "F0", "90", "90", "90"}}});
    const std::span<const uint8_t> file(reinterpret_cast<const uint8_t*>(bdf.data()), bdf.size());
    const FontImportResult made = ImportFontAtHeight(file, 12);
    ASSERT_TRUE(made) << made.error;
    EXPECT_EQ(made.font->height, 12);
    // Row 6 is the last of the H's seven; 0x90 is #..#...., its two legs.
    EXPECT_EQ(made.font->chars['H'].rows[6], 0x90);
    EXPECT_EQ(made.font->chars['H'].rows[7], 0) << "the added rows are dark";

    // The face has just one size, and the seven rows of its H do not fit in 6.
    const FontImportResult small = ImportFontAtHeight(file, 6);
    EXPECT_FALSE(small);
    EXPECT_EQ(small.error, "no size of the face makes a font of at most 6 rows");
    EXPECT_EQ(ImportFontAtHeight(file, 20).error, "a font of 20 rows: expected 1 to 19");
    EXPECT_FALSE(ImportFontAtHeight({}, 10));
}

}  // namespace
}  // namespace lumivane
