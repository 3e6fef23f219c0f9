// The shipped fonts and the PCF files of Debian's xfonts-base they are made
// from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/text/fontFixtures.h"
#include "text/fontImport.h"

namespace lumivane {
namespace {

namespace fs = std::filesystem;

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
    for (const auto& entry : fs::directory_iterator(test::ShippedFontsFolder()))
        files += entry.path().extension() == ".fnt" ? 1 : 0;
    EXPECT_EQ(files, std::size(kSources)) << "a shipped font without its source here";

    for (const Source& source : kSources) {
        SCOPED_TRACE(source.font);
        const std::vector<uint8_t> pcf =
            ReadAll(fs::path("/usr/share/fonts/X11/misc") / (std::string(source.pcf) + ".pcf.gz"));
        ASSERT_FALSE(pcf.empty()) << "Debian's xfonts-base";
        const std::vector<uint8_t> shipped =
            ReadAll(test::ShippedFontsFolder() / (std::string(source.font) + ".fnt"));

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
