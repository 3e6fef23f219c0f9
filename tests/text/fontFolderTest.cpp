/*
 * Checks how font folders are read into a TmyFonts: which entries count as fonts, in what order
 * they load and which are reported as skipped. Each test builds its own temporary folders, loads
 * them and compares the resulting list of names; outside the pipe test it also checks the returned
 * scan. ValidFontBytes takes a height, so files can be given different heights and a font in the
 * list traced back to its file.
 */
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "tests/text/fontFixtures.h"
#include "text/fontFolder.h"

namespace lumivane {
namespace {

using test::TempFolder;
using test::ValidFontBytes;
using test::WriteBytes;

// The names in index order, so comparing the whole vector checks count and order at once.
std::vector<std::string> Names(const TmyFonts& fonts)
{
    std::vector<std::string> names;
    for (int i = 0; i < fonts.Count(); ++i)
        names.push_back(fonts.FontName(i));
    return names;
}

TEST(FontFolder, LoadsInFileNameOrderAndSkipsInvalidFiles)
{
    TempFolder folder;
    // Written out of order, so the order of creation cannot pass for sorting.
    WriteBytes(folder / "C.fnt", ValidFontBytes(9));
    WriteBytes(folder / "A1.fnt", ValidFontBytes(7));
    WriteBytes(folder / "B.fnt", {20, 0, 0});  // invalid, between two valid ones
    WriteBytes(folder / "A2.FNT", ValidFontBytes(8));
    // This and the next three entries are neither loaded nor reported: a wrong extension, two
    // names starting with a dot and a folder. Only B.fnt ends up in scan.skipped.
    WriteBytes(folder / "notes.txt", ValidFontBytes(8));
    WriteBytes(folder / ".hidden.fnt", ValidFontBytes(8));
    WriteBytes(folder / ".fnt", ValidFontBytes(8));
    std::filesystem::create_directory(folder / "Dir.fnt");

    TmyFonts fonts;
    const FontScan scan = LoadFontFolder(fonts, folder.path());

    EXPECT_EQ(Names(fonts), (std::vector<std::string>{"A1", "A2", "C"}));
    EXPECT_EQ(fonts.FontHeight(0), 7);
    EXPECT_EQ(fonts.FontHeight(1), 8);
    EXPECT_EQ(fonts.FontHeight(2), 9);
    EXPECT_EQ(scan.loaded,
              (std::vector<std::filesystem::path>{folder / "A1.fnt", folder / "A2.FNT", folder / "C.fnt"}));
    ASSERT_EQ(scan.skipped.size(), 1u);
    EXPECT_EQ(scan.skipped[0].file, folder / "B.fnt");
    EXPECT_NE(scan.skipped[0].message.find("Chybny vstupny subor"), std::string::npos);
}

#ifndef _WIN32
// A named pipe among the fonts would hold the program at start for good.
TEST(FontFolder, SkipsANamedPipeWithoutWaiting)
{
    TempFolder folder;
    WriteBytes(folder / "A.fnt", ValidFontBytes(7));
    ASSERT_EQ(::mkfifo((folder / "B.fnt").c_str(), 0600), 0);
    TmyFonts fonts;
    LoadFontFolder(fonts, folder.path());
    EXPECT_EQ(Names(fonts), (std::vector<std::string>{"A"}));

    // Named directly, as an import or a script would.
    const std::optional<FontError> error = fonts.LoadFont(folder / "B.fnt", "B");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->What(), (folder / "B.fnt").generic_string() + ":not a regular file (a named pipe)");
    EXPECT_EQ(fonts.Count(), 1);
}
#endif

TEST(FontFolder, MissingFolderAddsNothing)
{
    TempFolder folder;
    TmyFonts fonts;
    const FontScan scan = LoadFontFolder(fonts, folder / "none");
    EXPECT_EQ(fonts.Count(), 0);
    EXPECT_TRUE(scan.loaded.empty());
    EXPECT_TRUE(scan.skipped.empty());
}

TEST(FontFolder, FoldersLoadInTurnAndTheSameFolderOnce)
{
    TempFolder program;
    TempFolder user;
    WriteBytes(program / "Z.fnt", ValidFontBytes(6));
    WriteBytes(user / "A.fnt", ValidFontBytes(6));
    WriteBytes(user / "Z.fnt", ValidFontBytes(16));  // names need not be unique

    TmyFonts fonts;
    // The last path is the first folder again, spelled with a trailing dot; comparing the paths as
    // text would load its Z twice and give four fonts. The missing folder leaves no skipped entry.
    const FontScan scan =
        LoadFontFolders(fonts, {program.path(), user / "missing", user.path(), program.path() / "."});

    EXPECT_EQ(Names(fonts), (std::vector<std::string>{"Z", "A", "Z"}));
    // 16 rows make this the user's Z; the program's Z has 6.
    EXPECT_EQ(fonts.FontHeight(2), 16);
    EXPECT_EQ(scan.loaded.size(), 3u);
    EXPECT_TRUE(scan.skipped.empty());
}

}  // namespace
}  // namespace lumivane
