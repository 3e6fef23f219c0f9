/*
 * Makes characters readable in messages: InvisibleCharacterName decides whether one shows itself,
 * and those it names are written as code and name.
 */
#include "text/unicodeText.h"

#include <cstdio>

#include "text/transliterate.h"

namespace lumivane {

std::string ShownCharacter(char32_t ch)
{
    const std::string name = InvisibleCharacterName(ch);
    if (name.empty())
        return EncodeUtf8(std::u32string(1, ch));
    // Even eight hex digits fit: "U+", the digits, a space and the terminator take 12 bytes.
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X ", static_cast<unsigned>(ch));
    return code + name;
}

std::string ShownText(std::u32string_view text)
{
    std::string shown;
    bool named = false;
    for (const char32_t ch : text) {
        const bool isNamed = !InvisibleCharacterName(ch).empty();
        // Checks both neighbours, so a space falls before and after a named character, but none at
        // the start.
        if (!shown.empty() && (isNamed || named))
            shown += ' ';
        shown += ShownCharacter(ch);
        named = isNamed;
    }
    return shown;
}

}  // namespace lumivane
