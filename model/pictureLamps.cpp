#include "model/pictureLamps.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lumivane {

const char* const kPlacementNames[kPlacementCount] = {"fit", "fill", "stretch", "none"};
const char* const kDitherNames[kDitherCount] = {"none",   "floyd-steinberg", "atkinson",
                                                "bayer4", "bayer8",          "blue-noise"};

std::optional<TPlacement> PlacementByName(std::string_view name)
{
    for (int i = 0; i < kPlacementCount; ++i)
        if (name == kPlacementNames[i])
            return static_cast<TPlacement>(i);
    return std::nullopt;
}

std::optional<TDither> DitherByName(std::string_view name)
{
    for (int i = 0; i < kDitherCount; ++i)
        if (name == kDitherNames[i])
            return static_cast<TDither>(i);
    return std::nullopt;
}

std::string CheckConversion(const TLampConversion& c)
{
    if (c.threshold != kAutoThreshold && (c.threshold < 0 || c.threshold > 256))
        return "the threshold is 0 to 256 or automatic, not " + std::to_string(c.threshold);
    if (!(c.gamma >= kMinGamma && c.gamma <= kMaxGamma))
        return "the gamma is 0.1 to 10, not " + std::to_string(c.gamma);
    if (c.brightness < -kMaxAdjust || c.brightness > kMaxAdjust)
        return "the brightness is -100 to 100, not " + std::to_string(c.brightness);
    if (c.contrast < -kMaxAdjust || c.contrast > kMaxAdjust)
        return "the contrast is -100 to 100, not " + std::to_string(c.contrast);
    return {};
}

