/*
 * Holds the pixel screens, the frame lists that show them and the project that owns both. Edits
 * change pixels_ and drop bitsValid_; Pack then rebuilds bits_ only when needed and copies it to
 * packed, while Unpack goes the other way. Code that changes pixels_ has to clear bitsValid_, or
 * Pack would hand out the old picture. Frames point at pool screens without owning them, so frames
 * must go before the pool is emptied.
 */
#include "model/myAnim.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace lumivane {

// ---- TmyScreen ----

TmyScreen::TmyScreen(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0)
{
}

void TmyScreen::SetPixel(int x, int y, uint8_t value)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    uint8_t& pixel = pixels_[static_cast<size_t>(y) * width_ + x];
    // Writing the value already there keeps both the text flag and the cached packing.
    if (pixel != value) {
        isText = false;
        pixel = value;
        bitsValid_ = false;
    }
}

void TmyScreen::DeleteColumn(int x)
{
    if (x < 0 || x >= width_)
        return;
    for (int y = 0; y < height_; ++y) {
        uint8_t* row = &pixels_[static_cast<size_t>(y) * width_];
        // The ranges overlap, hence memmove. With width 72 and x = 70, one byte moves from column
        // 71 to 70 and column 71 goes dark.
        std::memmove(row + x, row + x + 1, static_cast<size_t>(width_ - 1 - x));
        row[width_ - 1] = 0;
    }
    isText = false;
    bitsValid_ = false;
}

void TmyScreen::InsertColumns(int x, int count)
{
    if (count < 1 || x < 0)
        return;
    if (x < width_) {
        // Columns pushed past the right edge are lost. At width 72, x = 10 and count = 4 move 58
        // columns and blank 4; x = 70 and count = 5 move none and blank 2.
        const int moved = std::max(0, width_ - x - count);   // columns that stay on the screen
        const int blank = std::min(count, width_ - x);
        for (int y = 0; y < height_; ++y) {
            uint8_t* row = &pixels_[static_cast<size_t>(y) * width_];
            std::memmove(row + x + blank, row + x, static_cast<size_t>(moved));
            std::memset(row + x, 0, static_cast<size_t>(blank));
        }
        bitsValid_ = false;
    }
    // Cleared even when x lies right of the screen, where no pixel changes and the packing stays
    // valid.
    isText = false;
}

void TmyScreen::Clear()
{
    std::fill(pixels_.begin(), pixels_.end(), 0);
    isText = false;
    bitsValid_ = false;
}

namespace {

// Bit i of the result is set when byte i of the eight at p is non-zero.
inline uint8_t GatherEight(const uint8_t* p)
{
    uint64_t w;
    std::memcpy(&w, p, 8);
    constexpr uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    // The high bit of each byte ends up set exactly when the byte is non-zero.
    const uint64_t nonzero = (((w & low7) + low7) | w) & ~low7;
    // Each byte's flag moves to bit 56 + i; the products never overlap.
    return static_cast<uint8_t>(((nonzero >> 7) * 0x0102040810204080ULL) >> 56);
}

// Starts at pixel i, a multiple of 8, so that it can also finish what PackRunAvx2 leaves over.
void PackRunPortable(const uint8_t* pixels, size_t count, uint8_t* out, size_t i)
{
#if defined(__SSE2__)
    // Sixteen pixels at a time: compare with zero, take the byte masks.
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= count; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
        // The comparison marks dark pixels, so the mask is inverted to mark lit ones; the cast
        // drops the upper bits that the inversion set.
        const uint16_t lit = static_cast<uint16_t>(~_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero)));
        std::memcpy(out + i / 8, &lit, 2);
    }
#endif
    for (; i < count; i += 8)
        out[i / 8] = GatherEight(pixels + i);
}

#if defined(__x86_64__) && defined(__GNUC__)
// Thirty-two pixels at a time where the processor has AVX2.
__attribute__((target("avx2"))) void PackRunAvx2(const uint8_t* pixels, size_t count, uint8_t* out)
{
    const __m256i zero = _mm256_setzero_si256();
    size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + i));
        const uint32_t lit = ~static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, zero)));
        std::memcpy(out + i / 8, &lit, 4);
    }
    // The remainder goes to the portable loop: of 72 pixels, 64 are done above and 8 here.
    PackRunPortable(pixels, count, out, i);
}

// Asked once and kept. PackRunAvx2 may run only when this is true, as a processor without AVX2
// cannot execute its instructions.
const bool kHaveAvx2 = [] {
    __builtin_cpu_init();   // static initialisers may run before the runtime's own
    return __builtin_cpu_supports("avx2") != 0;
}();
#endif

// Packs count pixels (a multiple of 8) from a contiguous run into count / 8
// bytes.
void PackRun(const uint8_t* pixels, size_t count, uint8_t* out)
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (kHaveAvx2) {
        PackRunAvx2(pixels, count, out);
        return;
    }
#endif
    PackRunPortable(pixels, count, out, 0);
}

}  // namespace

