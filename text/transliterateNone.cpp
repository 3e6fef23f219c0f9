// TTransliterator where the program is built without ICU: nothing is
// replaced, so a character without a glyph is left out.
#include "text/transliterate.h"

namespace lumivane {

struct TTransliterator::Impl {};

TTransliterator::TTransliterator() : impl_(std::make_unique<Impl>()) {}
TTransliterator::~TTransliterator() = default;

bool TTransliterator::Available()
{
    return false;
}

std::u32string TTransliterator::Replace(char32_t ch)
{
    return std::u32string(1, ch);
}

}  // namespace lumivane
