#include "text/oneByteText.h"

namespace lumivane {

std::optional<std::string> ToOneByteText(std::u32string_view text, std::size_t* bad)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsOneByteCode(text[i])) {
            if (bad != nullptr)
                *bad = i;
            return std::nullopt;
        }
        bytes.push_back(static_cast<char>(text[i]));
    }
    return bytes;
}

}  // namespace lumivane
