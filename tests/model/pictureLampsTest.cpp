#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "model/pictureLamps.h"
#include "tests/screenRows.h"

namespace lumivane {
namespace {

constexpr uint32_t kBlackPixel = 0xFF000000u;
constexpr uint32_t kWhitePixel = 0xFFFFFFFFu;
constexpr uint32_t kClearPixel = 0x00000000u;  // transparent black

uint32_t Grey(int level)
{
    const auto g = static_cast<uint32_t>(level);
    return 0xFF000000u | g << 16 | g << 8 | g;
}

// A picture that owns its pixels.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    TPixels View() const { return {pixels.data(), width, height, width}; }
};

// '#' black, '.' white, ' ' transparent, a string a row.
Picture Drawn(const std::vector<std::string>& rows)
{
    Picture p{static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), {}};
    for (const std::string& row : rows)
        for (const char c : row)
            p.pixels.push_back(c == '#' ? kBlackPixel : c == '.' ? kWhitePixel : kClearPixel);
    return p;
}

Picture Filled(int width, int height, uint32_t pixel)
{
    return {width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, pixel)};
}

using testing::LitCount;
using testing::Rows;

TLampConversion Placed(TPlacement placement, int x = 0, int y = 0)
{
    TLampConversion c;
    c.placement = placement;
    c.offsetX = x;
    c.offsetY = y;
    return c;
}

