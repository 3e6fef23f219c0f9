#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lumivane {

// The program's texts (frame names, text lines) are bytes, one character a
// byte, as the sign and the fonts know them. The codes 1 to 255 are
// characters; 0 ends a text in the image, so it is none.
constexpr bool IsOneByteCode(char32_t ch)
{
    return ch >= 1 && ch <= 0xFF;
}

// The bytes of a text whose characters are all one-byte codes; otherwise
// nothing, with the index of the first character that is not one in *bad.
std::optional<std::string> ToOneByteText(std::u32string_view text, std::size_t* bad = nullptr);

}  // namespace lumivane