namespace {

// sRGB's transfer function and its inverse (IEC 61966-2-1).
double ToLinear(double v)
{
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double FromLinear(double y)
{
    y = std::clamp(y, 0.0, 1.0);
    return y <= 0.0031308 ? y * 12.92 : 1.055 * std::pow(y, 1 / 2.4) - 0.055;
}

// What each 8-bit channel value adds to a pixel's linear luminance (the
// Rec. 709 weights of sRGB's primaries), and its alpha as a fraction.
struct Tables {
    std::array<double, 256> red{}, green{}, blue{}, alpha{};
    Tables()
    {
        for (int i = 0; i < 256; ++i) {
            const double linear = ToLinear(i / 255.0);
            red[static_cast<size_t>(i)] = 0.2126 * linear;
            green[static_cast<size_t>(i)] = 0.7152 * linear;
            blue[static_cast<size_t>(i)] = 0.0722 * linear;
            alpha[static_cast<size_t>(i)] = i / 255.0;
        }
    }
};

const Tables& ChannelTables()
{
    static const Tables tables;
    return tables;
}

// The picture pixels one lamp row or column covers: first, and the share of
// the lamp's side that each pixel from first on takes.
struct Span {
    int first = 0;
    std::vector<double> weights;
};

// Lamp i covers picture coordinates [(i - origin) / scale, (i + 1 - origin) / scale).
std::vector<Span> Spans(int lamps, int pixels, double origin, double scale)
{
    std::vector<Span> spans(static_cast<size_t>(lamps));
    for (int i = 0; i < lamps; ++i) {
        const double from = (i - origin) / scale;
        const double to = (i + 1 - origin) / scale;
        const double a = std::max(from, 0.0);
        const double b = std::min(to, static_cast<double>(pixels));
        if (b <= a)
            continue;
        Span& span = spans[static_cast<size_t>(i)];
        span.first = static_cast<int>(std::floor(a));
        const int last = std::min(static_cast<int>(std::ceil(b)), pixels) - 1;
        for (int p = span.first; p <= last; ++p)
            span.weights.push_back((std::min(b, p + 1.0) - std::max(a, static_cast<double>(p))) /
                                   (to - from));
    }
    return spans;
}

struct Layout {
    double scaleX = 1, scaleY = 1, originX = 0, originY = 0;
};

Layout Place(int pictureWidth, int pictureHeight, int width, int height, const TLampConversion& c)
{
    Layout layout;
    const double sx = static_cast<double>(width) / pictureWidth;
    const double sy = static_cast<double>(height) / pictureHeight;
    switch (c.placement) {
        case TPlacement::OneToOne:
            layout.originX = c.offsetX;
            layout.originY = c.offsetY;
            return layout;
        case TPlacement::Stretch:
            layout.scaleX = sx;
            layout.scaleY = sy;
            return layout;
        case TPlacement::Fit:
        case TPlacement::Fill:
            break;
    }
    const double s = c.placement == TPlacement::Fit ? std::min(sx, sy) : std::max(sx, sy);
    layout.scaleX = layout.scaleY = s;
    // Centred on whole lamps, so that a picture that fits exactly keeps
    // its edges sharp.
    layout.originX = std::round((width - pictureWidth * s) / 2);
    layout.originY = std::round((height - pictureHeight * s) / 2);
    return layout;
}

// How far each lamp's area is from the ground in linear light, 0 to 1: the
// ground is white (a pixel counts 1 minus its luminance) or, inverted,
// black (a pixel counts its luminance), each pixel times its alpha, so that
// transparent pixels and the sign beyond the picture count as ground.
std::vector<double> LampInk(const TPixels& picture, int width, int height, const TLampConversion& c)
{
    std::vector<double> ink(static_cast<size_t>(width) * height, 0.0);
    if (picture.pixels == nullptr || picture.width <= 0 || picture.height <= 0 || width <= 0 || height <= 0)
        return ink;
    const Layout layout = Place(picture.width, picture.height, width, height, c);
    const std::vector<Span> columns = Spans(width, picture.width, layout.originX, layout.scaleX);
    const std::vector<Span> rows = Spans(height, picture.height, layout.originY, layout.scaleY);

    // Which lamp rows each picture row adds to, and by how much.
    std::vector<std::vector<std::pair<int, double>>> rowShares(static_cast<size_t>(picture.height));
    for (int y = 0; y < height; ++y) {
        const Span& span = rows[static_cast<size_t>(y)];
        for (size_t i = 0; i < span.weights.size(); ++i)
            rowShares[static_cast<size_t>(span.first) + i].emplace_back(y, span.weights[i]);
    }
    int firstColumn = picture.width;
    int endColumn = 0;
    for (const Span& span : columns) {
        if (span.weights.empty())
            continue;
        firstColumn = std::min(firstColumn, span.first);
        endColumn = std::max(endColumn, span.first + static_cast<int>(span.weights.size()));
    }
    if (endColumn <= firstColumn)
        return ink;

    const Tables& t = ChannelTables();
    std::vector<double> pixelInk(static_cast<size_t>(picture.width), 0.0);
    std::vector<double> rowInk(static_cast<size_t>(width), 0.0);
    for (int py = 0; py < picture.height; ++py) {
        const auto& shares = rowShares[static_cast<size_t>(py)];
        if (shares.empty())
            continue;
        const uint32_t* line = picture.pixels + py * picture.stride;
        for (int px = firstColumn; px < endColumn; ++px) {
            const uint32_t p = line[px];
            const double luminance = t.red[(p >> 16) & 0xFF] + t.green[(p >> 8) & 0xFF] + t.blue[p & 0xFF];
            pixelInk[static_cast<size_t>(px)] = t.alpha[p >> 24] * (c.invert ? luminance : 1.0 - luminance);
        }
        for (int x = 0; x < width; ++x) {
            const Span& span = columns[static_cast<size_t>(x)];
            double sum = 0;
            for (size_t i = 0; i < span.weights.size(); ++i)
                sum += span.weights[i] * pixelInk[static_cast<size_t>(span.first) + i];
            rowInk[static_cast<size_t>(x)] = sum;
        }
        for (const auto& [y, weight] : shares)
            for (int x = 0; x < width; ++x)
                ink[static_cast<size_t>(y) * width + x] += weight * rowInk[static_cast<size_t>(x)];
    }
    return ink;
}

// Rounding in the sums above must not move a shade that is exactly on the
// threshold across it.
constexpr double kThresholdSlack = 1e-6;

// The classic Bayer matrix of side n (a power of two), built by doubling.
std::vector<int> BayerMatrix(int n)
{
    std::vector<int> m{0};
    for (int side = 1; side < n; side *= 2) {
        std::vector<int> next(static_cast<size_t>(4 * side * side));
        static const int kQuarter[2][2] = {{0, 2}, {3, 1}};
        for (int y = 0; y < 2 * side; ++y)
            for (int x = 0; x < 2 * side; ++x)
                next[static_cast<size_t>(y * 2 * side + x)] =
                    4 * m[static_cast<size_t>((y % side) * side + x % side)] + kQuarter[y / side][x / side];
        m = std::move(next);
    }
    return m;
}

// Error diffusion: each lamp is lit when its shade and the error brought
// to it pass one half; what that gets wrong goes on to the lamps after it.
struct Diffusion {
    int dx, dy;
    double share;
};
constexpr Diffusion kFloydSteinberg[] = {
    {1, 0, 7 / 16.0}, {-1, 1, 3 / 16.0}, {0, 1, 5 / 16.0}, {1, 1, 1 / 16.0}};
// Atkinson's passes on only three quarters of the error, which keeps
// light and dark areas clean.
constexpr Diffusion kAtkinson[] = {{1, 0, 1 / 8.0}, {2, 0, 1 / 8.0}, {-1, 1, 1 / 8.0},
                                   {0, 1, 1 / 8.0}, {1, 1, 1 / 8.0}, {0, 2, 1 / 8.0}};

// A shade change up to this keeps a lamp of an animation as it was: about
// the noise of a video's still parts, a few levels of 255 in mid shades.
constexpr double kSteadyShade = 1.0 / 32;

}  // namespace

std::vector<double> LampLightness(const TPixels& picture, int width, int height, const TLampConversion& c)
{
    std::vector<double> light = LampInk(picture, width, height, c);
    const bool adjusted = c.brightness != 0 || c.contrast != 0 || c.gamma != 1.0;
    for (double& v : light) {
        v = FromLinear(c.invert ? v : 1.0 - v);
        if (!adjusted)
            continue;
        v = std::clamp(v + c.brightness / 100.0, 0.0, 1.0);
        v = std::clamp((v - 0.5) * (1 + c.contrast / 100.0) + 0.5, 0.0, 1.0);
        v = std::pow(v, 1 / c.gamma);
    }
    return light;
}

int OtsuThreshold(const std::vector<double>& lightness)
{
    std::array<double, 256> histogram{};
    for (const double v : lightness)
        histogram[static_cast<size_t>(std::clamp(std::lround(v * 255), 0L, 255L))] += 1;
    double total = 0, weighted = 0;
    for (int level = 0; level < 256; ++level) {
        total += histogram[static_cast<size_t>(level)];
        weighted += level * histogram[static_cast<size_t>(level)];
    }
    // The split into levels below t and the rest that parts the classes
    // most (the greatest variance between them).
    int best = 128;
    double bestVariance = 0;
    double below = 0, belowWeighted = 0;
    for (int t = 1; t < 256; ++t) {
        below += histogram[static_cast<size_t>(t - 1)];
        belowWeighted += (t - 1) * histogram[static_cast<size_t>(t - 1)];
        const double above = total - below;
        if (below == 0 || above == 0)
            continue;
        const double meanBelow = belowWeighted / below;
        const double meanAbove = (weighted - belowWeighted) / above;
        const double variance = below * above * (meanBelow - meanAbove) * (meanBelow - meanAbove);
        if (variance > bestVariance) {
            bestVariance = variance;
            best = t;
        }
    }
    return best;
}

TmyScreen ConvertPicture(const TPixels& picture, int width, int height, const TLampConversion& conversion)
{
    return TLampConverter(width, height, conversion).Convert(picture);
}

TLampConverter::TLampConverter(int width, int height, const TLampConversion& conversion)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), conversion_(conversion)
{
}