// A diagonal 4 x 4 picture on an 8 x 4 sign in every placement, and a
// picture smaller than the sign.
TEST(PictureLamps, EachPlacementPutsThePictureWhereItSays)
{
    const Picture diagonal = Drawn({"#...", ".#..", "..#.", "...#"});
    const Picture small = Drawn({"#..#", "...."});
    const struct {
        const char* name;
        const Picture& picture;
        TLampConversion conversion;
        std::vector<std::string> lamps;
    } cases[] = {
        {"1:1", diagonal, Placed(TPlacement::OneToOne), {"#.......", ".#......", "..#.....", "...#...."}},
        {"1:1 at 3,1",
         diagonal,
         Placed(TPlacement::OneToOne, 3, 1),
         {"........", "...#....", "....#...", ".....#.."}},
        {"1:1 at -1,0",
         diagonal,
         Placed(TPlacement::OneToOne, -1, 0),
         {"........", "#.......", ".#......", "..#....."}},
        {"fit: whole height, centred",
         diagonal,
         Placed(TPlacement::Fit),
         {"..#.....", "...#....", "....#...", ".....#.."}},
        {"fill: whole width, middle rows",
         diagonal,
         Placed(TPlacement::Fill),
         {"..##....", "..##....", "....##..", "....##.."}},
        {"stretch", diagonal, Placed(TPlacement::Stretch), {"##......", "..##....", "....##..", "......##"}},
        {"fit of a smaller picture: twice as large",
         small,
         Placed(TPlacement::Fit),
         {"##....##", "##....##", "........", "........"}},
        {"1:1 of a smaller picture",
         small,
         Placed(TPlacement::OneToOne),
         {"#..#....", "........", "........", "........"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rows(ConvertPicture(c.picture.View(), 8, 4, c.conversion)), c.lamps) << c.name;
}

// Fit leaves the sign beyond the picture dark, and transparent pixels stay
// dark, inverted or not: a logo on a transparent ground.
TEST(PictureLamps, TransparentPixelsAndTheSignBeyondThePictureStayDark)
{
    const Picture logo = Drawn({"  #  ", " #.# ", "#...#"});
    TLampConversion c = Placed(TPlacement::Fit);
    EXPECT_EQ(Rows(ConvertPicture(logo.View(), 9, 3, c)), (std::vector<std::string>{
                                                              "....#....",
                                                              "...#.#...",
                                                              "..#...#..",
                                                          }));
    c.invert = true;
    EXPECT_EQ(Rows(ConvertPicture(logo.View(), 9, 3, c)), (std::vector<std::string>{
                                                              ".........",
                                                              "....#....",
                                                              "...###...",
                                                          }));
}

// Shrinking averages light, not sRGB values: a fine black and white
// checker is 50 % light, which sRGB shows as 188 of 255, not 128.
TEST(PictureLamps, ShrinkingAveragesInLinearLight)
{
    Picture checker = Filled(16, 8, kWhitePixel);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            if ((x + y) % 2 == 0)
                checker.pixels[static_cast<size_t>(y * 16 + x)] = kBlackPixel;
    TLampConversion c = Placed(TPlacement::Stretch);
    const std::vector<double> light = LampLightness(checker.View(), 8, 4, c);
    for (const double v : light)
        EXPECT_NEAR(v * 255, 187.5, 0.5);
    for (const auto& [threshold, lit] : {std::pair{130, 0}, {187, 0}, {189, 32}}) {
        c.threshold = threshold;
        EXPECT_EQ(LitCount(ConvertPicture(checker.View(), 8, 4, c)), lit) << threshold;
    }
}

// A grey ramp of 0..255 at 1:1: the threshold, brightness, contrast, gamma
// and invert move where the lamps go dark.
TEST(PictureLamps, ThresholdAndAdjustmentsOnAGradient)
{
    Picture ramp{256, 1, {}};
    for (int g = 0; g < 256; ++g)
        ramp.pixels.push_back(Grey(g));
    const auto make = [](int threshold, int brightness, int contrast, double gamma, bool invert) {
        TLampConversion c;
        c.threshold = threshold;
        c.brightness = brightness;
        c.contrast = contrast;
        c.gamma = gamma;
        c.invert = invert;
        return c;
    };
    const struct {
        TLampConversion conversion;
        int lit;  // the lamps 0..lit-1 are lit, the rest dark (inverted: the other way)
    } cases[] = {
        {make(100, 0, 0, 1, false), 100},  // the paste rule: 100 itself stays dark
        {make(0, 0, 0, 1, false), 0},
        {make(256, 0, 0, 1, false), 256},
        {make(100, 20, 0, 1, false), 49},  // lightness + 0.2 < 100/255: below 49.0
        {make(100, -20, 0, 1, false), 151},
        {make(100, 0, 100, 1, false), 114},  // (v - 0.5) * 2 + 0.5 < 100/255: below 113.75
        {make(100, 0, 0, 2, false), 40},     // sqrt(v) < 100/255: below 39.2
        {make(100, 0, 0, 1, true), 100},
    };
    for (const auto& c : cases) {
        const TmyScreen screen = ConvertPicture(ramp.View(), 256, 1, c.conversion);
        for (int x = 0; x < 256; ++x)
            ASSERT_EQ(screen.GetPixel(x, 0) != 0, (x < c.lit) != c.conversion.invert)
                << "lamp " << x << ", threshold " << c.conversion.threshold;
    }
}

// Otsu's threshold parts a picture's two tones, and finds a one-pixel line
// that a shrink has made only a little darker than the paper around it.
TEST(PictureLamps, AutomaticThresholdByOtsu)
{
    EXPECT_EQ(OtsuThreshold(std::vector<double>(10, 0.5)), 128) << "one tone: the middle";
    std::vector<double> twoTones(40, 50 / 255.0);
    twoTones.resize(100, 200 / 255.0);
    const int t = OtsuThreshold(twoTones);
    EXPECT_GT(t, 50);
    EXPECT_LE(t, 200);

    Picture line = Filled(64, 40, kWhitePixel);
    for (int y = 0; y < 40; ++y)
        line.pixels[static_cast<size_t>(y * 64 + 21)] = kBlackPixel;
    TLampConversion c = Placed(TPlacement::Fit);
    EXPECT_EQ(LitCount(ConvertPicture(line.View(), 8, 4, c)), 0) << "a fixed threshold loses the line";
    c.threshold = kAutoThreshold;
    EXPECT_EQ(Rows(ConvertPicture(line.View(), 8, 4, c)),
              (std::vector<std::string>{"...#....", "...#....", "...#....", "...#...."}));
}

TLampConversion Dithered(TDither dither)
{
    TLampConversion c;
    c.dither = dither;
    return c;
}

constexpr TDither kDithers[] = {TDither::FloydSteinberg, TDither::Atkinson, TDither::Bayer4, TDither::Bayer8,
                                TDither::BlueNoise};

// The sRGB level whose linear light is a quarter: dithered, three lamps in
// four are lit (dark pictures light lamps).
constexpr int kQuarterLight = 137;  // 0.2502 linear

TEST(PictureLamps, EachDitheringKeepsTheShadeOfAFlatGrey)
{
    const struct {
        TDither dither;
        double tolerance;  // of the share of lit lamps
    } cases[] = {{TDither::FloydSteinberg, 0.01},
                 // Atkinson's passes on only part of the error: dark shades
                 // come out darker.
                 {TDither::Atkinson, 0.1},
                 {TDither::Bayer4, 0.0},
                 {TDither::Bayer8, 0.0},
                 {TDither::BlueNoise, 0.001}};
    const Picture grey = Filled(64, 64, Grey(kQuarterLight));
    for (const auto& c : cases) {
        const double share = LitCount(ConvertPicture(grey.View(), 64, 64, Dithered(c.dither))) / 4096.0;
        EXPECT_NEAR(share, 0.75, c.tolerance + 1e-9) << kDitherNames[static_cast<int>(c.dither)];
        EXPECT_EQ(LitCount(ConvertPicture(Filled(5, 5, kBlackPixel).View(), 5, 5, Dithered(c.dither))), 25);
        EXPECT_EQ(LitCount(ConvertPicture(Filled(5, 5, kWhitePixel).View(), 5, 5, Dithered(c.dither))), 0);
    }
}

// The published 4 x 4 Bayer matrix: a shade of k sixteenths lights the
// cells below k; the 8 x 8 one lights one more cell for every 64th.
TEST(PictureLamps, BayerPatterns)
{
    const int bayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (const int k : {1, 5, 8, 15}) {
        // Inverted, a grey of k sixteenths of linear light.
        const double linear = k / 16.0;
        const double v = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
        const Picture grey = Filled(8, 8, Grey(static_cast<int>(std::lround(v * 255))));
        TLampConversion c = Dithered(TDither::Bayer4);
        c.invert = true;
        const TmyScreen screen = ConvertPicture(grey.View(), 8, 8, c);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(screen.GetPixel(x, y) != 0, bayer4[y % 4][x % 4] < k)
                    << k << " at " << x << "," << y;
        }
    }
    int previous = -1;
    for (int level = 0; level < 256; ++level) {
        const int lit =
            LitCount(ConvertPicture(Filled(8, 8, Grey(level)).View(), 8, 8, Dithered(TDither::Bayer8)));
        if (previous >= 0) {
            EXPECT_LE(lit, previous) << "lighter greys light no more lamps";
        }
        previous = lit;
    }
}

// Every rank once, and at a sixteenth lit, no two lit cells touch (they
// would, often, at random), across the seams too.
TEST(PictureLamps, BlueNoiseMaskSpreadsItsCellsAndTiles)
{
    const std::vector<uint16_t>& mask = BlueNoiseMask();
    ASSERT_EQ(mask.size(), static_cast<size_t>(kBlueNoiseSide * kBlueNoiseSide));
    EXPECT_EQ(std::set<uint16_t>(mask.begin(), mask.end()).size(), mask.size());
    EXPECT_EQ(*std::max_element(mask.begin(), mask.end()), mask.size() - 1);
    const int side = kBlueNoiseSide;
    const auto lit = [&](int x, int y) {
        return mask[static_cast<size_t>(((y + side) % side) * side + (x + side) % side)] < mask.size() / 16;
    };
    int touching = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (lit(x, y))
                for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}, {1, -1}})
                    touching += lit(x + dx, y + dy) ? 1 : 0;
    EXPECT_EQ(touching, 0);
}

