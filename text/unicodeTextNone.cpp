// The Unicode rules of unicodeText.h where the program is built without
// ICU: no composing, code points for characters, and without the names of
// Unicode only controls and the characters that show nothing (zero widths,
// joiners, direction marks, variation selectors, tags) told apart, so that
// none of them reaches a terminal as it is.
#include <algorithm>

#include "text/transliterate.h"
#include "text/unicodeText.h"

namespace lumivane {

std::u32string ComposeText(std::u32string_view text)
{
    return std::u32string(text);
}

int CountCharacters(std::string_view utf8)
{
    return static_cast<int>(DecodeUtf8(utf8).size());
}

std::string FirstCharacters(std::string_view utf8, int count)
{
    const std::u32string text = DecodeUtf8(utf8);
    return static_cast<size_t>(std::max(count, 0)) >= text.size()
               ? std::string(utf8)
               : EncodeUtf8(std::u32string_view(text).substr(0, static_cast<size_t>(std::max(count, 0))));
}

namespace {

struct TRange {
    char32_t first;
    char32_t last;
};

// The default-ignorable and format characters of Unicode: they draw nothing.
constexpr TRange kInvisible[] = {
    {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
    {0x180B, 0x180F}, {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x206F}, {0x3164, 0x3164},
    {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFFB}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

}  // namespace

std::string InvisibleCharacterName(char32_t ch)
{
    if (ch < 0x20 || (ch >= 0x7F && ch <= 0x9F))
        return "control character";
    for (const TRange& range : kInvisible)
        if (ch >= range.first && ch <= range.last)
            return "invisible character";
    return "";
}

}  // namespace lumivane
