/*
 * Runs the info, dump and build verbs through RunCli and checks the exit code, the two output
 * streams and the files left behind. Helpers assemble a project as a QJsonObject, the fixture
 * writes it into a temporary folder, build compiles it to a .gdf image, and info or dump reads
 * that image back. Many expected values are exact bytes, sizes and messages that follow from the
 * image layout, so a change of layout or wording shows up here. Bad data is expected to end with
 * code 1 and wrong usage with code 2; the last test also walks through the help of other verbs.
 */
#ifdef _WIN32
#include <windows.h>
#endif
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "tests/namedPipe.h"
#include "cliRunner.h"
#include "model/memImage.h"
#include "model/platformFiles.h"

namespace lumivane {
namespace {

using testing::RunCli;

// Draws a repeatable pattern, one text per display row, with "#" where x * 5 + y * 3 + seed
// divides by 7. With seed 0, row 0 has "#" at x = 0, 7, 14 and row 1 at x = 5, 12, since 25 + 3 =
// 28. Seeds that differ by a multiple of 7 give the same picture.
QJsonArray Rows(int width, int height, int seed)
{
    QJsonArray rows;
    for (int y = 0; y < height; ++y) {
        QString row;
        for (int x = 0; x < width; ++x)
            row += ((x * 5 + y * 3 + seed) % 7 == 0) ? QLatin1Char('#') : QLatin1Char('.');
        rows.append(row);
    }
    return rows;
}

// A project needs exactly 30 lists here even when no position has frames; the "29 positions" case
// below is refused. Callers overwrite single entries of the result.
QJsonArray EmptyPositions()
{
    QJsonArray positions;
    for (int p = 0; p < 30; ++p)
        positions.append(QJsonArray());
    return positions;
}

// A project with shared and unused screens, a long text and Latin-1 bytes.
QJsonObject VariedProject(int width, int height)
{
    QJsonArray screens;
    screens.append(QJsonObject{{"text", "A"}, {"isText", true}, {"pixels", Rows(width, height, 1)}});
    screens.append(QJsonObject{{"text", QString::fromUtf8("caf\u00e9 \u00ff")}, {"isText", false},
                               {"pixels", Rows(width, height, 2)}});
    // No frame refers to index 2, so build drops this screen. Because it is the last one, the
    // indexes 0 and 1 stay as they are, and the round trip can look for the second text at index
    // 1.
    screens.append(QJsonObject{{"text", "unused"}, {"isText", false}, {"pixels", Rows(width, height, 3)}});
    QJsonArray positions = EmptyPositions();
    // Times 255 and 0 (in position 17) are the two ends of a frame's range. Screen 1 is shown in
    // both positions, so one screen record has to serve two animations.
    positions[0] = QJsonArray{QJsonObject{{"screen", 0}, {"time", 43}}, QJsonObject{{"screen", 1}, {"time", 255}}};
    positions[17] = QJsonArray{QJsonObject{{"screen", 1}, {"time", 0}}};
    // The third line is exactly at the limit of 16 bytes: its é must count as one byte, although
    // it takes two in the JSON file's UTF-8.
    return QJsonObject{{"width", width},
                       {"height", height},
                       {"mode", 2},
                       {"lines", QJsonArray{"Hello", "", QString::fromUtf8("sixteen bytes \u00e9!")}},
                       {"screens", screens},
                       {"positions", positions}};
}

// gtest makes a new fixture object for each test, so each test has a folder of its own and names
// such as "esc.json" cannot clash between tests.
class CliImageTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir_.filePath(name); }

    QString WriteFile(const QString& name, const QByteArray& bytes) const
    {
        // Opening for writing empties a file that is already there, so loops may reuse one name.
        // The QFile closes when the function returns, which puts the bytes on disk before RunCli
        // looks at them.
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return Path(name);
    }
    QString WriteJson(const QString& name, const QJsonObject& project) const
    {
        return WriteFile(name, QJsonDocument(project).toJson());
    }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened reads as no bytes, just like an empty one, so the tests
        // check build's exit code before they use the result.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
};

