/*
 * Finds glyphs that could be misread by comparing their lamps as bit rows. CheckLegibility first
 * walks the codes once, masking each checked glyph to what is drawn and noting empty and oversized
 * ones, then compares the inked glyphs pair by pair, counting differing bits. LegibilityText turns
 * one finding into a sentence and relies on the meaning that CheckLegibility gave the finding's
 * numbers for its kind.
 */
#include "text/legibility.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string_view>

#include "text/fontGlyphs.h"
#include "text/oneByteText.h"
#include "text/transliterate.h"

namespace lumivane {

namespace {

constexpr std::string_view kSigns = "!\"$%&'()*+,-./:;=?@";
constexpr uint8_t kEuro = 0x80;

// Pairs that readers are known to take one for the other even when a few
// lamps tell them apart.
constexpr std::array<std::pair<char, char>, 8> kConfusables{{
    {'O', '0'}, {'I', 'l'}, {'I', '1'}, {'l', '1'}, {'S', '5'}, {'B', '8'}, {'Z', '2'}, {'G', '6'},
}};
// The most lamps a listed pair may differ in and still be reported; other pairs are reported up to
// one.
constexpr int kConfusableLamps = 2;

bool IsLetter(uint8_t code)
{
    return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

bool SameLetter(uint8_t a, uint8_t b)
{
    // Bit 0x20 is all that separates the cases in ASCII: 'A' (0x41) and 'a' (0x61) both become
    // 0x61.
    return IsLetter(a) && IsLetter(b) && (a | 0x20) == (b | 0x20);
}

bool Confusable(uint8_t a, uint8_t b)
{
    return std::any_of(kConfusables.begin(), kConfusables.end(), [&](const std::pair<char, char>& pair) {
        const auto first = static_cast<uint8_t>(pair.first);
        const auto second = static_cast<uint8_t>(pair.second);
        // Both orders are tried because the table does not follow code order: it lists O before 0,
        // while the scan meets '0' (0x30) before 'O' (0x4F).
        return (a == first && b == second) || (a == second && b == first);
    });
}

// The lamps of a glyph as the renderers draw them, row by row.
struct Drawn {
    uint8_t code;
    std::array<uint8_t, kMaxFontHeight> rows;
};

}  // namespace

bool IsCheckedGlyph(uint8_t code)
{
    // The space is not among them, so a space without ink is never reported as empty.
    return IsLetter(code) || (code >= '0' && code <= '9') || code == kEuro ||
           kSigns.find(static_cast<char>(code)) != std::string_view::npos;
}

std::vector<TLegibilityFinding> CheckLegibility(const TmyChars& font, TLegibilitySign sign)
{
    // Bounds the row loops by the size of Drawn::rows, whatever height the font claims.
    const int height = std::min<int>(font.height, kMaxFontHeight);
    std::vector<Drawn> drawn;
    std::vector<TLegibilityFinding> empty;
    std::vector<TLegibilityFinding> unfit;
    bool cut = false;
    for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
        const auto byte = static_cast<uint8_t>(code);
        if (!IsCheckedGlyph(byte))
            continue;
        const TMyChar& glyph = font.chars[byte];
        Drawn lamps{byte, {}};
        // Bits beyond the drawn columns are dropped here, so stray ones neither make a glyph count
        // as inked nor tell two glyphs apart.
        const uint8_t mask = DrawnBits(glyph.width);
        bool any = false;
        for (int row = 0; row < height; ++row) {
            const auto bits = static_cast<uint8_t>(glyph.rows[static_cast<std::size_t>(row)] & mask);
            lamps.rows[static_cast<std::size_t>(row)] = bits;
            any = any || bits != 0;
            // Only ink counts: on a sign of 7 rows, a font of 8 whose row 7 is blank in the
            // checked glyphs is not cut. One flag serves the whole font, which gets a single
            // finding without a code.
            cut = cut || (sign.height > 0 && row >= sign.height && bits != 0);
        }
        if (!any)
            empty.push_back({TLegibilityKind::Empty, byte, 0, 0});
        else
            drawn.push_back(lamps);
        // Independent of the ink, so a glyph can be reported both as empty and as too wide. The
        // trailing column is not counted in the width.
        if (sign.width > 0 && glyph.width > sign.width)
            unfit.push_back({TLegibilityKind::TooWide, byte, 0, glyph.width, sign.width});
    }

    std::vector<TLegibilityFinding> findings;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        // Starting after i visits each pair once, and since drawn is in ascending code order, a
        // has the lower code.
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            const Drawn& a = drawn[i];
            const Drawn& b = drawn[j];
            if (SameLetter(a.code, b.code))
                continue;
            const int limit = Confusable(a.code, b.code) ? kConfusableLamps : 1;
            int lamps = 0;
            // Counting stops once the limit is passed, so the count is exact only for pairs that
            // are reported. XOR leaves a 1 where just one glyph has a lamp: 0x70 against 0x50
            // gives 0x20, one lamp.
            for (int row = 0; row < height && lamps <= limit; ++row)
                lamps += std::popcount(
                    static_cast<unsigned>(a.rows[static_cast<std::size_t>(row)] ^ b.rows[static_cast<std::size_t>(row)]));
            if (lamps > limit)
                continue;
            // The count decides before the table does: O and 0 differing in one lamp are OneLamp.
            // Only a listed pair can get here with two.
            const TLegibilityKind kind = lamps == 0   ? TLegibilityKind::Same
                                         : lamps == 1 ? TLegibilityKind::OneLamp
                                                      : TLegibilityKind::Confusable;
            findings.push_back({kind, a.code, b.code, lamps});
        }
    }
    findings.insert(findings.end(), empty.begin(), empty.end());
    findings.insert(findings.end(), unfit.begin(), unfit.end());
    if (cut)
        findings.push_back({TLegibilityKind::TooTall, 0, 0, 0, sign.height});
    return findings;
}

std::string QuotedCharacter(uint8_t code)
{
    // A double quote within double quotes would be hard to read, so it gets single ones.
    if (code == '"')
        return "'\"'";
    return "\"" + EncodeUtf8(std::u32string(1, OneByteChar(code))) + "\"";
}

std::string LegibilityText(const TLegibilityFinding& finding)
{
    const std::string glyph = QuotedCharacter(finding.code);
    // Built for every kind but used only by the three pair kinds; in the others the second code is
    // 0.
    const std::string pair = glyph + " and " + QuotedCharacter(finding.other);
    switch (finding.kind) {
    case TLegibilityKind::Same:
        return pair + " look the same";
    case TLegibilityKind::OneLamp:
        return pair + " differ in one lamp";
    case TLegibilityKind::Confusable:
        return pair + " differ in only " + std::to_string(finding.lamps) + " lamps and are easily confused";
    case TLegibilityKind::Empty:
        return glyph + " has no lamps";
    case TLegibilityKind::TooWide:
        // For this kind lamps holds the glyph's columns, not a count of lamps.
        return glyph + " is " + std::to_string(finding.lamps) + " columns wide, the sign " +
               std::to_string(finding.sign);
    case TLegibilityKind::TooTall:
        return "glyphs reach below the sign's " + std::to_string(finding.sign) + " rows and are cut";
    }
    return {};
}

}  // namespace lumivane
