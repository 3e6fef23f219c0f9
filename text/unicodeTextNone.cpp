// The Unicode rules of unicodeText.h where the program is built without
// ICU: no composing, code points for characters, only controls named.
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

std::string InvisibleCharacterName(char32_t ch)
{
    return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F) ? "control character" : "";
}

}  // namespace lumivane
