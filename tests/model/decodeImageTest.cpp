/*
 * Checks DecodeImage against CompileImage, mostly by compiling a project into a memory image,
 * changing some bytes and decoding the result. Untouched images must give back an equal project,
 * and compiling that one again must give the same bytes. Patched images either show how the
 * decoder treats odd but accepted content or must be refused with a fitting message and no
 * project. The patches use fixed offsets: position words from 0, width and height at 60 and 61,
 * screen words from 62, the mode at 574 and the text lines from 575.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/memImage.h"
#include "projectFixtures.h"

namespace lumivane {
namespace {

using testing::AddScreen;
using testing::PutWord;

TMemImage Compile(TmyProject& project)
{
    TMemImage image;
    EXPECT_GE(CompileImage(project, image), 0);
    return image;
}

// A varied project: shared screens, an unused one, long texts, all kinds of
// times, text lines, the given mode.
TmyProject MakeVariedProject(int width, int height, int mode)
{
    TmyProject project;
    project.SetDisplayFormat(width, height);
    project.mode = mode;
    // The last line is exactly 16 bytes, the most the decoder takes for a line; the empty one
    // checks that a line without text keeps its place.
    project.lines = {"Line zero", "", "\x01\xFF sixteen bytes"};
    AddScreen(project, "never shown", true, 9);
    // Thirteen bytes is the longest screen text that survives decoding uncut.
    TmyScreen* a = AddScreen(project, "thirteen byte", true, 1);
    TmyScreen* b = AddScreen(project, "", false, 2);
    TmyScreen* c = AddScreen(project, "x", false, 3);
    // Screen a is shown twice with b between, so the round trip can check that both frames still
    // point to one screen. The times 0 and 255 are the ends of a byte's range.
    project.positions[0].Add(a, 43);
    project.positions[0].Add(b, 0);
    project.positions[0].Add(a, 255);
    project.positions[13].Add(c, 7);
    project.positions[29].Add(b, 128);
    return project;
}

// Compares screens by content, not by identity or index, so sharing and the number of screens need
// checks of their own. A failed ASSERT leaves only this function; the calling test goes on.
void ExpectSameProject(const TmyProject& got, const TmyProject& want)
{
    // The sizes must agree before the pixel loops below, which use got's size to read both
    // projects.
    ASSERT_EQ(got.dispWidth, want.dispWidth);
    ASSERT_EQ(got.dispHeight, want.dispHeight);
    EXPECT_EQ(got.mode, want.mode);
    EXPECT_EQ(got.lines, want.lines);
    for (int p = 0; p < kPositionCount; ++p) {
        ASSERT_EQ(got.positions[p].Count(), want.positions[p].Count()) << "position " << p;
        for (int f = 0; f < got.positions[p].Count(); ++f) {
            const TmyFrame& g = got.positions[p].frames[f];
            const TmyFrame& w = want.positions[p].frames[f];
            EXPECT_EQ(g.time, w.time);
            // The image keeps only the first kMaxScreenTextBytes of a text, so the wanted text is
            // cut the same way.
            EXPECT_EQ(g.screen->text, w.screen->text.substr(0, kMaxScreenTextBytes));
            EXPECT_EQ(g.screen->isText, w.screen->isText);
            // Only lit or unlit is compared, since a pixel's exact nonzero value is not part of
            // the check.
            for (int y = 0; y < got.dispHeight; ++y)
                for (int x = 0; x < got.dispWidth; ++x)
                    ASSERT_EQ(g.screen->GetPixel(x, y) != 0, w.screen->GetPixel(x, y) != 0)
                        << "position " << p << " frame " << f << " pixel " << x << "," << y;
        }
    }
}

TEST(DecodeImageTest, RoundTripEveryFormat)
{
    for (const auto& format : testing::kFormats) {
        SCOPED_TRACE(std::to_string(format.width) + "x" + std::to_string(format.height));
        for (int mode : {0, 1, 5}) {
            TmyProject project = MakeVariedProject(format.width, format.height, mode);
            TMemImage image = Compile(project);
            DecodeResult decoded = DecodeImage(image);
            ASSERT_TRUE(decoded) << decoded.error.message;
            ExpectSameProject(*decoded.project, project);
            // Four screens were added, but no frame shows the first, so three remain.
            EXPECT_EQ(decoded.project->screens.size(), 3u) << "the unused screen is gone";
            EXPECT_EQ(decoded.project->positions[0].frames[0].screen,
                      decoded.project->positions[0].frames[2].screen)
                << "sharing survives";
            EXPECT_TRUE(decoded.project->saved);
            EXPECT_EQ(Compile(*decoded.project), image) << "compiling again gives the same bytes";
        }
    }
}

TEST(DecodeImageTest, LongScreenTextIsCutTo13Bytes)
{
    TmyProject project;
    project.positions[0].Add(AddScreen(project, "ABCDEFGHIJKLMNOP", true), 1);
    DecodeResult decoded = DecodeImage(Compile(project));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded.project->screens[0]->text, "ABCDEFGHIJKLM");
}

TEST(DecodeImageTest, ModeAbove5KeepsThePreviousMode)
{
    TmyProject project;
    TMemImage image = Compile(project);
    // Byte 574 holds the mode. As 9 is above 5, the decoder falls back to the 2 passed as its
    // second argument.
    image[574] = 9;
    DecodeResult decoded = DecodeImage(image, 2);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded.project->mode, 2);
}

TEST(DecodeImageTest, LineOfMoreThan16BytesShiftsTheNextLines)
{
    TmyProject project;
    TMemImage image = Compile(project);
    const std::string seventeen = "ABCDEFGHIJKLMNOPQ";
    // mode, "ABC..Q" 0, "" , "" : the decoder takes 16 bytes, skips the Q.
    for (size_t i = 0; i < seventeen.size(); ++i)
        image[575 + i] = static_cast<uint8_t>(seventeen[i]);
    // The letters A to P at 575 to 590 fill the first line and the Q at 591 is passed over as if
    // it were the end mark. The 0 at 592 is then read as an empty second line, and the z at 593
    // becomes the third, ended by this 0.
    image[592] = 0;
    image[593] = 'z';
    image[594] = 0;
    DecodeResult decoded = DecodeImage(image);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded.project->lines[0], "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(decoded.project->lines[1], "");
    EXPECT_EQ(decoded.project->lines[2], "z");
}

TEST(DecodeImageTest, ScreenTableEndsAtFirstZeroEntry)
{
    TmyProject project;
    project.positions[0].Add(AddScreen(project, "a", true), 1);
    TMemImage image = Compile(project);
    // Moves the screen's offset from entry 0 to entry 1 and clears entry 0. The record is still in
    // the image, but the decoder stops before reaching its entry.
    PutWord(image, 64, testing::Word(image, 62));
    PutWord(image, 62, 0);
    // Position 0 has a frame that names screen 0, which no longer exists; without clearing its
    // word the image would be refused for that instead.
    PutWord(image, 0, 0);
    DecodeResult decoded = DecodeImage(image);
    ASSERT_TRUE(decoded) << decoded.error.message;
    EXPECT_TRUE(decoded.project->screens.empty());
}

TEST(DecodeImageTest, PositionPointingAtEndMarkHasNoFrames)
{
    TmyProject project = testing::MakeLetterAProject();
    TMemImage image = Compile(project);
    // The frame takes bytes 672 to 674 (a 1, the screen, the time), so the animation now starts at
    // its own end mark. The screen is still decoded, because the screen table is read whether or
    // not a frame uses it.
    PutWord(image, 0, 675);   // the 9 of the record
    DecodeResult decoded = DecodeImage(image);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded.project->positions[0].Count(), 0);
    EXPECT_EQ(decoded.project->screens.size(), 1u);
}

TEST(DecodeImageTest, FormatComesFromTheImage)
{
    TmyProject project = MakeVariedProject(48, 16, 3);
    TMemImage image = Compile(project);
    DecodeResult decoded = DecodeImage(image);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded.project->dispWidth, 48);
    EXPECT_EQ(decoded.project->dispHeight, 16);
    EXPECT_EQ(decoded.project->workScreen->Height(), 16);
}

// The name also becomes part of the test's name, so it must be unique and made of letters and
// digits. The damage is applied to a freshly compiled letter A project.
struct DamageCase {
    const char* name;
    std::function<void(TMemImage&)> damage;
    const char* expected;   // part of the message
};

// GoogleTest finds this by argument type and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedImages : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedImages, AreRefusedWithAReason)
{
    TmyProject project = testing::MakeLetterAProject();
    TMemImage image = Compile(project);
    GetParam().damage(image);
    const DecodeResult decoded = DecodeImage(image);
    EXPECT_FALSE(decoded.project.has_value());
    EXPECT_NE(decoded.error.message.find(GetParam().expected), std::string::npos) << decoded.error.message;
}

// RecordTooLong works out as follows: 255 pixels need 32 bytes a row, and 16 rows plus one byte
// make 513, more than the record's length byte can state. MissingScreen changes the screen number
// of the only frame, at byte 673.
INSTANTIATE_TEST_SUITE_P(
    Model, DamagedImages,
    ::testing::Values(
        DamageCase{"AllZero", [](TMemImage& i) { i.fill(0); }, "has no pixels"},
        DamageCase{"AllErased", [](TMemImage& i) { i.fill(255); }, "more than 16 rows"},
        DamageCase{"ZeroWidth", [](TMemImage& i) { i[60] = 0; }, "has no pixels"},
        DamageCase{"TooTall", [](TMemImage& i) { i[61] = 17; }, "more than 16 rows"},
        DamageCase{"RecordTooLong", [](TMemImage& i) { i[60] = 255; i[61] = 16; }, "does not fit"},
        DamageCase{"MissingScreen", [](TMemImage& i) { i[673] = 7; }, "position 00, frame 1: no screen 7"},
        DamageCase{"ScreenOffsetPastEnd", [](TMemImage& i) { PutWord(i, 62, 40000); }, "screen 0 at offset 40000"},
        DamageCase{"ScreenRecordPastEnd", [](TMemImage& i) { PutWord(i, 62, 32767); i[32767] = 91; },
                   "runs past the end"},
        DamageCase{"ScreenTextWithoutEnd",
                   [](TMemImage& i) {
                       // The record starts 95 bytes before the end: the length byte and its 91
                       // bytes take 92, which leaves exactly 3 for the text. Filling those with x
                       // leaves no room for a closing 0.
                       PutWord(i, 62, 32768 - 95);
                       i[32768 - 95] = 91;
                       for (int k = 32768 - 3; k < 32768; ++k) i[k] = 'x';
                   },
                   "text runs past the end"},
        DamageCase{"PositionOffsetPastEnd", [](TMemImage& i) { PutWord(i, 2, 0xFFFF); },
                   "position 01: the animation runs past the end"},
        DamageCase{"AnimationWithoutEnd",
                   [](TMemImage& i) {
                       // Two whole frames of 3 bytes fill the last 6 bytes, so the image ends just
                       // where the next frame or the end mark would have to be.
                       PutWord(i, 0, 32768 - 6);
                       for (int k = 32768 - 6; k < 32768; k += 3) { i[k] = 1; i[k + 1] = 0; i[k + 2] = 5; }
                   },
                   "position 00: the animation runs past the end"},
        DamageCase{"FrameCutByTheEnd",
                   [](TMemImage& i) { PutWord(i, 0, 32767); i[32767] = 1; },
                   "runs past the end"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeImageTest, EveryFormatTheCompilerMakesIsAccepted)
{
    // The widest and tallest screens the record's length byte allows.
    for (int height = 1; height <= 16; ++height) {
        // A record holds the rows plus one byte and its length must fit in 255, which leaves 254
        // bytes for the rows. Height 16 gives 15 bytes a row, so 120 pixels and a length of 241.
        // Low heights would allow more than the width byte can hold, hence the limit of 255 below.
        const int width = 8 * (254 / height);
        TmyProject project;
        project.SetDisplayFormat(std::min(width, 255), height);
        if (height * ((project.dispWidth + 7) / 8) + 1 > 255)
            project.SetDisplayFormat(width - 8, height);
        project.positions[0].Add(AddScreen(project, "w", false), 3);
        const DecodeResult decoded = DecodeImage(Compile(project));
        ASSERT_TRUE(decoded) << project.dispWidth << "x" << height << ": " << decoded.error.message;
        ExpectSameProject(*decoded.project, project);
    }
}

}  // namespace
}  // namespace lumivane
