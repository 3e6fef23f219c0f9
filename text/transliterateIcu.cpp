// The replacements of TTransliterator, by ICU.
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include "text/transliterate.h"

namespace lumivane {

// Keeps the ICU types out of the header. A null icu can mean not made yet or failed; tried tells
// the two apart.
struct TTransliterator::Impl {
    std::unique_ptr<icu::Transliterator> icu;
    bool tried = false;
};

TTransliterator::TTransliterator() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr can only delete Impl where the type is complete.
TTransliterator::~TTransliterator() = default;

bool TTransliterator::Available()
{
    return true;
}

std::u32string TTransliterator::Replace(char32_t ch)
{
    if (!impl_->tried) {
        // Set before the attempt, so a failed creation is not repeated for each character.
        impl_->tried = true;
        UErrorCode status = U_ZERO_ERROR;
        impl_->icu.reset(icu::Transliterator::createInstance(
            icu::UnicodeString::fromUTF8("Any-Latin; Latin-ASCII"), UTRANS_FORWARD, status));
        if (U_FAILURE(status))
            impl_->icu.reset();
    }
    if (impl_->icu == nullptr)
        return std::u32string(1, ch);
    icu::UnicodeString text(static_cast<UChar32>(ch));
    // Changes text in place; one character may become several.
    impl_->icu->transliterate(text);
    std::string utf8;
    text.toUTF8String(utf8);
    return DecodeUtf8(utf8);
}

}  // namespace lumivane