// A moving picture over a still one: the still lamps never change,
// whichever dithering; a still clip gives the same screen every frame.
TEST(PictureLamps, StillPartsKeepTheirLampsFromFrameToFrame)
{
    const int width = 48;
    const int height = 16;
    Picture frame = Filled(width, height, kWhitePixel);
    // A soft ramp on the left, which dithering turns into a pattern.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 24; ++x)
            frame.pixels[static_cast<size_t>(y * width + x)] = Grey(60 + x * 6 + y);
    for (const TDither dither : kDithers) {
        SCOPED_TRACE(kDitherNames[static_cast<int>(dither)]);
        TLampConverter converter(width, height, Dithered(dither));
        std::vector<std::string> first;
        for (int f = 0; f < 8; ++f) {
            Picture moving = frame;
            // A grey bar that moves across the right half.
            for (int y = 0; y < height; ++y)
                for (int x = 28 + f * 2; x < 32 + f * 2; ++x)
                    moving.pixels[static_cast<size_t>(y * width + x)] = Grey(90);
            const std::vector<std::string> rows = Rows(converter.Convert(moving.View()));
            if (f == 0)
                first = rows;
            for (int y = 0; y < height; ++y)
                ASSERT_EQ(rows[static_cast<size_t>(y)].substr(0, 24),
                          first[static_cast<size_t>(y)].substr(0, 24))
                    << "frame " << f << " row " << y;
        }
        TLampConverter still(width, height, Dithered(dither));
        const std::vector<std::string> once = Rows(still.Convert(frame.View()));
        for (int f = 0; f < 4; ++f)
            ASSERT_EQ(Rows(still.Convert(frame.View())), once);
    }
}

TEST(PictureLamps, NamesAndRanges)
{
    for (int i = 0; i < kDitherCount; ++i)
        EXPECT_EQ(DitherByName(kDitherNames[i]), static_cast<TDither>(i));
    for (int i = 0; i < kPlacementCount; ++i)
        EXPECT_EQ(PlacementByName(kPlacementNames[i]), static_cast<TPlacement>(i));
    EXPECT_FALSE(DitherByName("bayer16"));
    EXPECT_EQ(CheckConversion({}), "");
    TLampConversion c;
    c.gamma = 0;
    EXPECT_NE(CheckConversion(c), "");
    c = {};
    c.threshold = 257;
    EXPECT_NE(CheckConversion(c), "");
    c = {};
    c.contrast = -101;
    EXPECT_NE(CheckConversion(c), "");
    // Nothing to convert gives a dark screen, not a crash.
    EXPECT_EQ(LitCount(ConvertPicture({}, 8, 4, Placed(TPlacement::Fit))), 0);
}

}  // namespace
}  // namespace lumivane
