// fonts, render, font-import and the text screens of build, run as the built
// lumivane-cli. Every run gets its own XDG_DATA_HOME, so the user's own
// fonts folder is a temporary one.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "cliRunner.h"
#include "tests/text/fontFixtures.h"

namespace lumivane {
namespace {

using testing::CliResult;

using testing::Bytes;

// Glyphs of 5 columns, every row a full block.
QByteArray BlockFont(int height)
{
    return Bytes(test::ValidFontBytes(height));
}

// Fixture for the tests that run the tool against small generated fonts. Its temporary folder
// holds the inputs, the outputs and the user data folder at once, and is deleted with the fixture.
class CliFontsTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir_.filePath(name); }

    QString WriteFile(const QString& name, const QByteArray& bytes) const
    {
        // Opening a QFile for writing does not create missing folders, so the parent is made
        // first. This lets callers pass names such as fonts/B.fnt directly.
        QDir().mkpath(QFileInfo(Path(name)).absolutePath());
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return Path(name);
    }

    // B is written before A, so a listing in order of creation would differ from one by name. By
    // name, A has index 0 and 7 rows, and B has index 1 and 8 rows. Bad.fnt is a single byte of
    // value 20, a height above the limit, and takes no index. Many expectations below rest on
    // these numbers.
    QString FontFolder() const
    {
        WriteFile("fonts/B.fnt", BlockFont(8));
        WriteFile("fonts/A.fnt", BlockFont(7));
        WriteFile("fonts/Bad.fnt", QByteArray(1, 20));
        return Path("fonts");
    }

    CliResult Run(const QStringList& args) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", Path("data"));
        return testing::RunCli(args, environment);
    }

    static QStringList Lines(const QByteArray& out)
    {
        return QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir dir_;
};

TEST_F(CliFontsTest, FontsListsAFolderInFileNameOrder)
{
    const QString folder = FontFolder();
    const CliResult result = Run({"fonts", "--fonts", folder});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The fields are index, name, height and path, separated by tabs. The unreadable font leaves
    // no gap in the numbering.
    EXPECT_EQ(Lines(result.out),
              (QStringList{"0\tA\t7\t" + folder + "/A.fnt", "1\tB\t8\t" + folder + "/B.fnt"}));
    // A bad file is reported on standard error but does not make the listing fail, so the good
    // fonts stay usable.
    EXPECT_TRUE(result.err.contains(("skipped " + folder + "/Bad.fnt:Chybny vstupny subor").toUtf8()))
        << result.err.toStdString();
}