// What dump prints must hold all that build needs: compiling the dumped project again has to give
// the first image byte for byte. The names are reused for each format, so build must also replace
// an output that is already there.
TEST_F(CliImageTest, BuildDumpBuildGivesIdenticalBytes)
{
    // The widths 60 and 33 are not multiples of 8, so their rows do not fill whole packed bytes.
    const int formats[][2] = {{72, 10}, {64, 10}, {60, 10}, {48, 14}, {48, 16}, {33, 6}};
    for (const auto& f : formats) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(f[0]).arg(f[1]).toStdString());
        const QString json = WriteJson("p.json", VariedProject(f[0], f[1]));
        auto built = RunCli({"build", json, "-o", Path("first.gdf")});
        ASSERT_EQ(built.exitCode, 0) << built.err.toStdString();

        const auto dumped = RunCli({"dump", Path("first.gdf")});
        ASSERT_EQ(dumped.exitCode, 0) << dumped.err.toStdString();
        // Two of the three screens are left, and both texts with bytes above 127 must come back as
        // the same characters. The comparison of the images alone would miss a character that
        // build and dump both get wrong in the same way.
        const QJsonObject project = QJsonDocument::fromJson(dumped.out).object();
        EXPECT_EQ(project.value("screens").toArray().size(), 2) << "the unused screen is dropped";
        EXPECT_EQ(project.value("lines").toArray().at(2).toString(), QString::fromUtf8("sixteen bytes \u00e9!"));
        EXPECT_EQ(project.value("screens").toArray().at(1).toObject().value("text").toString(),
                  QString::fromUtf8("caf\u00e9 \u00ff"));

        WriteFile("dumped.json", dumped.out);
        built = RunCli({"build", Path("dumped.json"), "-o", Path("second.gdf")});
        ASSERT_EQ(built.exitCode, 0) << built.err.toStdString();
        EXPECT_EQ(Read(Path("first.gdf")), Read(Path("second.gdf")));
    }
}

// Pins the layout of the smallest useful image. 578 bytes come first, among them the mode and
// three empty lines (4 bytes). The screen record takes 1 + 90 + 1 + 1 + 1 = 94 bytes: length,
// bitmap, kind, "A" and the closing 0. One frame of 3 bytes and 4 closing bytes make 578 + 94 + 3
// + 4 = 679.
TEST_F(CliImageTest, LetterAProjectIs679Bytes)
{
    QJsonArray positions = EmptyPositions();
    positions[0] = QJsonArray{QJsonObject{{"screen", 0}, {"time", 43}}};
    const QJsonObject project{{"width", 72}, {"height", 10}, {"mode", 4}, {"lines", QJsonArray{"", "", ""}},
                              {"screens", QJsonArray{QJsonObject{{"text", "A"}, {"isText", true},
                                                                 {"pixels", Rows(72, 10, 0)}}}},
                              {"positions", positions}};
    ASSERT_EQ(RunCli({"build", WriteJson("a.json", project), "-o", Path("a.gdf")}).exitCode, 0);
    const QByteArray bytes = Read(Path("a.gdf"));
    ASSERT_EQ(bytes.size(), 679);
    // The length byte counts itself: 72 / 8 = 9 bytes a row, times 10 rows, plus 1 is 91. The cast
    // is needed because a QByteArray element is a char, which may be signed.
    EXPECT_EQ(static_cast<uint8_t>(bytes[578]), 91);
    // 578 + 91 = 669 is the first byte after the bitmap. It is 0 for a text screen, where a drawn
    // one has 1, and the text follows it directly.
    EXPECT_EQ(static_cast<uint8_t>(bytes[669]), 0);
    EXPECT_EQ(bytes[670], 'A');

    const auto info = RunCli({"info", Path("a.gdf")});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    const QString text = QString::fromUtf8(info.out);
    EXPECT_TRUE(text.contains("format: 72 x 10")) << text.toStdString();
    EXPECT_TRUE(text.contains("mode: 4 - Normal 1"));
    EXPECT_TRUE(text.contains("screens: 1"));
    EXPECT_TRUE(text.contains(" 00:1 01:0"));
    // 679 / 32768 is 2.07 %, shown with one decimal.
    EXPECT_TRUE(text.contains("size: 679 bytes, 2.1 % of 32768")) << text.toStdString();
}

