// The fonts in fonts/ are what the product ships: each must load and draw
// every printable ASCII character whole.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "text/fontFolder.h"
#include "text/fontImport.h"
#include "text/renderText.h"

namespace lumivane {
namespace {

namespace fs = std::filesystem;

fs::path FontsFolder()
{
    return fs::path(LUMIVANE_SOURCE_DIR) / "fonts";
}

class ShippedFonts : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        fonts_ = new TmyFonts;
        scan_ = new FontScan(LoadFontFolder(*fonts_, FontsFolder()));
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
    for (const auto& entry : fs::directory_iterator(FontsFolder()))
        files += entry.path().extension() == ".fnt" ? 1 : 0;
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
            ASSERT_GE(glyph.width, 1) << name << ": code " << code;
            int ink = 0;
            bool leftInk = false;
            bool rightInk = false;
            for (int row = 0; row < height; ++row) {
                const uint8_t bits = glyph.rows[static_cast<size_t>(row)];
                EXPECT_EQ(bits & (0xFF >> glyph.width), 0)
                    << name << ": code " << code << " row " << row << " inks beyond its width";
                ink += __builtin_popcount(bits);
                leftInk |= (bits & 0x80) != 0;
                rightInk |= (bits & (0x80 >> (glyph.width - 1))) != 0;
            }
            EXPECT_TRUE(leftInk && rightInk) << name << ": code " << code << " is not trimmed to its ink";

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
    std::ifstream in(FontsFolder() / "README.md");
    std::stringstream readme;
    readme << in.rdbuf();
    for (const fs::path& file : scan_->loaded)
        EXPECT_NE(readme.str().find("`" + file.filename().string() + "`"), std::string::npos)
            << file.filename() << " is not in fonts/README.md";
}

// Every shipped font is made from a PCF file of Debian's xfonts-base by the
// importer. Without the Windows-1252 extras it gives the fonts as they were
// before they had any, whose FNV-1a hashes these are.
struct Source {
    const char* font;
    const char* pcf;
    uint64_t withoutExtras;
};

const Source kSources[] = {
    {"06 Fixed 4x6", "4x6", 0x502f41a25f30758f},         {"07 Fixed 5x7", "5x7", 0x307f44970bafcd67},
    {"08 Fixed 5x8", "5x8", 0xd95b1c6a2143ddf5},         {"09 Fixed 6x9", "6x9", 0x5fa99dcad4d16882},
    {"10 Fixed 6x10", "6x10", 0x71c551b5097544b6},       {"12 Fixed 6x13", "6x13", 0x9ceb55a36e8d5d4c},
    {"12 Fixed Bold 6x13", "6x13B", 0xc4b7dfeb7e77b5fc}, {"13 Fixed 7x14", "7x14", 0x43ab8b6c9e496508},
    {"14 Fixed 9x15", "9x15", 0xd18653f012911688},       {"14 Fixed Bold 7x14", "7x14B", 0xda6564f77245089f},
    {"14 Fixed Bold 9x15", "9x15B", 0x7b945992affd447b}, {"16 Fixed 9x18", "9x18", 0xf0d51a4df0fef366},
    {"16 Sony 8x16", "8x16", 0xcd5d12dc15255951},
};

uint64_t Fnv1a(const std::vector<uint8_t>& bytes)
{
    uint64_t hash = 0xcbf29ce484222325;
    for (const uint8_t byte : bytes)
        hash = (hash ^ byte) * 0x100000001b3;
    return hash;
}

std::vector<uint8_t> ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ShippedFontSources, EveryFontIsRegeneratedFromItsPcfFile)
{
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(FontsFolder()))
        files += entry.path().extension() == ".fnt" ? 1 : 0;
    EXPECT_EQ(files, std::size(kSources)) << "a shipped font without its source here";

    for (const Source& source : kSources) {
        SCOPED_TRACE(source.font);
        const std::vector<uint8_t> pcf =
            ReadAll(fs::path("/usr/share/fonts/X11/misc") / (std::string(source.pcf) + ".pcf.gz"));
        ASSERT_FALSE(pcf.empty()) << "Debian's xfonts-base";
        const std::vector<uint8_t> shipped = ReadAll(FontsFolder() / (std::string(source.font) + ".fnt"));

        const FontImportResult withExtras = ImportFont(pcf);
        ASSERT_TRUE(withExtras) << withExtras.error;
        EXPECT_EQ(FontFileBytes(*withExtras.font), shipped);

        FontImportOptions plain;
        plain.cp1252 = false;
        const FontImportResult without = ImportFont(pcf, plain);
        ASSERT_TRUE(without) << without.error;
        EXPECT_EQ(Fnv1a(FontFileBytes(*without.font)), source.withoutExtras);

        // The extras only add glyphs: emptied again, the font is as before.
        TmyChars emptied = *withExtras.font;
        for (int code = 128; code <= 159; ++code)
            emptied.chars[static_cast<size_t>(code)] = TMyChar{};
        EXPECT_EQ(Fnv1a(FontFileBytes(emptied)), source.withoutExtras);

        const bool latin1Only = std::string(source.pcf) == "8x16";
        EXPECT_EQ(withExtras.font->chars[0x80].width > 0, !latin1Only) << "the euro sign";
    }
}

}  // namespace
}  // namespace lumivane
