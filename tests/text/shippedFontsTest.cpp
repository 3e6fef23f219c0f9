// The fonts in fonts/ are what the product ships: each must load and draw
// every printable ASCII character whole.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "tests/text/fontFixtures.h"
#include "text/fontFolder.h"
#include "text/renderText.h"

namespace lumivane {
namespace {

namespace fs = std::filesystem;

// Loads the fonts folder once for the whole suite and shares the library and the scan's report
// between the tests, which only read them. A test that changed either would alter what later tests
// see.
class ShippedFonts : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The library must exist before the scan, because LoadFontFolder fills it while the
        // returned scan records which files were loaded or skipped.
        fonts_ = new TmyFonts;
        scan_ = new FontScan(LoadFontFolder(*fonts_, test::ShippedFontsFolder()));
    }
    static void TearDownTestSuite()
    {
        delete scan_;
        delete fonts_;
    }
    static TmyFonts* fonts_;
    static FontScan* scan_;
};

TmyFonts* ShippedFonts::fonts_ = nullptr;
FontScan* ShippedFonts::scan_ = nullptr;

TEST_F(ShippedFonts, EveryFileLoads)
{
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(test::ShippedFontsFolder()))
        files += entry.path().extension() == ".fnt" ? 1 : 0;
    // The floor of 6 keeps an empty folder from passing, since 0 fonts would equal 0 files.
    EXPECT_GE(files, 6u);
    EXPECT_EQ(static_cast<size_t>(fonts_->Count()), files);
    for (const FontError& error : scan_->skipped)
        ADD_FAILURE() << error.What();
}

TEST_F(ShippedFonts, HeightsServeEverySignFromSixTo16Rows)
{
    std::set<int> heights;
    std::set<std::string> names;
    for (int font = 0; font < fonts_->Count(); ++font) {
        heights.insert(fonts_->FontHeight(font));
        // insert reports false for a name already in the set, so two fonts sharing a name fail
        // here.
        EXPECT_TRUE(names.insert(fonts_->FontName(font)).second) << fonts_->FontName(font);
        EXPECT_GE(fonts_->FontHeight(font), 5) << fonts_->FontName(font);
        EXPECT_LE(fonts_->FontHeight(font), 16) << fonts_->FontName(font);
    }
    ASSERT_FALSE(heights.empty());
    EXPECT_LE(*heights.begin(), 6) << "a font for 33 x 6";
    EXPECT_EQ(*heights.rbegin(), 16) << "a font for 48 x 16";
    EXPECT_LE(fonts_->FontHeight(0), 6) << "font 0, the default, fits every format";
}

TEST_F(ShippedFonts, PrintableAsciiRendersWholeInsideTheFontHeight)
{
    for (int font = 0; font < fonts_->Count(); ++font) {
        const TMyChar* glyphs = fonts_->fonts[static_cast<size_t>(font)]->chars.data();
        const int height = fonts_->FontHeight(font);
        const std::string& name = fonts_->FontName(font);
        EXPECT_GE(fonts_->GlyphWidth(font, ' '), 1) << name << ": the space";
        for (int code = 33; code <= 126; ++code) {
            const TMyChar& glyph = glyphs[code];
            // Fatal, because the shift by width - 1 below would be undefined for a width of 0.
            ASSERT_GE(glyph.width, 1) << name << ": code " << code;
            int ink = 0;
            bool leftInk = false;
            bool rightInk = false;
            for (int row = 0; row < height; ++row) {
                const uint8_t bits = glyph.rows[static_cast<size_t>(row)];
                // For a width of 5 the mask is 0x07: columns 5 to 7 must be dark, the trailing
                // column included.
                EXPECT_EQ(bits & (0xFF >> glyph.width), 0)
                    << name << ": code " << code << " row " << row << " inks beyond its width";
                ink += __builtin_popcount(bits);
                leftInk |= (bits & 0x80) != 0;
                rightInk |= (bits & (0x80 >> (glyph.width - 1))) != 0;
            }
            EXPECT_TRUE(leftInk && rightInk) << name << ": code " << code << " is not trimmed to its ink";

            // Two spare columns centre the single glyph at column 1 with a dark column on each
            // side, so equal counts of lamps and ink mean nothing was cut off.
            TmyScreen screen(glyph.width + 2, height);
            RenderText(screen, std::string(1, static_cast<char>(code)), *fonts_, font);
            int lit = 0;
            for (int y = 0; y < screen.Height(); ++y)
                for (int x = 0; x < screen.Width(); ++x)
                    lit += screen.GetPixel(x, y) ? 1 : 0;
            EXPECT_EQ(lit, ink) << name << ": code " << code;
        }
    }
}

TEST_F(ShippedFonts, ReadmeRecordsEveryFont)
{
    // A README that cannot be opened reads as empty text, so each loaded font is then reported.
    // The backticks keep a longer file name that contains this one from matching.
    std::ifstream in(test::ShippedFontsFolder() / "README.md");
    std::stringstream readme;
    readme << in.rdbuf();
    for (const fs::path& file : scan_->loaded)
        EXPECT_NE(readme.str().find("`" + file.filename().string() + "`"), std::string::npos)
            << file.filename() << " is not in fonts/README.md";
}

}  // namespace
}  // namespace lumivane
