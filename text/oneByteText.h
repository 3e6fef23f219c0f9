#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumivane {

// The program's texts (frame names, text lines) are bytes, one character a
// byte, as the sign and the fonts know them. Byte 0 ends a text in the image,
// so it is no character. Bytes 160 to 255 are the Latin-1 characters of the
// same code, 1 to 127 ASCII; bytes 128 to 159 carry the characters that
// Windows-1252 puts there (the euro sign, curly quotes, dashes), which fonts
// hold under those codes. Windows-1252 leaves 0x81, 0x8D, 0x8F, 0x90 and 0x9D
// unassigned; those bytes stay the control characters of their own code.
inline constexpr std::array<char32_t, 32> kCp1252Extras{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};
inline constexpr int kFirstExtraCode = 0x80;
inline constexpr int kLastExtraCode = 0x9F;

// Whether Windows-1252 gives byte `code` (128..159) a character of its own.
constexpr bool IsCp1252Extra(int code)
{
    return code >= kFirstExtraCode && code <= kLastExtraCode &&
           kCp1252Extras[static_cast<std::size_t>(code - kFirstExtraCode)] != static_cast<char32_t>(code);
}

// The character of a byte of a text.
constexpr char32_t OneByteChar(uint8_t byte)
{
    return byte >= kFirstExtraCode && byte <= kLastExtraCode
               ? kCp1252Extras[static_cast<std::size_t>(byte - kFirstExtraCode)]
               : static_cast<char32_t>(byte);
}

// The byte of a character, or nothing when a text cannot hold it. U+0001 to
// U+00FF keep the byte of their own code (so texts written before the
// Windows-1252 characters had bytes read back the same); the Windows-1252
// characters give their bytes 128 to 159.
constexpr std::optional<uint8_t> OneByteCode(char32_t ch)
{
    if (ch >= 1 && ch <= 0xFF)
        return static_cast<uint8_t>(ch);
    for (std::size_t i = 0; i < kCp1252Extras.size(); ++i)
        if (kCp1252Extras[i] == ch)
            return static_cast<uint8_t>(kFirstExtraCode + i);
    return std::nullopt;
}

constexpr bool IsOneByteCode(char32_t ch)
{
    return OneByteCode(ch).has_value();
}

// The bytes of a text whose characters all have one; otherwise nothing,
// with the index of the first character that has none in *bad.
std::optional<std::string> ToOneByteText(std::u32string_view text, std::size_t* bad = nullptr);

// The characters of a text's bytes (the inverse of ToOneByteText for the
// bytes 1 to 255).
std::u32string FromOneByteText(std::string_view bytes);

}  // namespace lumivane