TmyScreen TLampConverter::Convert(const TPixels& picture)
{
    TmyScreen screen(width_, height_);
    const std::vector<double> light = LampLightness(picture, width_, height_, conversion_);
    const bool invert = conversion_.invert;
    // How lit each lamp should look, in linear light, as a share of lit lamps.
    std::vector<double> shade(light.size());
    for (size_t i = 0; i < light.size(); ++i) {
        const double linear = ToLinear(light[i]);
        shade[i] = invert ? linear : 1.0 - linear;
    }
    // A lamp whose shade has not moved since it was last decided keeps
    // what it was; the first frame decides every lamp.
    const bool steady = decidedAt_.size() == shade.size();
    if (!steady) {
        decidedAt_.assign(shade.size(), 0.0);
        lit_.assign(shade.size(), 0);
    }
    const auto decide = [&](int x, int y, bool fresh) {
        const size_t i = static_cast<size_t>(y) * width_ + x;
        if (!steady || std::abs(shade[i] - decidedAt_[i]) > kSteadyShade) {
            lit_[i] = fresh ? 1 : 0;
            decidedAt_[i] = shade[i];
        }
        screen.SetPixel(x, y, lit_[i]);
        return lit_[i];
    };

    if (conversion_.dither == TDither::None) {
        const double cut = conversion_.threshold == kAutoThreshold ? OtsuThreshold(light) - 0.5
                                                                   : conversion_.threshold - kThresholdSlack;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                decide(x, y, (light[static_cast<size_t>(y) * width_ + x] * 255 < cut) != invert);
        return screen;
    }

    if (conversion_.dither == TDither::Bayer4 || conversion_.dither == TDither::Bayer8 ||
        conversion_.dither == TDither::BlueNoise) {
        // The pattern is fixed to the sign's lamps, so it stays put from
        // frame to frame.
        const bool blue = conversion_.dither == TDither::BlueNoise;
        const int side = blue ? kBlueNoiseSide : conversion_.dither == TDither::Bayer4 ? 4 : 8;
        const std::vector<int> bayer = blue ? std::vector<int>{} : BayerMatrix(side);
        const std::vector<uint16_t>& noise = BlueNoiseMask();
        const double levels = static_cast<double>(side) * side;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const size_t cell = static_cast<size_t>((y % side) * side + x % side);
                const double rank = blue ? noise[cell] : bayer[cell];
                decide(x, y, shade[static_cast<size_t>(y) * width_ + x] > (rank + 0.5) / levels);
            }
        }
        return screen;
    }

    const bool atkinson = conversion_.dither == TDither::Atkinson;
    const Diffusion* kernel = atkinson ? kAtkinson : kFloydSteinberg;
    const size_t kernelSize = atkinson ? std::size(kAtkinson) : std::size(kFloydSteinberg);
    std::vector<double> error(shade.size(), 0.0);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const size_t i = static_cast<size_t>(y) * width_ + x;
            const double value = shade[i] + error[i];
            // A kept lamp's error goes on as any other's.
            const double wrong = value - decide(x, y, value > 0.5);
            for (size_t k = 0; k < kernelSize; ++k) {
                const int nx = x + kernel[k].dx;
                const int ny = y + kernel[k].dy;
                if (nx >= 0 && nx < width_ && ny < height_)
                    error[static_cast<size_t>(ny) * width_ + nx] += wrong * kernel[k].share;
            }
        }
    }
    return screen;
}

}  // namespace lumivane
