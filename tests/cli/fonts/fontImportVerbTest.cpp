// font-import over every kind of font file, run as the built lumivane-cli.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "tests/namedPipe.h"
#include "cliRunner.h"
#include "tests/text/fontFixtures.h"

namespace lumivane {
namespace {

using testing::CliResult;
using testing::RunCli;

using testing::Bytes;

// Makes font files of several formats, or takes them from the system's font folders, has the built
// tool import them and checks the messages, exit codes and files that result. Generated fonts go
// from the fixture builders through Write into a temporary folder, RunCli runs the import on them,
// and ReadFile or a render run shows what was made. A file that cannot be opened reads as empty
// bytes. Output folders must be created before a run that writes into them. Two tests need the
// DejaVu Sans Mono font installed at its fixed path, and one of these also needs the X11 font 5x7.
QByteArray ReadFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fonts from here differ in the top row of the A, whose highest bit is the leftmost lamp: 0xF800
// starts with five set bits and draws #####, while 0x2000 draws a single lamp in the third column.
// That one row tells the imported fonts apart.
std::vector<uint8_t> Fnt(const std::string& face, uint16_t topOfA)
{
    return test::SmallFnt(face, 0, test::RowsOfA(topOfA));
}

class CliFontImportTest : public ::testing::Test {
protected:
    // The file is closed when the function returns, which flushes the bytes to disk before the
    // tool opens it. The check is an EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    QString Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(dir_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    // Skipping empty parts drops the piece after the final newline, so the number of entries is
    // the number of lines printed.
    static QStringList Lines(const QByteArray& out)
    {
        return QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir dir_;
};

TEST_F(CliFontImportTest, ListsTheFacesOfAFonAndImportsTheOneChosen)
{
    const QString fon = Write("two.fon", Bytes(test::FonBytes({Fnt("Thin", 0x2000), Fnt("Wide", 0xF800)})));
    CliResult result = RunCli({"font-import", "--list", fon});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(Lines(result.out), (QStringList{"0\tThin\tRegular\tWindows FNT\tstrikes 7",
                                              "1\tWide\tRegular\tWindows FNT\tstrikes 7"}));

    // With a folder as the output, --name supplies the file name, here Wide.fnt.
    QDir().mkpath(Path("fonts"));
    result = RunCli({"font-import", fon, "--face", "1", "--name", "Wide", "-o", Path("fonts")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, (Path("fonts/Wide.fnt") + ": height 7, 96 glyphs, space 3 columns\n").toUtf8());

    // The euro sign of the text is the font's code 128.
    result = RunCli({"render", "--fonts", Path("fonts"), "--size", "13x7", QString::fromUtf8("A\u20ac")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The A fills columns 0 to 4 and the euro sign columns 8 to 12, which together take the full
    // width of 13. The solid first row of the A proves that face 1 was imported: face 0 would show
    // one lamp there.
    EXPECT_EQ(Lines(result.out),
              (QStringList{"#####........", ".#.#......###", "#...#....#...", "#####...####.",
                           "#...#...####.", "#...#....#...", "#...#.....###"}));

    // Faces count from 0, so 2 is the first number past the end of a file with two faces.
    result = RunCli({"font-import", fon, "--face", "2", "-o", Path("fonts")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, ("lumivane-cli: " + fon + ":no face 2: the file has 2 faces, 0 to 1\n").toUtf8());
}

TEST_F(CliFontImportTest, NamesAnImportedScalableFontAfterItsFaceAndWarnsOfExtrasLeftOut)
{
    QDir().mkpath(Path("fonts"));
    const CliResult result = RunCli({"font-import", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                                     "--size", "9", "-o", Path("fonts")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList made = QDir(Path("fonts")).entryList({"*.fnt"});
    // An ASSERT, because the lines below index the first entry. The start of the generated name is
    // left open; its end must hold the face and the pixel size asked for.
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(made[0].endsWith(" DejaVu Sans Mono 9px.fnt")) << made[0].toStdString();
    EXPECT_TRUE(result.out.startsWith(Path("fonts/" + made[0]).toUtf8())) << result.out.toStdString();

    // A wide em dash is named on standard error; the font is made without it.
    const test::BdfGlyph a{65, 6, 6, 8, 0, -1, {"00", "30", "48", "48", "78", "48", "48", "00"}};
    // FF80 is nine set bits in a row, one column more than a glyph may have. Windows-1252 puts the
    // em dash at code 151, which is the number the warning gives.
    const test::BdfGlyph emDash{0x2014, 10, 9, 1, 0, 2, {"FF80"}};
    const QString bdf = Write("dash.bdf", QByteArray::fromStdString(test::BdfText({a, emDash})));
    const CliResult warned = RunCli({"font-import", bdf, "-o", Path("Dash.fnt")});
    ASSERT_EQ(warned.exitCode, 0) << warned.err.toStdString();
    EXPECT_EQ(warned.err,
              ("lumivane-cli: warning: " + bdf +
               QString::fromUtf8(":the glyph of code 151 (\u2014) is 9 columns wide at 8 pixels; at "
                                 "most 8, left out\n"))
                  .toUtf8())
        << warned.err.toStdString();
    EXPECT_TRUE(QFile::exists(Path("Dash.fnt")));
}

TEST_F(CliFontImportTest, DamagedFilesOfEveryKindAreRefusedNamingTheFile)
{
    QFile pcfFile("/usr/share/fonts/X11/misc/5x7.pcf.gz");
    ASSERT_TRUE(pcfFile.open(QIODevice::ReadOnly));
    const QByteArray pcf = pcfFile.readAll();
    QFile ttfFile("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    ASSERT_TRUE(ttfFile.open(QIODevice::ReadOnly));
    // The first 3000 bytes keep a valid beginning of the font but cut off the rest.
    const QByteArray ttf = ttfFile.read(3000);
    const QByteArray fnt = Bytes(Fnt("Thin", 0x2000));
    const QByteArray fon = Bytes(test::FonBytes({Fnt("Thin", 0x2000)}));
    // Cutting this text before BITMAP leaves a glyph that is announced but has no rows.
    const std::string bdf = test::BdfText({{65, 6, 1, 1, 0, 0, {"80"}}});
    const QList<QPair<QString, QByteArray>> damaged{
        {"cut.bdf", QByteArray::fromStdString(bdf.substr(0, bdf.find("BITMAP")))},
        {"cut.pcf.gz", pcf.left(pcf.size() / 2)},
        {"cut.fnt", fnt.left(200)},
        {"cut.fon", fon.left(300)},
        {"cut.ttf", ttf},
        {"text.ttf", "This is no font.\n"},
    };
    // Each case writes to the same output name, so the check that it is absent has to hold after
    // every run, not just at the end.
    for (const auto& [name, bytes] : damaged) {
        const QString file = Write(name, bytes);
        const CliResult result = RunCli({"font-import", file, "-o", Path("out.fnt")});
        EXPECT_EQ(result.exitCode, 1) << name.toStdString();
        // The message must start with the file's path, so that a user who imports several fonts
        // can tell which one was refused.
        EXPECT_TRUE(result.err.startsWith(("lumivane-cli: " + file + ":").toUtf8()))
            << result.err.toStdString();
        EXPECT_FALSE(QFile::exists(Path("out.fnt"))) << name.toStdString();
    }
}

TEST_F(CliFontImportTest, APipeOrAFolderIsRefusedWithoutWaiting)
{
    const QString fifo = Path("pipe.ttf");
    // encodeName turns the path into the bytes the file system uses.
    if (!testing::MakeNamedPipe(QFile::encodeName(fifo).constData()))
        GTEST_SKIP() << "no named pipes among this system's files";
    // Opening a named pipe for reading normally blocks until a writer opens it, and no writer ever
    // comes here. The tool therefore has to look at the kind of file before reading it; 30 seconds
    // is a generous bound for a slow machine.
    QElapsedTimer timer;
    timer.start();
    CliResult result = RunCli({"font-import", fifo, "-o", Path("out.fnt")});
    EXPECT_LT(timer.elapsed(), 30000);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, ("lumivane-cli: " + fifo + ":not a regular file (a named pipe)\n").toUtf8());

    result = RunCli({"font-import", "--list", dir_.path()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, ("lumivane-cli: " + dir_.path() + ":not a regular file (a folder)\n").toUtf8());
}

TEST_F(CliFontImportTest, AnExistingFontFileIsReplacedOnlyWithForce)
{
    const QString thin = Write("thin.fnt", Bytes(Fnt("Thin", 0x2000)));
    const QString wide = Write("wide.fnt", Bytes(Fnt("Wide", 0xF800)));
    QDir().mkpath(Path("fonts"));
    const QString made = Path("fonts/F.fnt");
    // Both forms of output lead to the same path, fonts/F.fnt, so one set of checks serves them
    // both.
    for (const QStringList& output :
         {QStringList{"-o", made}, QStringList{"--name", "F", "-o", Path("fonts")}}) {
        // The second round would otherwise find the file of the first, and the plain import that
        // follows would be refused.
        QFile::remove(made);
        ASSERT_EQ(RunCli(QStringList{"font-import", thin} + output).exitCode, 0);
        const QByteArray before = ReadFile(made);

        CliResult result = RunCli(QStringList{"font-import", wide} + output);
        EXPECT_EQ(result.exitCode, 1) << output.join(' ').toStdString();
        EXPECT_EQ(result.err,
                  ("lumivane-cli: " + made + ":the file exists (--force replaces it)\n").toUtf8());
        EXPECT_EQ(ReadFile(made), before);

        result = RunCli(QStringList{"font-import", wide, "--force"} + output);
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        // The bytes differ because the fonts have different top rows in their A, so a replacement
        // that did nothing would be noticed.
        EXPECT_NE(ReadFile(made), before);
    }
    // Hidden files are listed too, so a temporary file left beside the font, by a refused or a
    // forced import, would show up.
    EXPECT_EQ(QDir(Path("fonts")).entryList(QDir::Files | QDir::Hidden), QStringList{"F.fnt"});
}

TEST_F(CliFontImportTest, WrongOptionsAreUsageErrors)
{
    const QString fnt = Write("a.fnt", Bytes(Fnt("Thin", 0x2000)));
    QDir().mkpath(Path("fonts"));
    // The sizes lie just outside the range accepted. The names fail for different reasons: one is
    // given with a file as output, others hold a path separator, a leading dot or a control
    // character, and .fnt leaves nothing once its ending is taken off.
    const QList<QStringList> usage{
        {"font-import", fnt, "--size", "0", "-o", Path("x.fnt")},
        {"font-import", fnt, "--size", "256", "-o", Path("x.fnt")},
        {"font-import", fnt, "--face", "-1", "-o", Path("x.fnt")},
        {"font-import", fnt, "--name", "N", "-o", Path("x.fnt")},
        {"font-import", fnt, "--name", "../N", "-o", Path("fonts")},
        {"font-import", fnt, "--name", ".hidden", "-o", Path("fonts")},
        {"font-import", fnt, "--name", "two\nlines", "-o", Path("fonts")},
        {"font-import", fnt, "--name", "tab\t", "-o", Path("fonts")},
        {"font-import", fnt, "--name", ".fnt", "-o", Path("fonts")},
    };
    for (const QStringList& args : usage) {
        const CliResult result = RunCli(args);
        EXPECT_EQ(result.exitCode, 2) << args.join(' ').toStdString();
    }
    EXPECT_TRUE(QDir(Path("fonts")).isEmpty());

    // A name given with its .fnt names the same file (which --force lets the
    // later runs replace).
    for (const char* given : {"Thin.fnt", "Thin.FNT", "Thin"}) {
        const CliResult result =
            RunCli({"font-import", fnt, "--name", given, "--force", "-o", Path("fonts")});
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        // A list of exactly one entry also shows that Thin.FNT did not produce a second file with
        // the ending in another case or doubled.
        EXPECT_EQ(QDir(Path("fonts")).entryList(QDir::Files), QStringList{"Thin.fnt"}) << given;
    }
}

}  // namespace
}  // namespace lumivane