void TmyScreen::Pack()
{
    // bits_ is kept apart from packed because packed is public and may be overwritten; it is
    // refilled below even when nothing needs packing.
    if (!bitsValid_) {
        const int bpr = (width_ + 7) / 8;
        bits_.resize(static_cast<size_t>(height_) * bpr);
        if (width_ % 8 == 0) {
            // Rows end on byte boundaries, so the whole screen is one run.
            PackRun(pixels_.data(), pixels_.size(), bits_.data());
        } else {
            // Width 70 packs 64 pixels as a run and the last 6 bit by bit, leaving the top two
            // bits of the ninth byte 0. Bytes past the row's end must not be read, as they belong
            // to the next row.
            const int whole = width_ / 8;
            for (int y = 0; y < height_; ++y) {
                const uint8_t* row = &pixels_[static_cast<size_t>(y) * width_];
                uint8_t* out = &bits_[static_cast<size_t>(y) * bpr];
                PackRun(row, static_cast<size_t>(whole) * 8, out);
                uint8_t last = 0;
                for (int k = 0; 8 * whole + k < width_; ++k)
                    if (row[8 * whole + k])
                        last |= static_cast<uint8_t>(1u << k);
                out[whole] = last;
            }
        }
        bitsValid_ = true;
    }
    packed = bits_;
}

void TmyScreen::Unpack()
{
    // A screen higher than 16 rows keeps its pixels unchanged.
    if (width_ == 0 || height_ == 0 || height_ > 16)
        return;
    // Each packed byte spreads into eight pixel bytes of 0 or 1; a row that
    // differs from what the screen holds changes it as SetPixel would.
    static constexpr auto kSpread = [] {
        // Bit k becomes the value 1 in byte k: 0x05 lights the first and third of eight pixels.
        std::array<uint64_t, 256> table{};
        for (int byte = 0; byte < 256; ++byte)
            for (int k = 0; k < 8; ++k)
                if (byte & (1 << k))
                    table[byte] |= uint64_t{1} << (8 * k);
        return table;
    }();
    const int bpr = (width_ + 7) / 8;
    // Rounded up to whole bytes so each spread fits. Only the first width_ bytes are compared and
    // copied, so spare bits in a row's last byte have no effect.
    std::vector<uint8_t> row(static_cast<size_t>(bpr) * 8);
    for (int y = 0; y < height_; ++y) {
        for (int b = 0; b < bpr; ++b) {
            const size_t i = static_cast<size_t>(y) * bpr + b;
            const uint64_t spread = kSpread[i < packed.size() ? packed[i] : 0];
            std::memcpy(&row[static_cast<size_t>(b) * 8], &spread, 8);
        }
        uint8_t* pixels = &pixels_[static_cast<size_t>(y) * width_];
        // Bytes are compared, not lit against dark: a pixel stored as 2 differs from an unpacked 1
        // and is rewritten.
        if (std::memcmp(pixels, row.data(), static_cast<size_t>(width_)) != 0) {
            std::memcpy(pixels, row.data(), static_cast<size_t>(width_));
            isText = false;
            bitsValid_ = false;
        }
    }
}

// ---- TmyAnim ----

void TmyAnim::Add(TmyScreen* screen, uint8_t time)
{
    frames.push_back(TmyFrame{screen, time});
}

void TmyAnim::Move(int from, int to)
{
    if (from < 0 || to < 0 || from >= Count() || to >= Count())
        return;
    // Copied before erase invalidates it. `to` is the row after the removal: moving 0 to 2 in A B
    // C D gives B C D, then B C A D.
    const TmyFrame frame = frames[from];
    frames.erase(frames.begin() + from);
    frames.insert(frames.begin() + to, frame);
}

void TmyAnim::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    // The frame's screen stays in the pool.
    frames.erase(frames.begin() + index);
}

// ---- TmyProject ----

TmyProject::TmyProject()
{
    SetDisplayFormat(dispWidth, dispHeight);
}

void TmyProject::ClearProject()
{
    // Frames are emptied before the pool so that none points at a freed screen. The mode and the
    // text lines are kept.
    for (TmyAnim& anim : positions)
        anim.frames.clear();
    screens.clear();
    SetDisplayFormat(dispWidth, dispHeight);
}

void TmyProject::SetDisplayFormat(int width, int height)
{
    dispWidth = width;
    dispHeight = height;
    // Frees the previous work screen, so pointers to it must be fetched again. Pool screens would
    // keep their old size.
    workScreen = std::make_unique<TmyScreen>(width, height);
    for (TmyAnim& anim : positions)
        anim = TmyAnim{};
    saved = true;
}

TmyScreen* TmyProject::AddScreen()
{
    // Each screen is allocated on its own, so the returned pointer survives growth of the pool and
    // lasts until the screen is removed.
    screens.push_back(std::make_unique<TmyScreen>(dispWidth, dispHeight));
    return screens.back().get();
}

bool SameLamps(const TmyScreen& a, const TmyScreen& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    // Any two non-zero values count as the same lit lamp; text and isText are not compared.
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if ((a.GetPixel(x, y) != 0) != (b.GetPixel(x, y) != 0))
                return false;
    return true;
}

}  // namespace lumivane
