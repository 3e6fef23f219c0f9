// The Unicode rules of unicodeText.h, by ICU.
#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>
#include <vector>

#include "text/transliterate.h"
#include "text/unicodeText.h"

namespace lumivane {

namespace {

// The ends of the grapheme clusters of a text, in UTF-16 units.
std::vector<int32_t> ClusterEnds(const icu::UnicodeString& text)
{
    std::vector<int32_t> ends;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::BreakIterator> clusters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // Both must hold before the iterator is used: no error status and an object returned.
    if (U_FAILURE(status) || !clusters) {
        // Without the break rules, code points.
        for (int32_t at = 0; at < text.length(); at = text.moveIndex32(at, 1))
            ends.push_back(text.moveIndex32(at, 1));
        return ends;
    }
    clusters->setText(text);
    // The boundary at 0 is not stored, so the number of ends equals the number of clusters, and an
    // empty text has none. An e with U+0301 followed by x gives 2 and 3.
    clusters->first();
    for (int32_t end = clusters->next(); end != icu::BreakIterator::DONE; end = clusters->next())
        ends.push_back(end);
    return ends;
}

}  // namespace

std::u32string ComposeText(std::u32string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    // Each failure in this function returns the text uncomposed, so callers need no error
    // handling.
    if (U_FAILURE(status) || nfc == nullptr)
        return std::u32string(text);
    const icu::UnicodeString decoded = icu::UnicodeString::fromUTF32(
        reinterpret_cast<const UChar32*>(text.data()), static_cast<int32_t>(text.size()));
    const icu::UnicodeString composed = nfc->normalize(decoded, status);
    if (U_FAILURE(status))
        return std::u32string(text);
    // Sized in code points, not UTF-16 units, as a character beyond U+FFFF takes two units there
    // but one here. The exact fit leaves no room for a terminator, which ICU reports as a warning,
    // not a failure.
    std::u32string out(static_cast<size_t>(composed.countChar32()), U'\0');
    composed.toUTF32(reinterpret_cast<UChar32*>(out.data()), static_cast<int32_t>(out.size()), status);
    return U_FAILURE(status) ? std::u32string(text) : out;
}

int CountCharacters(std::string_view utf8)
{
    return static_cast<int>(ClusterEnds(icu::UnicodeString::fromUTF8(utf8)).size());
}

std::string FirstCharacters(std::string_view utf8, int count)
{
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
    const std::vector<int32_t> ends = ClusterEnds(text);
    // Negative counts become 0 before the cast to size_t, which would otherwise turn them into
    // huge values and return the whole text.
    if (count < 0)
        count = 0;
    // Returns the caller's own bytes, without a round trip through UTF-16.
    if (static_cast<size_t>(count) >= ends.size())
        return std::string(utf8);
    std::string first;
    // Cluster ends are UTF-16 offsets, so the cut is made in the UTF-16 text. With ends 2 and 3, a
    // count of 1 keeps units 0 and 1; a count of 0 must not index the vector.
    text.tempSubString(0, count == 0 ? 0 : ends[static_cast<size_t>(count) - 1]).toUTF8String(first);
    return first;
}

std::string InvisibleCharacterName(char32_t ch)
{
    const auto c = static_cast<UChar32>(ch);
    const int8_t kind = u_charType(c);
    // These categories have no Unicode character name to look up, so they get fixed words. Private
    // use must be caught here, since u_isgraph accepts it.
    switch (kind) {
        case U_CONTROL_CHAR:
            return "control character";
        case U_UNASSIGNED:
            return "unassigned character";
        case U_PRIVATE_USE_CHAR:
            return "private use character";
        case U_SURROGATE:
            return "surrogate";
        default:
            break;
    }
    // u_isgraph already refuses spaces and format characters. It accepts combining marks, which
    // need a base letter, and ignorable letters such as U+3164, which draw nothing, so both are
    // excluded separately.
    const bool shows = u_isgraph(c) && kind != U_NON_SPACING_MARK && kind != U_ENCLOSING_MARK &&
                       kind != U_COMBINING_SPACING_MARK &&
                       !u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
    if (shows)
        return {};
    char name[128];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = u_charName(c, U_UNICODE_CHAR_NAME, name, sizeof name, &status);
    // A name too long for the buffer also counts as a failure, so a truncated name is never
    // returned.
    if (U_FAILURE(status) || length <= 0)
        return "invisible character";
    return std::string(name, static_cast<size_t>(length));
}

}  // namespace lumivane
