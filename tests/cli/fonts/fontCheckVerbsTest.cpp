// font-check and font-export, run as the built lumivane-cli.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "cliRunner.h"
#include "tests/text/fontFixtures.h"

namespace lumivane {
namespace {

using testing::Bytes;
using testing::CliResult;

// Runs the built tool on fonts written to a temporary folder and compares its exit code, standard
// output and standard error with exact expectations. A test first writes its fonts through
// WriteFont or WriteFile, then hands their paths to Run, and looks at what the tool wrote through
// Read. The folder is the state these helpers share, and gtest makes a new fixture for each test,
// so no file carries over from one test to the next. Font checks exit with 0 when nothing is
// found, 1 when something is, and 2 when the font or format cannot be used.
class CliFontCheckTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir_.filePath(name); }

    QString WriteFont(const QString& name, const TmyChars& font) const
    {
        return WriteFile(name, Bytes(FontFileBytes(font)));
    }

    QString WriteFile(const QString& name, const QByteArray& bytes) const
    {
        return testing::WriteTestFile(Path(name), bytes);
    }

    // A file that cannot be opened reads as empty, so a missing output fails the comparison with
    // its expected text instead of stopping the test.
    QByteArray Read(const QString& name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    CliResult Run(const QStringList& args) const
    {
        // The variables are set on a copy, so the test process keeps its own environment while the
        // child gets everything else unchanged. Pointing XDG_DATA_HOME into the temporary folder
        // keeps fonts installed by the user out of the results.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", Path("data"));
        return testing::RunCli(args, environment);
    }

    // H and M drawn alike, O and 0 a lamp apart, no x.
    static TmyChars PoorFont()
    {
        TmyChars font = test::LegibleFont();
        font.chars['M'] = font.chars['H'];
        // The copy has to come before the change to row 0. 0x80 is a single lit lamp, so the
        // reported difference of one lamp also relies on row 0 of O differing from 0x80 in exactly
        // one bit.
        font.chars['0'] = font.chars['O'];
        font.chars['0'].rows[0] = 0x80;
        font.chars['x'] = TMyChar{};
        return font;
    }

    QTemporaryDir dir_;
};

TEST_F(CliFontCheckTest, NamesWhatItFindsByTheGlyphsCharacters)
{
    const CliResult result = Run({"font-check", WriteFont("Poor.fnt", PoorFont())});
    EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
    // Within a pair the lower code comes first, and the lines follow the code of their first
    // character: 0 is 48, H is 72, x is 120. The whole output is compared, so a further lookalike
    // pair in LegibleFont would fail here too.
    EXPECT_EQ(QString::fromUtf8(result.out), QStringLiteral("\"0\" and \"O\" differ in one lamp\n"
                                                            "\"H\" and \"M\" look the same\n"
                                                            "\"x\" has no lamps\n"));
    // Findings are the command's result and go to standard output; standard error stays empty even
    // though the exit code is 1.
    EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
}

TEST_F(CliFontCheckTest, NothingFoundInAFontFileOrAFontOfTheFolders)
{
    WriteFont("fonts/Clear.fnt", test::LegibleFont());
    // The same font is reached in three ways: by path, by name and by index. It is the one font in
    // the folder, so its index is 0.
    for (const QStringList& args : {QStringList{"font-check", Path("fonts/Clear.fnt")},
                                    QStringList{"font-check", "--fonts", Path("fonts"), "Clear"},
                                    QStringList{"font-check", "--fonts", Path("fonts"), "0"}}) {
        const CliResult result = Run(args);
        EXPECT_EQ(result.exitCode, 0) << args.join(' ').toStdString() << result.err.toStdString();
        EXPECT_EQ(result.out, "nothing found\n");
    }
}

TEST_F(CliFontCheckTest, TheSignsFormatWithFormat)
{
    TmyChars descending = test::LegibleFont();
    descending.chars['g'].rows[6] = 0x80;  // row 6 is the seventh
    const QString font = WriteFont("Descending.fnt", descending);
    // A sign of 6 rows shows rows 0 to 5, so the lamp in row 6 is lost. The 72x10 format below has
    // rows 0 to 9 and holds the same font whole.
    const CliResult cut = Run({"font-check", "--format", "33x6", font});
    EXPECT_EQ(cut.exitCode, 1) << cut.err.toStdString();
    EXPECT_EQ(cut.out, "glyphs reach below the sign's 6 rows and are cut\n");
    EXPECT_EQ(Run({"font-check", "--format", "72x10", font}).exitCode, 0);
}

struct FontCheckErrorCase {
    const char* name;
    QStringList args;  // after "font-check --fonts FOLDER"; FOLDER/... for a file there
    const char* message;
};

// gtest finds this overload by argument-dependent lookup and prints the case's name in failures
// instead of a dump of its bytes.
void PrintTo(const FontCheckErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

class CliFontCheckErrors : public CliFontCheckTest, public ::testing::WithParamInterface<FontCheckErrorCase> {};

TEST_P(CliFontCheckErrors, ExitWithTwo)
{
    WriteFont("fonts/Clear.fnt", test::LegibleFont());
    // One byte of value 20. It is read as the font's height, one above the limit of 19, so the
    // file is refused before any glyph matters. It also lies in the folder of the name lookup,
    // where the list of fonts must still be just Clear.
    WriteFile("fonts/Tall.fnt", QByteArray(1, 20));
    QStringList args{"font-check", "--fonts", Path("fonts")};
    // The table is built before any temporary folder exists, so its paths carry the placeholder
    // FOLDER/, whose 7 characters are cut off here and replaced by the real path. The expected
    // message gets the same treatment below.
    for (const QString& arg : GetParam().args)
        args << (arg.startsWith("FOLDER/") ? Path("fonts/" + arg.mid(7)) : arg);
    const CliResult result = Run(args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
    QString message = QString::fromUtf8(GetParam().message);
    message.replace("FOLDER/", Path("fonts/"));
    EXPECT_TRUE(QString::fromUtf8(result.err).contains(message)) << result.err.toStdString();
}

const FontCheckErrorCase kFontCheckErrorCases[] = {
    {"NoSuchFile", {"FOLDER/Missing.fnt"}, "FOLDER/Missing.fnt:no such file"},
    {"NoSuchFont", {"Missing"}, "no font named \"Missing\" (fonts: Clear)"},
    {"NotAFont", {"FOLDER/Tall.fnt"}, "FOLDER/Tall.fnt:Chybny vstupny subor (height 20, at most 19)"},
    {"NoFont", {}, "lumivane-cli font-check"},
    {"NoSuchFormat", {"--format", "10x10", "Clear"}, "--format 10x10: expected one of 72x10, 64x10"},
};

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(FontCheck, CliFontCheckErrors, ::testing::ValuesIn(kFontCheckErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliFontCheckTest, ExportedBdfImportsBackWithoutTrimmingToTheSameFont)
{
    TmyChars font = PoorFont();
    font.chars['!'].width = 3;  // wider than its lamps, which trimming would undo
    const QString fnt = WriteFont("Poor.fnt", font);
    const CliResult exported = Run({"font-export", fnt, "-o", Path("Poor.bdf")});
    // The steps build on each other, so a failed export ends the test here rather than failing
    // again on a file that was not made.
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_EQ(exported.out, (Path("Poor.bdf") + ": 7 rows\n").toUtf8());
    EXPECT_TRUE(Read("Poor.bdf").startsWith("STARTFONT 2.1\n"));

    // Without --no-trim the import would fit the width of the exclamation mark to its lamps, and
    // the 3 set above would be lost.
    const CliResult imported = Run({"font-import", "--no-trim", Path("Poor.bdf"), "-o", Path("Back.fnt")});
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    // Compared byte for byte, so the empty x and the identical H and M have to survive the trip
    // through BDF as well.
    EXPECT_EQ(Read("Back.fnt"), Read("Poor.fnt"));
}

TEST_F(CliFontCheckTest, ExportNeverReplacesAFileUnasked)
{
    const QString fnt = WriteFont("Clear.fnt", test::LegibleFont());
    WriteFile("Taken.bdf", "mine");
    const CliResult refused = Run({"font-export", fnt, "-o", Path("Taken.bdf")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains((Path("Taken.bdf") + ":the file exists (--force replaces it)").toUtf8()))
        << refused.err.toStdString();
    // The refusal must come before the output is opened for writing, since opening it would
    // already have emptied it.
    EXPECT_EQ(Read("Taken.bdf"), "mine");

    const CliResult forced = Run({"font-export", fnt, "-o", Path("Taken.bdf"), "--force"});
    EXPECT_EQ(forced.exitCode, 0) << forced.err.toStdString();
    EXPECT_TRUE(Read("Taken.bdf").startsWith("STARTFONT 2.1\n"));
}

TEST_F(CliFontCheckTest, ExportRefusals)
{
    const QString fnt = WriteFont("Clear.fnt", test::LegibleFont());
    const QString empty = WriteFont("Empty.fnt", EmptyFont(0));
    // Wrong arguments exit with 2, while a font that cannot be read or exported exits with 1. In
    // the second case the output named is the input font itself.
    const struct {
        QStringList args;
        int exitCode;
        QString message;
    } cases[] = {
        {{"font-export", fnt}, 2, "missing -o NAME.bdf"},
        {{"font-export", fnt, "-o", Path("Clear.fnt")}, 2, Path("Clear.fnt") + ": a BDF file is named NAME.bdf"},
        {{"font-export", empty, "-o", Path("Empty.bdf")}, 1,
         empty + ":a font of no rows has no glyphs to export"},
        {{"font-export", Path("Missing.fnt"), "-o", Path("Missing.bdf")}, 1, Path("Missing.fnt") + ":no such file"},
    };
    for (const auto& c : cases) {
        const CliResult result = Run(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(QString::fromUtf8(result.err).contains(c.message)) << result.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(Path("Empty.bdf")));
    // The input was also named as an output above, so its bytes are checked to be untouched.
    EXPECT_EQ(Read("Clear.fnt"), Bytes(FontFileBytes(test::LegibleFont())));
}

}  // namespace
}  // namespace lumivane
