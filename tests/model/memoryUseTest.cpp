/*
 * Holds the byte count that MeasureMemory works out against the image that CompileImage really
 * builds, then checks the texts made from that count. Random projects that fit go through both,
 * and the parts must add up to the whole. Hand-built projects then break the limit of 32768 bytes,
 * the limit of 256 screens, or both. CompileImage returns the last offset used, so the size is one
 * more, or -1 when the project does not fit; MeasureMemory still gives full totals then, which the
 * messages need.
 */
#include <gtest/gtest.h>

#include <random>

#include "model/memImage.h"
#include "model/memoryUse.h"
#include "projectFixtures.h"

namespace lumivane {
namespace {

using testing::AddScreen;

// A project of a random format with random text lines, screens of random
// text lengths (some shown by no frame) and frames that share screens
// within and across positions.
TmyProject RandomProject(std::mt19937& random)
{
    // Both ends are included. The generator is captured by reference, so each draw moves the
    // caller's generator on and the next project differs.
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    TmyProject project;
    const testing::Format format = testing::kFormats[pick(0, 5)];
    project.SetDisplayFormat(format.width, format.height);
    project.mode = pick(0, 5);
    for (std::string& line : project.lines)
        line.assign(static_cast<size_t>(pick(0, 16)), 'x');
    // Small enough to fit at all times: 60 screens of at most 96 + 20 + 3 bytes make 7140, and a
    // position's table takes at most 3 * 8 + 4 = 28.
    const int screens = pick(0, 60);
    for (int i = 0; i < screens; ++i)
        AddScreen(project, std::string(static_cast<size_t>(pick(0, 20)), 'a' + i % 26), pick(0, 1) == 1, i);
    // Without screens the draw below would ask for a number from 0 to -1, which the distribution
    // does not allow.
    if (screens == 0)
        return project;
    for (TmyAnim& anim : project.positions) {
        // Leaves about a third of the positions empty, to cover those that take no table bytes at
        // all.
        if (pick(0, 2) == 0)
            continue;
        for (int f = pick(1, 8); f > 0; --f)
            anim.Add(project.screens[static_cast<size_t>(pick(0, screens - 1))].get(),
                     static_cast<uint8_t>(pick(0, 255)));
    }
    return project;
}

TEST(MemoryUseTest, ThePartsAddUpToTheCompiledImageOfRandomProjects)
{
    // The seed is fixed and the trace names the round, so a failing project can be found again.
    std::mt19937 random(16);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        TmyProject project = RandomProject(random);
        TMemImage image;
        const int lastOffset = CompileImage(project, image);
        // Stops the test here, because the sums below mean nothing for an offset of -1.
        ASSERT_GE(lastOffset, 0);
        const TMemoryUse use = MeasureMemory(project);
        EXPECT_EQ(use.bytes, lastOffset + 1);
        EXPECT_TRUE(use.Fits());
        EXPECT_EQ(use.screens, CountUsedScreens(project));

        // Starts with the parts that belong to no single position; the loop adds the rest. A
        // screen shown in several positions is counted here once and in none of their own counts,
        // or the sum would exceed the image.
        int64_t sum = use.headerBytes + use.settingsBytes + use.sharedScreenBytes;
        int screens = use.sharedScreens;
        for (int p = 0; p < kPositionCount; ++p) {
            const TPositionMemory& position = use.positions[static_cast<size_t>(p)];
            const TmyAnim& anim = project.positions[static_cast<size_t>(p)];
            EXPECT_EQ(position.frames, anim.Count());
            // The animation record: three bytes a frame and four at its end.
            EXPECT_EQ(position.tableBytes, anim.Count() == 0 ? 0 : 3 * anim.Count() + 4);
            sum += position.tableBytes + position.ownScreenBytes;
            screens += position.ownScreens;
        }
        EXPECT_EQ(sum, use.bytes);
        EXPECT_EQ(screens, use.screens);
        EXPECT_EQ(MemoryHintText(use), MemoryUsedText(lastOffset) + "\n" + std::to_string(lastOffset + 1) +
                                           " of 32768 bytes used");
    }
}

TEST(MemoryUseTest, ScreensOfOnePositionAreItsOwnScreensOfSeveralAreShared)
{
    TmyProject project;
    TmyScreen* own = AddScreen(project, "own", true);         // twice in position 2
    TmyScreen* shared = AddScreen(project, "shared", false);  // positions 3 and 7
    project.positions[2].Add(own, 1);
    project.positions[2].Add(own, 2);
    project.positions[3].Add(shared, 1);
    project.positions[7].Add(shared, 1);
    const TMemoryUse use = MeasureMemory(project);
    EXPECT_EQ(use.screens, 2);
    EXPECT_EQ(use.positions[2].ownScreens, 1);
    EXPECT_EQ(use.positions[2].ownScreenBytes, 90 + 3 + 3);  // 72 x 10 packed, "own"
    // Two frames, 3 * 2 + 4. The table grows with each frame, though both show one screen that is
    // stored once.
    EXPECT_EQ(use.positions[2].tableBytes, 10);
    EXPECT_EQ(use.positions[3].ownScreens, 0);
    EXPECT_EQ(use.sharedScreens, 1);
    EXPECT_EQ(use.sharedScreenBytes, 90 + 3 + 6);
    EXPECT_EQ(use.settingsBytes, 4);
}

TEST(MemoryUseTest, AProjectTooBigSaysHowManyBytesItNeedsAndHowManyTooMany)
{
    // 256 screens of 48 x 16 (96 packed bytes) named with 40 bytes each.
    TmyProject project;
    project.SetDisplayFormat(48, 16);
    for (int i = 0; i < 256; ++i)
        project.positions[0].Add(AddScreen(project, std::string(40, 'n'), false, i), 43);
    // 578 + 35584 + 772 = 36934 bytes, which is 4166 too many. The 256 screens just reach the
    // screen limit without passing it, so only the bytes are at fault.
    const int64_t needed = 574 + 4 + 256 * (96 + 40 + 3) + (3 * 256 + 4);
    TMemImage image;
    EXPECT_EQ(CompileImage(project, image), -1);
    const TMemoryUse use = MeasureMemory(project);
    EXPECT_EQ(use.bytes, needed);
    EXPECT_TRUE(use.TooManyBytes());
    EXPECT_FALSE(use.TooManyScreens());
    const std::string reason = "the project needs " + std::to_string(needed) + " bytes, " +
                               std::to_string(needed - 32768) + " more than the sign's 32768";
    EXPECT_EQ(DoesNotFitText(use), reason);
    // MemoryUsedText takes the last offset, not a count, hence needed - 1.
    EXPECT_EQ(MemoryHintText(use), MemoryUsedText(static_cast<int>(needed - 1)) + "\n" +
                                       std::to_string(needed) + " of 32768 bytes used\n" + reason);
}

TEST(MemoryUseTest, TooManyScreensAreNamedThoughTheBytesFit)
{
    TmyProject project;
    // A small format without names keeps the bytes low: 5 bytes a row times 6 rows, and 3 more, is
    // 33 a screen, or 8481 for all 257.
    project.SetDisplayFormat(33, 6);
    for (int i = 0; i < 257; ++i)
        project.positions[i % kPositionCount].Add(AddScreen(project, "", false, i), 1);
    TMemImage image;
    EXPECT_EQ(CompileImage(project, image), -1);
    const TMemoryUse use = MeasureMemory(project);
    EXPECT_EQ(use.screens, 257);
    EXPECT_FALSE(use.TooManyBytes());
    EXPECT_EQ(DoesNotFitText(use), "the frames show 257 screens, more than the 256 the sign holds");
    // Drops the first line, which is MemoryUsedText's own, and compares the rest.
    const std::string hint = MemoryHintText(use);
    EXPECT_EQ(hint.substr(hint.find('\n') + 1),
              std::to_string(use.bytes) +
                  " of 32768 bytes used\n"
                  "the frames show 257 screens, more than the 256 the sign holds");
    EXPECT_LT(use.bytes, kMemSize);
}

// The editor and the command line say it in the same words: "chybne data"
// and a line per limit, every line named after the file when there is one.
TEST(MemoryUseTest, TheDoesNotFitMessageIsOneTextWithOrWithoutAFileName)
{
    TmyProject project;
    project.SetDisplayFormat(48, 16);
    // One screen more than in the test of bytes alone, so both limits are broken at once and the
    // order of their lines shows: bytes first, then screens.
    for (int i = 0; i < 257; ++i)
        project.positions[0].Add(AddScreen(project, std::string(40, 'n'), false, i), 43);
    const TMemoryUse use = MeasureMemory(project);
    const std::string bytes = "the project needs " + std::to_string(use.bytes) + " bytes, " +
                              std::to_string(use.bytes - 32768) + " more than the sign's 32768";
    const std::string screens = "the frames show 257 screens, more than the 256 the sign holds";
    EXPECT_EQ(DoesNotFitMessage(use), "chybne data\n" + bytes + "\n" + screens);
    EXPECT_EQ(
        DoesNotFitMessage(use, "/tmp/big show.json"),
        "/tmp/big show.json:chybne data\n/tmp/big show.json:" + bytes + "\n/tmp/big show.json:" + screens);
}

}  // namespace
}  // namespace lumivane