TEST_F(CliImageTest, InfoShowsControlCharactersAndQuotesEscaped)
{
    // Texts a file may hold that would reach the terminal as commands:
    // clear the screen, a C1 reverse line feed (one of the bytes 128 to 159
    // that Windows-1252 leaves unassigned; the others are its characters), a
    // bell.
    QJsonObject project = VariedProject(72, 10);
    // In Windows-1252 the character › is byte 0x9B, which a terminal could take for a C1 control
    // if it were sent as it is. It has to appear as the character, while 0x8D, which has no
    // character there, has to appear as an escape.
    project.insert("lines",
                   QJsonArray{QString::fromUtf8("\u001b[2J\u0007"), QString::fromUtf8("say \"hi\" \\ \u00e9"),
                              QString::fromUtf8("\u008d31m\u007f\u00a0\u203a")});
    ASSERT_EQ(RunCli({"build", WriteJson("esc.json", project), "-o", Path("esc.gdf")}).exitCode, 0);
    const auto info = RunCli({"info", Path("esc.gdf")});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    const QString text = QString::fromUtf8(info.out);
    EXPECT_TRUE(text.contains(R"(text line 0: "\x1b[2J\x07")")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(R"(text line 1: "say \"hi\" \\ é")"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(R"(text line 2: "\x8d31m\x7f ›")"))) << text.toStdString();
    // Looks at the whole output, not just the text lines. The line feed is the one control
    // character let through; U+007F to U+009F are refused along with those below U+0020.
    for (const QChar c : text) {
        const int code = c.unicode();
        EXPECT_TRUE(code == '\n' || (code >= 0x20 && (code < 0x7F || code > 0x9F)))
            << "U+" << std::hex << code;
    }
}

TEST_F(CliImageTest, DumpEscapesEveryControlCharacterAndReadsBackTheSame)
{
    // JSON demands escapes only for control characters below U+0020, so a plain JSON writer may
    // leave U+007F to U+009F as they are. This test wants those escaped too, without any change to
    // the texts that a reader gets back.
    QJsonObject project = VariedProject(72, 10);
    const QJsonArray lines{QString::fromUtf8("\u001b[2J\u0007"), QString::fromUtf8("\u008d31m\u007f\u00a0"),
                           QString::fromUtf8("\u203a \u20ac")};
    project.insert("lines", lines);
    ASSERT_EQ(RunCli({"build", WriteJson("esc.json", project), "-o", Path("esc.gdf")}).exitCode, 0);
    const auto dumped = RunCli({"dump", Path("esc.gdf")});
    ASSERT_EQ(dumped.exitCode, 0) << dumped.err.toStdString();
    const QString text = QString::fromUtf8(dumped.out);
    for (const QChar c : text) {
        const int code = c.unicode();
        EXPECT_TRUE(code == '\n' || (code >= 0x20 && (code < 0x7F || code > 0x9F))) << "U+" << std::hex << code;
    }
    // Parsing undoes the escapes, so the list must equal the one that went in, including the
    // no-break space and the Windows-1252 characters.
    EXPECT_EQ(QJsonDocument::fromJson(dumped.out).object().value("lines").toArray(), lines);
}

// An image whose 256 screen records are cut to their length byte (L = 1):
// it decodes, but compiled again every screen takes its whole bitmap of a
// 120 x 16 display, far more than the sign holds.
QByteArray ImageThatNoLongerFits()
{
    // The braces set the whole image to 0, so the positions other than 0 keep a zero entry in
    // their table.
    TMemImage image{};
    image[kWidthOffset] = 120;
    image[kHeightOffset] = 16;
    // c is the running write offset. The three empty lines need no code of their own: their
    // closing 0 bytes are already there.
    int c = kHeaderSize + 4;  // the mode and three empty text lines
    image[kHeaderSize] = 4;
    // Table entries are two bytes, low byte first: 578 is stored as 0x42, 0x02.
    const auto putWord = [&](int offset, int value) {
        image[offset] = static_cast<uint8_t>(value & 0xFF);
        image[offset + 1] = static_cast<uint8_t>(value >> 8);
    };
    for (int n = 0; n < kMaxScreens; ++n) {
        // The table entry has to be written before c moves past the record it points to. Each
        // record takes 3 bytes, so screen n starts at 578 + 3 * n.
        putWord(kScreenTableOffset + 2 * n, c);
        for (const uint8_t byte : {1, 1, 0})  // L = 1, drawn, an empty text
            image[c++] = byte;
    }
    // c now stands just behind the last record, where the animation of position 0 begins. Each
    // frame takes 3 bytes, among them the screen number n, which reaches 255 and so just fits a
    // byte, and the time 43.
    putWord(kPositionTableOffset, c);
    for (int n = 0; n < kMaxScreens; ++n)
        for (const int byte : {1, n, 43})
            image[c++] = static_cast<uint8_t>(byte);
    for (const uint8_t byte : {9, 0, 0, 0})
        image[c++] = byte;
    // Only the c bytes in use are returned, 578 + 768 + 768 + 4 = 2118, and not the whole image.
    // The QByteArray copies them, so it does not depend on the local array.
    return QByteArray(reinterpret_cast<const char*>(image.data()), c);
}

TEST_F(CliImageTest, InfoOfAnImageThatNoLongerFitsSaysSoAndFails)
{
    const QString file = WriteFile("big.gdf", ImageThatNoLongerFits());
    const auto info = RunCli({"info", file});
    // The image decodes, so the screens are already listed when the size turns out too large: 256
    // * 243 + 578 + 256 * 3 + 4 = 63558. The output stays without a size line, and the reason goes
    // to the error stream.
    EXPECT_EQ(info.exitCode, 1);
    EXPECT_TRUE(info.out.contains("screens: 256")) << info.out.toStdString();
    EXPECT_FALSE(info.out.contains("size:")) << info.out.toStdString();
    EXPECT_EQ(
        info.err,
        // 256 records of 15 x 16 packed bytes and 3 more, 578 bytes before
        // them and an animation of 256 frames.
        (QStringLiteral("lumivane-cli: %1:compiled again, the project needs 63558 bytes, 30790 more than the "
                        "sign's 32768\n")
             .arg(file))
            .toUtf8());
}

// The project is a plain function pointer, which a lambda without captures converts to, so each
// project is built only when its case runs. The message is a part of the error text, not all of
// it.
struct ErrorCase {
    const char* name;
    QJsonObject (*project)();
    const char* message;
};

// Appends a frame to a position of a copy of the project. Qt's JSON values are handed out as
// copies, so each changed level has to be put back into the one above. The new frame's index
// depends on those before it: position 0 already has two, so a frame added there is
// positions[0][2].
QJsonObject WithFrame(QJsonObject project, int position, const QJsonObject& frame)
{
    QJsonArray positions = project.value("positions").toArray();
    QJsonArray frames = positions.at(position).toArray();
    frames.append(frame);
    positions[position] = frames;
    project.insert("positions", positions);
    return project;
}

// The varied 72 x 10 project with one key of the top level set to value.
QJsonObject WithKey(const char* key, const QJsonValue& value)
{
    QJsonObject project = VariedProject(72, 10);
    // Replaces the value of a known key. A misspelled key such as "mdoe" is added beside the
    // correct one, so the unknown key is the only thing wrong with that project.
    project.insert(key, value);
    return project;
}

// The varied project with one more screen, a text screen without pixels.
QJsonObject WithTextScreen(const QJsonObject& screen)
{
    QJsonObject project = VariedProject(72, 10);
    QJsonArray screens = project.value("screens").toArray();
    // The varied project has the screens 0 to 2, so this one is screens[3] in the messages. No
    // frame shows it, yet its errors must still be reported.
    screens.append(screen);
    project.insert("screens", screens);
    return project;
}

// Each case breaks one thing in a valid project and expects the message to give the path to that
// value, with indexes counted from 0.
TEST_F(CliImageTest, ProjectErrorsNameWhereTheyAre)
{
    const ErrorCase cases[] = {
        // A misspelled key would leave its part out: an empty image that wipes a sign.
        {"misspelled positions", [] { return WithKey("Positions", EmptyPositions()); },
         "Positions: unknown key; a project has width, height, mode, lines, screens, positions"},
        {"misspelled mode", [] { return WithKey("mdoe", 2); }, "mdoe: unknown key"},
        {"screen key",
         [] {
             return WithTextScreen(QJsonObject{{"text", "x"}, {"isText", true}, {"fnt", "A"}});
         },
         "screens[3].fnt: unknown key; a screen has text, isText, pixels, font"},
        {"frame key",
         [] {
             return WithFrame(VariedProject(72, 10), 5, QJsonObject{{"screen", 0}, {"tme", 1}});
         },
         "positions[5][0].tme: unknown key; a frame has screen, time"},
        {"fractional font",
         [] {
             return WithTextScreen(QJsonObject{{"text", "x"}, {"isText", true}, {"font", 1.5}});
         },
         "screens[3].font: not a name or an index"},
        {"huge font",
         [] {
             // 1e30 is a whole number, but no int can hold it, and converting it to one is
             // undefined in C++. The range has to be checked before the conversion.
             return WithTextScreen(QJsonObject{{"text", "x"}, {"isText", true}, {"font", 1e30}});
         },
         "screens[3].font: not a name or an index"},
        {"font list",
         [] {
             return WithTextScreen(QJsonObject{{"text", "x"}, {"isText", true}, {"font", QJsonArray{}}});
         },
         "screens[3].font: not a name or an index"},
        {"huge width", [] { return WithKey("width", 1e30); }, "width: not a whole number"},
        {"lines as text", [] { return WithKey("lines", "Hello"); }, "lines: not a list of 3 texts"},
        {"screens as object", [] { return WithKey("screens", QJsonObject{}); },
         "screens: not a list of screens"},
        {"frames as object",
         [] {
             QJsonArray positions = EmptyPositions();
             positions[4] = QJsonObject{};
             return WithKey("positions", positions);
         },
         "positions[4]: not a list of frames"},
        {"missing screen",
         [] {
             auto p = WithFrame(VariedProject(72, 10), 3, QJsonObject{{"screen", 0}, {"time", 1}});
             // The first added frame is valid, so the error must name the second one, index 1, and
             // not just the position.
             return WithFrame(p, 3, QJsonObject{{"screen", 7}, {"time", 1}});
         },
         "positions[3][1].screen: no screen 7"},
        {"time too long",
         [] {
             return WithFrame(VariedProject(72, 10), 0, QJsonObject{{"screen", 0}, {"time", 256}});
         },
         "positions[0][2].time: 256 is outside 0 to 255"},
        {"short row",
         [] {
             auto p = VariedProject(72, 10);
             auto screens = p.value("screens").toArray();
             auto s = screens.at(1).toObject();
             auto rows = s.value("pixels").toArray();
             rows[2] = QString(71, QLatin1Char('.'));
             s.insert("pixels", rows);
             screens[1] = s;
             p.insert("screens", screens);
             return p;
         },
         "screens[1].pixels[2]: 71 columns; the display has 72"},
        {"not a byte",
         [] {
             auto p = VariedProject(72, 10);
             // U+2192 is in neither Latin-1 nor Windows-1252, so no byte can stand for it.
             p.insert("lines", QJsonArray{"", QString::fromUtf8("\u2192"), ""});
             return p;
         },
         "lines[1]: character 0 (U+2192) is not a byte"},
        {"long line",
         [] {
             auto p = VariedProject(72, 10);
             p.insert("lines", QJsonArray{"", "", "seventeen bytes!!"});
             return p;
         },
         "lines[2]: 17 bytes; it holds at most 16"},
        {"29 positions",
         [] {
             auto p = VariedProject(72, 10);
             auto positions = p.value("positions").toArray();
             positions.removeLast();
             p.insert("positions", positions);
             return p;
         },
         "positions: not a list of 30 lists"},
        {"too tall",
         [] {
             auto p = VariedProject(72, 10);
             p.insert("height", 17);
             return p;
         },
         "height: 17 is outside 1 to 16"},
        {"drawn screen without pixels",
         [] {
             auto p = VariedProject(72, 10);
             auto screens = p.value("screens").toArray();
             // Without isText the screen counts as drawn, and a drawn screen must bring its
             // pixels. The text screens of the earlier cases may leave them out.
             screens.append(QJsonObject{{"text", "x"}});
             p.insert("screens", screens);
             return p;
         },
         "screens[3].pixels: missing"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString json = WriteJson("bad.json", c.project());
        // The output name is the same for each case, and the check below that it does not exist
        // also proves that a refused project leaves no partial image.
        const auto result = RunCli({"build", json, "-o", Path("bad.gdf")});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(json.toUtf8())) << "the message names the file";
        EXPECT_EQ(result.err.count('\n'), 1) << "one line";
        EXPECT_FALSE(QFile::exists(Path("bad.gdf")));
    }
}

// A project that does not fit is refused with "chybne data" and a line
// with the numbers of the limit it passes, each line named after the file
// as file errors do; `write` says it in the same words.
TEST_F(CliImageTest, BuildOfAProjectThatDoesNotFitSaysByHowMuch)
{
    // The number of screens is also the number of frames, and textBytes is the length of each
    // screen's text.
    struct Case {
        const char* name;
        int width;
        int height;
        int screens;
        int textBytes;
        const char* reason;  // empty when it fits
    };
    // 48 x 16: records of 96 packed bytes, the text and 3 more, 578 bytes
    // before them and an animation of 3 bytes a frame and 4.
    const Case cases[] = {
        {"too many screens", 33, 6, 257, 0, "the frames show 257 screens, more than the 256 the sign holds"},
        {"just fits", 48, 16, 198, 60, ""},  // 582 + 198 * 162 = 32658 bytes
        {"too many bytes", 48, 16, 210, 60, "the project needs 34602 bytes, 1834 more than the sign's 32768"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonArray screens, frames;
        for (int i = 0; i < c.screens; ++i) {
            // The pattern repeats after 7 screens, so screens 0 and 7 are equal. The expected
            // sizes count each of them in full: build does not merge equal screens.
            screens.append(QJsonObject{{"text", QString(c.textBytes, QLatin1Char('t'))},
                                       {"pixels", Rows(c.width, c.height, i)}});
            // Each screen needs a frame of its own, because build drops the unused ones and
            // neither limit would be reached.
            frames.append(QJsonObject{{"screen", i}, {"time", 1}});
        }
        QJsonArray positions = EmptyPositions();
        positions[0] = frames;
        QJsonObject project = VariedProject(c.width, c.height);
        // The lines of the varied project would add 5 + 16 = 21 bytes, and the sizes above would
        // no longer hold.
        project.insert("lines", QJsonArray{"", "", ""});
        project.insert("screens", screens);
        project.insert("positions", positions);
        const QString json = WriteJson("big.json", project);
        // The name holds the number of screens, so the image written by the case that fits cannot
        // be mistaken for one left by a refused case.
        const QString output = Path(QStringLiteral("%1.gdf").arg(c.screens));
        const auto result = RunCli({"build", json, "-o", output});
        if (*c.reason == 0) {
            EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
            EXPECT_EQ(QFileInfo(output).size(), 32658);
            continue;
        }
        EXPECT_EQ(result.exitCode, 1);
        // Compares the whole error output: 582 + 210 * 162 = 34602 bytes, which is 1834 over. In
        // the 257-screen case the small 33 x 6 format keeps the bytes far below the limit, so only
        // the count is reported.
        EXPECT_EQ(QString::fromUtf8(result.err),
                  QStringLiteral("lumivane-cli: %1:chybne data\n%1:%2\n").arg(json, QLatin1String(c.reason)));
        EXPECT_FALSE(QFile::exists(output));
    }
}

// The system's words for a folder that is not there.
#ifdef _WIN32
const QString kNoSuchFolder = ":" + QString::fromStdString(WindowsErrorText(ERROR_PATH_NOT_FOUND));
#else
// Only the start of the system's text, as the message is searched for and not compared whole. The
// colon ties it to the file name in front.
const QString kNoSuchFolder = QStringLiteral(":No such file");
#endif

TEST_F(CliImageTest, FileErrors)
{
    struct Case {
        QStringList args;
        QString message;
    };
    // As long as a full image, so the length cannot be what gives it away. Its width and height
    // bytes both read 255, and that format is what the message must name.
    QByteArray erased(32768, char(0xFF));
    const QString erasedFile = WriteFile("erased.gdf", erased);
    const QString broken = WriteFile("broken.json", "{\"width\": 72,");
    const QString good = WriteJson("good.json", VariedProject(72, 10));
    // Has to come before the next step, which cuts its file out of this image. The 62 bytes end
    // inside the 574-byte header.
    EXPECT_EQ(RunCli({"build", good, "-o", Path("good.gdf")}).exitCode, 0);
    const QString cut = WriteFile("cut.gdf", Read(Path("good.gdf")).left(62));
    const QString pipe = Path("pipe.gdf");
    // The result says whether a pipe could be made; the loop leaves out the pipe case otherwise.
    // Opening a pipe without a writer can block, so info must look at the kind of file first.
    const bool piped = testing::MakeNamedPipe(QFile::encodeName(pipe).constData());
    const Case cases[] = {
        {{"info", pipe}, pipe + ":not a regular file (a named pipe)"},
        {{"dump", Path(".")}, ":not a regular file (a folder)"},
        {{"build", "/dev/zero", "-o", Path("x.gdf")}, "/dev/zero:too large for a project (more than 64 MiB)"},
        {{"info", cut}, cut + ":the file is cut short: it has 62 bytes of the "},
        {{"dump", cut}, cut + ":the file is cut short"},
        {{"info", Path("missing.gdf")}, Path("missing.gdf") + ":No such file or directory"},
        {{"dump", erasedFile}, erasedFile + ":not a display file: the display format 255 x 255"},
        {{"info", WriteFile("empty.gdf", {})}, Path("empty.gdf") + ":not a display file"},
        {{"info", WriteFile("clip.gif", QByteArray("GIF89a\x0e\x00\x67\x00", 10) + QByteArray(600, '\x67'))},
         Path("clip.gif") + ":not a display file but a GIF picture"},
        {{"info", WriteFile("clip.png", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(600, '\x20'))},
         Path("clip.png") + ":not a display file but a PNG picture"},
        {{"build", broken, "-o", Path("x.gdf")}, broken + ": offset "},
        {{"build", Path("none.json"), "-o", Path("x.gdf")}, Path("none.json") + ":"},
        {{"build", good, "-o", Path("no/such/folder/x.gdf")}, Path("no/such/folder/x.gdf") + kNoSuchFolder},
    };
    for (const Case& c : cases) {
        // Windows has neither named pipes nor /dev/zero.
        if ((c.args.contains(pipe) && !piped) || (c.args.contains("/dev/zero") && !QFile::exists("/dev/zero")))
            continue;
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const auto result = RunCli(c.args);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(QString::fromUtf8(result.err).contains(c.message)) << result.err.toStdString();
        // Nothing may reach the normal output on an error, so that a redirected dump does not hold
        // half a project.
        EXPECT_TRUE(result.out.isEmpty());
    }
}

TEST_F(CliImageTest, UsageAndHelp)
{
    // These fail on their arguments alone, before a file matters: "p.json" and "x.gdf" do not
    // exist here. An empty value for an option counts as wrong usage too.
    const QStringList wrong[] = {{},
                                 {"frobnicate"},
                                 {"info"},
                                 {"info", "a", "b"},
                                 {"build", "p.json"},
                                 {"dump", "--bogus", "x.gdf"},
                                 {"build", "p.json", "-o", ""},
                                 {"render", "--fonts", "", "x"}};
    for (const QStringList& args : wrong)
        EXPECT_EQ(RunCli(args).exitCode, 2) << args.join(' ').toStdString();

    // Each verb's help, and its usage errors, show the verb's own usage line.
    for (const char* verb : {"info", "dump", "build", "fonts", "render", "font-import", "detect", "write",
                             "read", "cable", "emulate"}) {
        const auto verbHelp = RunCli({verb, "--help"});
        EXPECT_EQ(verbHelp.exitCode, 0) << verb;
        EXPECT_TRUE(verbHelp.out.startsWith(QByteArray("Usage: lumivane-cli ") + verb + " [options]"))
            << verbHelp.out.toStdString();
    }
    // No option's name and value are so long that the help cuts them (an
    // option column runs over into a line of its own).
    static const QRegularExpression cutOption(QStringLiteral("\n  [^ -]"));
    for (const char* verb : {"info", "dump", "diff", "build", "fonts", "render", "font-import", "effect", "export",
                             "import", "play", "detect", "write", "read", "verify", "cable", "emulate"}) {
        const QString help = QString::fromUtf8(RunCli({verb, "--help"}).out);
        // Cuts out the option list: all that follows "Options:", up to the next blank line.
        const QString options = help.section(QStringLiteral("\nOptions:"), 1).section(QStringLiteral("\n\n"), 0, 0);
        EXPECT_FALSE(options.isEmpty()) << verb;
        // An option starts with two spaces and a dash, and its wrapped description is indented
        // further. A line with two spaces and any other character is therefore the rest of an
        // option that ran over. The check for an empty list keeps this one from passing on
        // nothing.
        EXPECT_FALSE(cutOption.match(options).hasMatch()) << help.toStdString();
    }
    // A usage error gives the reason and the usage line, not the whole help.
    const auto missingOutput = RunCli({"build", "p.json"});
    EXPECT_TRUE(missingOutput.err.contains("\nUsage: lumivane-cli build [options] PROJECT.json\n"))
        << missingOutput.err.toStdString();
    EXPECT_FALSE(missingOutput.err.contains("Options:")) << missingOutput.err.toStdString();
    EXPECT_TRUE(missingOutput.err.contains("\"lumivane-cli build --help\" lists the options."))
        << missingOutput.err.toStdString();
    const auto unknownVerb = RunCli({"frobnicate"});
    // An unknown verb has no usage line of its own, so the message points to the general help
    // instead.
    EXPECT_EQ(unknownVerb.err, "lumivane-cli: unknown verb: frobnicate\n\"lumivane-cli --help\" lists the verbs.\n");
    const auto emptyOutput = RunCli({"build", "p.json", "-o", ""});
    EXPECT_TRUE(emptyOutput.err.startsWith("lumivane-cli: -o wants a value"))
        << emptyOutput.err.toStdString();

    auto help = RunCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("build PROJECT.json -o FILE.gdf"));
    help = RunCli({"build", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("--fonts"));
    const auto version = RunCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith("lumivane-cli "));
}

}  // namespace
}  // namespace lumivane
