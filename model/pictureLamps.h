#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/myAnim.h"

namespace lumivane {

// A picture as the conversion reads it: rows of 32-bit pixels 0xAARRGGBB in
// sRGB, alpha not premultiplied (a QImage of Format_ARGB32, or FFmpeg's
// AV_PIX_FMT_RGB32, line for line).
struct TPixels {
    const uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;  // pixels from the start of one row to the next
};

// Where the picture lands on the sign.
enum class TPlacement {
    Fit,      // the whole picture, its aspect kept, centred; the rest dark
    Fill,     // covers the sign, its aspect kept, centred, the rest cut off
    Stretch,  // both sides to the sign's
    OneToOne  // a picture pixel a lamp, its top-left corner at the offset
};
inline constexpr int kPlacementCount = 4;

// How the lamps' shades become lit and dark lamps.
enum class TDither { None, FloydSteinberg, Atkinson, Bayer4, Bayer8, BlueNoise };
inline constexpr int kDitherCount = 6;

// The names the command line takes ("fit", "floyd-steinberg"), in enum order.
extern const char* const kPlacementNames[kPlacementCount];
extern const char* const kDitherNames[kDitherCount];
std::optional<TPlacement> PlacementByName(std::string_view name);
std::optional<TDither> DitherByName(std::string_view name);

inline constexpr int kAutoThreshold = -1;  // Otsu's method picks the threshold
inline constexpr double kMinGamma = 0.1;
inline constexpr double kMaxGamma = 10.0;
inline constexpr int kMaxAdjust = 100;  // brightness and contrast: -100..100

// Dark picture areas light lamps, transparent ones stay dark; invert turns
// that round. The defaults give the paste rule at 1:1: a pixel lights its
// lamp when its lightness is below 100 of 255.
struct TLampConversion {
    TPlacement placement = TPlacement::OneToOne;
    int offsetX = 0;  // OneToOne only: the lamp the picture's top-left pixel lands on
    int offsetY = 0;
    TDither dither = TDither::None;
    // None: lit below this lightness (inverted: at or above it), 0..256, or kAutoThreshold.
    int threshold = 100;
    double gamma = 1.0;  // kMinGamma..kMaxGamma; above 1 lightens the middle shades
    int brightness = 0;  // -100..100: added to the lightness, in percent
    int contrast = 0;    // -100..100: 100 doubles the distance from middle grey, -100 leaves grey
    bool invert = false;
    bool operator==(const TLampConversion&) const = default;
};

// What is wrong with the values, or "" when all are in range.
std::string CheckConversion(const TLampConversion& conversion);

// The lightness of each lamp, 0 black to 1 white, row after row: the mean in
// linear light of the picture's area that the lamp covers, seen where it is
// transparent or the picture does not reach on white (on black when
// inverted: transparent pixels stay dark lamps either way), back in sRGB,
// then brightness, contrast and gamma.
std::vector<double> LampLightness(const TPixels& picture, int width, int height,
                                  const TLampConversion& conversion);

// The threshold Otsu's method picks for lightness values: lamps below it
// (of 0..255) are one class, the rest the other.
int OtsuThreshold(const std::vector<double>& lightness);

// The 64 x 64 blue noise mask: each of 0..4095 once, by void and cluster,
// tileable.
inline constexpr int kBlueNoiseSide = 64;
const std::vector<uint16_t>& BlueNoiseMask();

// Converts a picture into a screen of width x height.
TmyScreen ConvertPicture(const TPixels& picture, int width, int height, const TLampConversion& conversion);

// Converts the frames of an animation one after the other, so that a still
// part of the picture keeps its lamps: ordered and blue noise patterns are
// fixed to the sign, and every way decides anew only the lamps whose shade
// changed more than a video's noise since they were last decided (error
// diffusion carries the kept lamps' error on as any other's). The first
// frame comes out as ConvertPicture makes it.
class TLampConverter {
public:
    TLampConverter(int width, int height, const TLampConversion& conversion);
    TmyScreen Convert(const TPixels& picture);
    // Where the next pictures land (a part of a larger picture read at 1:1
    // lands at an offset of its own); what was decided stays.
    void SetConversion(const TLampConversion& conversion) { conversion_ = conversion; }

private:
    int width_;
    int height_;
    TLampConversion conversion_;
    std::vector<double> decidedAt_;  // the shade each lamp was last decided at
    std::vector<uint8_t> lit_;       // what it was decided
};

}  // namespace lumivane
