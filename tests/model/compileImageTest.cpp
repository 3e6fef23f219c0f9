/*
 * Pins down, byte by byte, the memory image that CompileImage makes from a project. The image
 * starts with 30 position words, then width and height at 60 and 61, a table of 256 screen words
 * at 62, the mode at 574 and the text lines. Screen records and then the animations follow, and
 * words are stored low byte first. CompileImage returns the index of the last byte used, not a
 * size, or -1 when the project does not fit. It also leaves each screen's number and address in
 * the project, which some tests read back.
 */
#include <gtest/gtest.h>

#include "model/memImage.h"
#include "projectFixtures.h"

namespace lumivane {
namespace {

using testing::AddScreen;
using testing::Word;

// With no screens the image ends after the mode at 574 and one zero byte for each of the three
// empty lines, so the last index is 577.
TEST(CompileImageTest, EmptyProject)
{
    TmyProject project;
    TMemImage image;
    // Filled with junk first, so a byte the compiler fails to set shows up.
    image.fill(0xAA);
    ASSERT_EQ(CompileImage(project, image), 577);
    for (int i = 0; i < 60; ++i)
        ASSERT_EQ(image[i], 0) << i;
    EXPECT_EQ(image[60], 72);
    EXPECT_EQ(image[61], 10);
    for (int i = 62; i < 574; ++i)
        ASSERT_EQ(image[i], 0) << i;
    EXPECT_EQ(image[574], 4);
    EXPECT_EQ(image[575], 0);
    EXPECT_EQ(image[576], 0);
    EXPECT_EQ(image[577], 0);
    EXPECT_EQ(image[578], 0) << "the buffer is cleared before compiling";
    // 577 of 32768 bytes is 1.76 %, which is shown as 2 and not cut to 1.
    EXPECT_EQ(MemoryUsedText(577), "Memory Used: 2 %");
}

TEST(CompileImageTest, OneTextFrameOfLetterA)
{
    TmyProject project = testing::MakeLetterAProject();
    TMemImage image;
    image.fill(0xAA);
    ASSERT_EQ(CompileImage(project, image), 678);
    // The length byte counts itself and the pixels: 72 columns take 9 bytes a row, times 10 rows
    // is 90, plus 1 is 91.
    EXPECT_EQ(image[578], 91);
    project.screens[0]->Pack();
    for (int i = 0; i < 90; ++i)
        ASSERT_EQ(image[579 + i], project.screens[0]->packed[i]) << i;
    EXPECT_EQ(image[669], 0) << "text screen";
    EXPECT_EQ(image[670], 'A');
    EXPECT_EQ(image[671], 0);
    // One frame (1, screen 0, time 43), then the end mark 9, a zero, the position number and a
    // closing zero.
    const uint8_t anim[] = {1, 0, 43, 9, 0, 0, 0};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(image[672 + i], anim[i]) << 672 + i;
    // Low byte first: 0x02A0 is 672, where the animation starts, and 0x0242 below is 578, where
    // the screen record starts.
    EXPECT_EQ(image[0], 0xA0);
    EXPECT_EQ(image[1], 0x02);
    EXPECT_EQ(image[62], 0x42);
    EXPECT_EQ(image[63], 0x02);
    EXPECT_EQ(project.screens[0]->address, 578);
    EXPECT_EQ(project.screens[0]->index, 0);

    project.screens[0]->SetPixel(0, 0, 1);
    ASSERT_EQ(CompileImage(project, image), 678);
    EXPECT_EQ(image[669], 1) << "a pixel edit makes it a drawn screen";
}

TEST(CompileImageTest, TextLinesAndMode)
{
    TmyProject project;
    project.mode = 0;
    project.lines = {"0123456789ABCDEF", "", "\xE9t\xE9"};
    TMemImage image;
    const int last = CompileImage(project, image);
    // The mode takes 1 byte and the lines take 17, 1 and 4 with their closing zeros; the final - 1
    // turns the size into the index of the last byte, 596.
    ASSERT_EQ(last, 574 + 1 + 17 + 1 + 4 - 1);
    EXPECT_EQ(image[574], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[575]), 16), "0123456789ABCDEF");
    EXPECT_EQ(image[591], 0);
    EXPECT_EQ(image[592], 0);
    EXPECT_EQ(image[593], 0xE9);
}