TEST_F(CliFontsTest, FontsScansTheProgramFolderThenTheUsersFolder)
{
#ifdef _WIN32
    GTEST_SKIP() << "the user's folder is Windows' own LocalAppData, which a test cannot move";
#endif
    // The user's fonts are looked for in Lumivane/fonts below XDG_DATA_HOME, which Run sets to the
    // data folder.
    WriteFile("data/Lumivane/fonts/Mine.fnt", BlockFont(9));
    const CliResult result = Run({"fonts"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList lines = Lines(result.out);

    // The expected names come from the source tree, but the paths are checked against the build
    // folder, because the tool lists the fonts it finds there. The font added to one folder must
    // therefore reach the other before this test passes.
    const QStringList shipped =
        QDir(QStringLiteral(LUMIVANE_SOURCE_DIR "/fonts")).entryList({"*.fnt"}, QDir::Files, QDir::Name);
    // One line per shipped font and one for Mine. The loop below indexes the lines by font, so a
    // wrong count must end the test.
    ASSERT_EQ(lines.size(), shipped.size() + 1) << result.out.toStdString();
    const QString buildFonts = QDir(qEnvironmentVariable("LUMIVANE_BUILD_DIR")).filePath("fonts");
    for (int i = 0; i < shipped.size(); ++i) {
        // Drops the 4 characters of the .fnt ending, which the listed name does not have.
        const QString name = shipped[i].chopped(4);
        EXPECT_TRUE(lines[i].startsWith(QString::number(i) + "\t" + name + "\t")) << lines[i].toStdString();
        EXPECT_TRUE(lines[i].endsWith("\t" + buildFonts + "/" + shipped[i])) << lines[i].toStdString();
    }
    // The user's fonts are numbered on from the shipped ones, so the first of them gets the count
    // of shipped fonts as its index.
    EXPECT_EQ(lines.last(),
              QString::number(shipped.size()) + "\tMine\t9\t" + Path("data/Lumivane/fonts/Mine.fnt"));
}

TEST_F(CliFontsTest, RenderDrawsTheWorkedExample)
{
    const CliResult result = Run({"render", "--fonts", FontFolder(), "AB"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 10);
    // The picture is 72 columns wide. Two glyphs of 5 and the 5 dark columns between them make 15,
    // which leaves 57; the left side gets 28 and the right side the odd one, 29.
    const QString glyphRow = QString(28, '.') + "#####" + QString(5, '.') + "#####" + QString(29, '.');
    // With no --font given the first font, A, is used. It has 7 rows, so rows 7 to 9 stay dark.
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(lines[y], y < 7 ? glyphRow : QString(72, '.')) << y;
}

TEST_F(CliFontsTest, RenderPicksTheFontByNameOrIndexAndTheSize)
{
    const QString folder = FontFolder();
    // A font may be given by name or by its place in the listing; both forms here mean B.
    for (const QString& font : {QStringLiteral("B"), QStringLiteral("1")}) {
        const CliResult result = Run({"render", "--fonts", folder, "--font", font, "--size", "7x9", "x"});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        const QStringList lines = Lines(result.out);
        ASSERT_EQ(lines.size(), 9);
        // Row 7 is the eighth and would be dark with font A, so it proves the choice. In a width
        // of 7, a glyph of 5 leaves one dark column on each side.
        EXPECT_EQ(lines[7], ".#####.") << "font B has 8 rows";
        EXPECT_EQ(lines[8], ".......");
    }
}

TEST_F(CliFontsTest, RenderWithTheShippedFonts)
{
    const CliResult result = Run({"render", "--font", "1", "Lumivane"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList lines = Lines(result.out);
    // The default picture has 10 rows; the checks below index the first and the last.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_TRUE(lines[0].contains('#'));
    EXPECT_EQ(lines[9], QString(72, '.'));
}

struct RenderError {
    const char* name;
    QStringList args;  // after "render --fonts FOLDER"
    // 1 when the font or character asked for is not available, 2 when the arguments themselves are
    // wrong.
    int exitCode;
    const char* message;
};

void PrintTo(const RenderError& c, std::ostream* os)
{
    *os << c.name;
}

class CliRenderErrors : public CliFontsTest, public ::testing::WithParamInterface<RenderError> {};

TEST_P(CliRenderErrors, ExitWithAClearMessage)
{
    const RenderError& c = GetParam();
    const CliResult result = Run(QStringList{"render", "--fonts", FontFolder()} + c.args);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
    // Nothing may be drawn before the error is found, so a script reading standard output gets no
    // partial picture.
    EXPECT_TRUE(result.out.isEmpty());
}

// No name generator is given, so gtest numbers these cases, and PrintTo is what shows their names.
// The unreadable Bad.fnt counts neither in the list of names nor in the range 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliRenderErrors,
    ::testing::Values(
        RenderError{"UnknownName", {"--font", "Z", "x"}, 1, "no font named \"Z\" (fonts: A, B)"},
        RenderError{"IndexBeyond", {"--font", "2", "x"}, 1, "no font 2: the fonts are 0 to 1"},
        RenderError{"ZeroSize", {"--size", "0x10", "x"}, 2, "--size 0x10: expected WIDTHxHEIGHT"},
        RenderError{"HugeSize", {"--size", "100000x10", "x"}, 2, "each 1 to 1024"},
        RenderError{"SizeWithoutHeight", {"--size", "72", "x"}, 2, "expected WIDTHxHEIGHT"},
        RenderError{"CharacterAboveFF",
                    {QString::fromUtf8("\u2192")},
                    1,
                    "the character \u2192 (U+2192) is not one of U+0001 to U+00FF or Windows-1252's"},
        RenderError{"NoText", {}, 2, "missing argument"}));

TEST_F(CliFontsTest, RenderWithoutFontsFails)
{
    QDir().mkpath(Path("none"));
    // A folder that exists but holds no fonts and a folder that does not exist give different
    // messages, though the same exit code.
    CliResult result = Run({"render", "--fonts", Path("none"), "x"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(("no fonts found in " + Path("none")).toUtf8()))
        << result.err.toStdString();

    result = Run({"render", "--fonts", Path("missing"), "x"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains((Path("missing") + ":no such folder").toUtf8()))
        << result.err.toStdString();
}

// The first and last of the 8 rows are blank. Each byte is a row with its highest bit at the left:
// 0x30 is 0011 0000, lamps in columns 2 and 3, and 0x48 is 0100 1000, lamps in columns 1 and 4.
const test::BdfGlyph kA{65, 6, 6, 8, 0, -1, {"00", "30", "48", "48", "78", "48", "48", "00"}};
// A space without any bitmap rows, which the import must accept and still give a width.
const test::BdfGlyph kSpace{32, 6, 0, 0, 0, 0, {}};

TEST_F(CliFontsTest, FontImportMakesAFontThatRenders)
{
    const QString bdf = WriteFile("in/a.bdf", QByteArray::fromStdString(test::BdfText({kSpace, kA})));
    // The same command runs twice, with only the folder created in between, so the folder is the
    // sole reason for the first failure.
    const CliResult imported = Run({"font-import", bdf, "-o", Path("out/Mine.fnt")});
    ASSERT_EQ(imported.exitCode, 1) << "the output folder does not exist yet";
    QDir().mkpath(Path("out"));
    const CliResult made = Run({"font-import", bdf, "-o", Path("out/Mine.fnt")});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    // The height is 6, not 8, because the blank rows above and below the A are dropped.
    EXPECT_EQ(made.out, (Path("out/Mine.fnt") + ": height 6, 2 glyphs, space 3 columns\n").toUtf8());

    const CliResult result = Run({"render", "--fonts", Path("out"), "--font", "Mine", "--size", "6x6", "A"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The six remaining rows appear just as the bitmap has them, beginning with 0x30 as ..##.. and
    // with the bar 0x78 as .####. in the fourth row.
    EXPECT_EQ(Lines(result.out), (QStringList{"..##..", ".#..#.", ".#..#.", ".####.", ".#..#.", ".#..#."}));
}

TEST_F(CliFontsTest, FontImportRefusesWithAClearMessage)
{
    const QString good = WriteFile("a.bdf", QByteArray::fromStdString(test::BdfText({kSpace, kA})));
    // FF80 sets nine bits, one column over the limit of 8. This is the file's one glyph and an
    // ordinary letter, and the import fails rather than leaving it out.
    const QString wide =
        WriteFile("wide.bdf", QByteArray::fromStdString(test::BdfText({{'W', 9, 9, 1, 0, 0, {"FF80"}}})));

    CliResult result = Run({"font-import", wide, "-o", Path("W.fnt")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, ("lumivane-cli: " + wide +
                           ":the glyph of code 87 (W) is 9 columns wide at 8 pixels; at most 8\n")
                              .toUtf8());
    EXPECT_FALSE(QFile::exists(Path("W.fnt")));

    result = Run({"font-import", Path("missing.bdf"), "-o", Path("M.fnt")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains((Path("missing.bdf") + ":").toUtf8())) << result.err.toStdString();

    // These are wrong in the arguments alone: no output, an output without the .fnt ending, an
    // ending without a name, and a space wider than the 8 columns a glyph can have. The input is
    // good, so exit code 2 cannot come from the font.
    const QList<QStringList> usage{{"font-import", good},
                                   {"font-import", good, "-o", Path("out.txt")},
                                   {"font-import", good, "-o", Path(".fnt")},
                                   {"font-import", good, "-o", Path("S.fnt"), "--space-width", "9"}};
    for (const QStringList& args : usage) {
        result = Run(args);
        EXPECT_EQ(result.exitCode, 2) << args.join(' ').toStdString();
    }
}

// Wraps one screen in a complete project, so that a test states just the screen it is about. The
// size of 72 by 10 matches the default of render, which lets both pictures be compared.
QJsonObject TextProject(const QJsonObject& screen)
{
    QJsonArray positions;
    // The project carries 30 positions, and the unused ones are empty arrays rather than being
    // left out.
    for (int p = 0; p < 30; ++p)
        positions.append(QJsonArray());
    // Position 0 refers to the screen by its index, 0, the only one in the list.
    positions[0] = QJsonArray{QJsonObject{{"screen", 0}, {"time", 43}}};
    return QJsonObject{{"width", 72},
                       {"height", 10},
                       {"mode", 4},
                       {"lines", QJsonArray{"", "", ""}},
                       {"screens", QJsonArray{screen}},
                       {"positions", positions}};
}

TEST_F(CliFontsTest, BuildRendersTextScreensWithTheNamedFont)
{
    const QString folder = FontFolder();
    // A default QJsonValue is null and stands for a screen without a font, which gets the first
    // font, A. The name B and the number 1 both mean the second font.
    for (const QJsonValue& font : {QJsonValue(), QJsonValue("B"), QJsonValue(1)}) {
        QJsonObject screen{{"text", "AB"}, {"isText", true}};
        // The key is left out altogether rather than written as null, so the default is tested as
        // a project without the setting would use it.
        if (!font.isUndefined() && !font.isNull())
            screen.insert("font", font);
        const QString json = WriteFile("text.json", QJsonDocument(TextProject(screen)).toJson());
        // Each round writes the same output, so build has to replace an existing file without
        // being told to.
        CliResult result = Run({"build", json, "-o", Path("text.gdf"), "--fonts", folder});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        // Dumping the built file as JSON lets the test read the stored pixels row by row instead
        // of knowing the binary layout.
        result = Run({"dump", Path("text.gdf")});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        const QJsonObject dumped =
            QJsonDocument::fromJson(result.out).object().value("screens")[0].toObject();
        EXPECT_TRUE(dumped.value("isText").toBool());
        const QJsonArray rows = dumped.value("pixels").toArray();
        // Font A fills 7 rows and font B 8, so row 7 is the one that tells them apart.
        const int height = font.isUndefined() || font.isNull() ? 7 : 8;
        const QString glyphRow = QString(28, '.') + "#####" + QString(5, '.') + "#####" + QString(29, '.');
        for (int y = 0; y < 10; ++y)
            EXPECT_EQ(rows.at(y).toString(), y < height ? glyphRow : QString(72, '.')) << y;
    }
}

TEST_F(CliFontsTest, BuildAndDumpCarryWindows1252CharactersAsTheirBytes)
{
    // Windows-1252 stores the euro sign as the single byte 0x80 and the curly quotes as 0x93 and
    // 0x94. In the JSON input they are UTF-8 sequences of several bytes, so build must convert
    // them.
    const QString price = QString::fromUtf8("\u20ac 4,99");
    QJsonObject project = TextProject({{"text", price}, {"isText", true}});
    project.insert("lines", QJsonArray{QString::fromUtf8("\u201cSale\u201d"), "", ""});
    const QString json = WriteFile("euro.json", QJsonDocument(project).toJson());
    CliResult result = Run({"build", json, "-o", Path("euro.gdf")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();

    QFile gdf(Path("euro.gdf"));
    ASSERT_TRUE(gdf.open(QIODevice::ReadOnly));
    const QByteArray image = gdf.readAll();
    // A hex escape in C++ takes in every hex digit that follows. S and the space end it here; text
    // starting with a letter from a to f or a digit would need the literal split in two.
    EXPECT_TRUE(image.contains("\x93Sale\x94")) << "the line's bytes";
    EXPECT_TRUE(image.contains("\x80 4,99")) << "the screen's text";

    result = Run({"dump", Path("euro.gdf")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QJsonObject dumped = QJsonDocument::fromJson(result.out).object();
    // The dump has to turn the bytes back into the original characters, not show them as control
    // codes.
    EXPECT_EQ(dumped.value("lines")[0].toString(), QString::fromUtf8("\u201cSale\u201d"));
    const QJsonObject screen = dumped.value("screens")[0].toObject();
    EXPECT_EQ(screen.value("text").toString(), price);
    // The shipped font 0 draws the euro sign: its screen differs from " 4,99".
    result = Run({"render", " 4,99"});
    ASSERT_EQ(result.exitCode, 0);
    // Without this, a font lacking the euro sign would pass the comparison below, as both pictures
    // would leave it out alike.
    EXPECT_NE(screen.value("pixels").toVariant().toStringList(), Lines(result.out));
    result = Run({"render", price});
    // The pixels in the built file must equal what render draws for the same text, so the two
    // commands agree on font, position and characters.
    EXPECT_EQ(screen.value("pixels").toVariant().toStringList(), Lines(result.out));
}

TEST_F(CliFontsTest, BuildNamesTheScreenWhoseFontIsMissing)
{
    const QString json =
        WriteFile("text.json",
                  QJsonDocument(TextProject({{"text", "AB"}, {"isText", true}, {"font", "Nope"}})).toJson());
    // The folder does hold fonts, so the failure is due to the name and not to an empty folder.
    const CliResult result = Run({"build", json, "-o", Path("text.gdf"), "--fonts", FontFolder()});
    EXPECT_EQ(result.exitCode, 1);
    // The message gives the screen's index in the project as well as the font's name, so the
    // faulty entry can be found among many.
    EXPECT_TRUE(result.err.contains("screens[0]")) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("no font named \"Nope\"")) << result.err.toStdString();
    // A failed build leaves no output that could be taken for a finished one.
    EXPECT_FALSE(QFile::exists(Path("text.gdf")));
}

}  // namespace
}  // namespace lumivane
