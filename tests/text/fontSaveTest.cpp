/*
 * Checks what SaveImportedFont leaves on disk against what it reports. ReadBytes reads the files
 * back and the tests compare them with FontFileBytes of the font handed in, so a success or a
 * refusal is held against the bytes themselves. The saves of the second test build on each other:
 * one folder collects the files, and each save meets what the earlier ones left there.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/text/fontFixtures.h"
#include "text/fontSave.h"

namespace lumivane {
namespace {

using test::TempFolder;
using test::UniformFont;

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FontNameTest, OneRuleForTheNamesOfImportedFonts)
{
    // A dot is refused at the front only: "a.b" passes, ".hidden" and ".." do not. Both kinds of
    // slash and the control characters are refused inside a name too.
    const std::pair<const char*, bool> cases[] = {
        {"Wide A", true},       {"08 DejaVu Sans 9px", true},
        {"a.b", true},          {"", false},
        {".hidden", false},     {"..", false},
        {"../up", false},       {"sub/name", false},
        {"back\\slash", false}, {"new\nline", false},
        {"tab\t", false},
    };
    for (const auto& [name, good] : cases)
        EXPECT_EQ(FontNameProblem(name).empty(), good) << name;
}

TEST(FontSaveTest, AnExistingFontFileIsKeptRefusedOrReplacedAsAsked)
{
    const TempFolder folder;
    const TmyChars thin = UniformFont(5, 2, 0xC0);
    const TmyChars wide = UniformFont(7, 6, 0xFC);
    const TSavedFont first = SaveImportedFont(thin, folder.path(), "Font", TFontFileTaken::Refuse);
    ASSERT_TRUE(first) << first.error;
    EXPECT_EQ(first.file, folder / "Font.fnt");
    EXPECT_EQ(ReadBytes(first.file), FontFileBytes(thin));

    const TSavedFont refused = SaveImportedFont(wide, folder.path(), "Font", TFontFileTaken::Refuse);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.taken);
    EXPECT_EQ(refused.error, (folder / "Font.fnt").generic_string() + ":the file exists");
    EXPECT_EQ(ReadBytes(folder / "Font.fnt"), FontFileBytes(thin));

    // "Font" is taken, so counting starts at 2. The first round leaves "Font 2" behind, which
    // pushes the second round on to "Font 3".
    for (const char* expected : {"Font 2", "Font 3"}) {
        const TSavedFont next = SaveImportedFont(wide, folder.path(), "Font", TFontFileTaken::NextName);
        ASSERT_TRUE(next) << next.error;
        EXPECT_EQ(next.name, expected);
        EXPECT_EQ(ReadBytes(next.file), FontFileBytes(wide));
    }
    EXPECT_EQ(ReadBytes(folder / "Font.fnt"), FontFileBytes(thin));

    const TSavedFont replaced = SaveImportedFont(wide, folder.path(), "Font", TFontFileTaken::Replace);
    ASSERT_TRUE(replaced) << replaced.error;
    EXPECT_EQ(ReadBytes(folder / "Font.fnt"), FontFileBytes(wide));
}

TEST(FontSaveTest, ABadNameOrAMissingFolderWritesNothing)
{
    const TempFolder folder;
    const TmyChars font = UniformFont(5, 2, 0xC0);
    for (const char* name : {"../Font", ".Font", ""}) {
        // "sub" was never created, yet the error must open with the name, so the name is judged
        // before the folder. For the empty name the expected prefix is just ":".
        const TSavedFont saved = SaveImportedFont(font, folder / "sub", name, TFontFileTaken::Replace);
        EXPECT_FALSE(saved) << name;
        EXPECT_EQ(saved.error.rfind(std::string(name) + ":", 0), 0u) << saved.error;
    }
    const TSavedFont missing = SaveImportedFont(font, folder / "missing", "Font", TFontFileTaken::NextName);
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error.rfind((folder / "missing" / "Font.fnt").generic_string() + ":", 0), 0u) << missing.error;
    // Joined to "sub", the name "../Font" would have put its file right here, in the parent
    // folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace lumivane
