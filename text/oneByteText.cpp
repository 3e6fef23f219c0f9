/*
 * Converts whole texts between char32_t characters and single bytes, one element at a time, so
 * index i means the same character in both forms.
 */
#include "text/oneByteText.h"

namespace lumivane {

std::optional<std::string> ToOneByteText(std::u32string_view text, std::size_t* bad)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::optional<uint8_t> code = OneByteCode(text[i]);
        if (!code) {
            // *bad is written on failure only; after a success it keeps its old value.
            if (bad != nullptr)
                *bad = i;
            return std::nullopt;
        }
        bytes.push_back(static_cast<char>(*code));
    }
    return bytes;
}

std::u32string FromOneByteText(std::string_view bytes)
{
    std::u32string text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text.push_back(OneByteChar(static_cast<uint8_t>(byte)));
    return text;
}

}  // namespace lumivane