TEST(CompileImageTest, SharedScreensWrittenOnceAndUnusedDropped)
{
    TmyProject project;
    TmyScreen* unused = AddScreen(project, "unused", true, 1);
    TmyScreen* s5 = AddScreen(project, "five", false, 2);
    TmyScreen* s0 = AddScreen(project, "zero", true, 3);
    // s5 is shown at three positions and comes before s0 in the pool, while position 0 shows s0.
    // That separates pool order from order of use.
    project.positions[5].Add(s5, 255);
    project.positions[0].Add(s0, 1);
    project.positions[3].Add(s5, 2);
    project.positions[7].Add(s5, 3);

    TMemImage image;
    const int last = CompileImage(project, image);
    ASSERT_GT(last, 0);
    EXPECT_EQ(unused->index, -1);
    EXPECT_EQ(s5->index, 0) << "numbered in pool order, not order of use";
    EXPECT_EQ(s0->index, 1);
    EXPECT_EQ(Word(image, 62 + 4), 0) << "two screens only";

    // Screen 0 right after the lines: 578; its record is 91 + 1 + 4 + 1 bytes.
    EXPECT_EQ(Word(image, 62), 578);
    EXPECT_EQ(Word(image, 64), 578 + 91 + 1 + 4 + 1);
    // Position p has its word at 2 * p, so positions 3, 5 and 7 are read at 6, 10 and 14.
    const int pos0 = Word(image, 0);
    const int pos3 = Word(image, 6);
    const int pos5 = Word(image, 10);
    const int pos7 = Word(image, 14);
    // Both screen records are 97 bytes, as "five" and "zero" have four letters each, so the
    // animations start at 772. A position with one frame takes 3 + 4 = 7 bytes.
    EXPECT_EQ(pos0, 578 + 97 + 97);
    EXPECT_EQ(pos3, pos0 + 7);
    EXPECT_EQ(pos5, pos3 + 7);
    EXPECT_EQ(pos7, pos5 + 7);
    EXPECT_EQ(image[pos0 + 1], 1);
    EXPECT_EQ(image[pos3 + 1], 0);
    EXPECT_EQ(image[pos5 + 1], 0);
    EXPECT_EQ(image[pos5 + 2], 255);
    EXPECT_EQ(image[pos7 + 1], 0);
    EXPECT_EQ(image[pos7 + 5], 7) << "the record names its position";
    EXPECT_EQ(last, pos7 + 6);

    // After the only frame of s0 goes, later screens move down a number.
    project.positions[0].Delete(0);
    TMemImage again;
    CompileImage(project, again);
    EXPECT_EQ(s0->index, -1);
    // Only s5 is still in use, so the second table entry is back to zero.
    EXPECT_EQ(Word(again, 64), 0);
}

TEST(CompileImageTest, SameProjectSameBytes)
{
    TmyProject project = testing::MakeLetterAProject();
    // The two buffers start out with different contents, and the comparison covers the whole
    // image, so the unused tail must be cleared too.
    TMemImage first, second;
    second.fill(0x55);
    const int last = CompileImage(project, first);
    ASSERT_EQ(CompileImage(project, second), last);
    EXPECT_EQ(first, second);
}

TEST(CompileImageTest, TooManyScreensFails)
{
    TmyProject project;
    // A small format keeps each record at 33 bytes. 257 of them are about 8500 bytes, so only the
    // number of screens can cause the failure.
    project.SetDisplayFormat(33, 6);
    for (int i = 0; i < 257; ++i)
        project.positions[i % 30].Add(AddScreen(project, "", false), 1);
    TMemImage image;
    EXPECT_EQ(CountUsedScreens(project), 257);
    EXPECT_EQ(CompileImage(project, image), -1);
    // Even after a failure the table must not hold offsets beyond the image.
    for (int n = 0; n < 256; ++n)
        ASSERT_LE(Word(image, 62 + 2 * n), kMemSize);

    // This frame was the only one showing the first screen, which brings the count down to 256.
    project.positions[0].Delete(0);
    EXPECT_GT(CompileImage(project, image), 0) << "256 screens fit";
}

TEST(CompileImageTest, TooManyBytesFailsWithoutWritingOutside)
{
    TmyProject project;
    project.SetDisplayFormat(48, 16);
    TmyScreen* screen = AddScreen(project, "big", false);
    // 10000 frames of 3 bytes each need 30000 bytes: with the screens that
    // is more than the image holds.
    for (int i = 0; i < 11000; ++i)
        project.positions[i % 30].Add(screen, 1);
    TMemImage image;
    EXPECT_EQ(CompileImage(project, image), -1);

    // Exactly full is still fine: fill the image up to its last byte.
    TmyProject full;
    TmyScreen* s = AddScreen(full, "", false);
    full.positions[0].Add(s, 1);
    TMemImage probe;
    const int base = CompileImage(full, probe);   // one frame
    const int room = kMemSize - 1 - base;          // bytes left after it
    // Every further frame shows the same screen and so adds exactly 3 bytes. Here base is 677,
    // room is 32090, and 10696 more frames bring the last index to 32765.
    for (int i = 0; i < room / 3; ++i)
        full.positions[0].Add(s, 2);
    const int last = CompileImage(full, probe);
    EXPECT_LE(last, kMemSize - 1);
    EXPECT_GT(last, kMemSize - 4);
    // At most 2 bytes were left, so the image is now certain to overflow.
    full.positions[0].Add(s, 2);
    full.positions[0].Add(s, 2);
    EXPECT_EQ(CompileImage(full, probe), -1);
}

}  // namespace
}  // namespace lumivane
