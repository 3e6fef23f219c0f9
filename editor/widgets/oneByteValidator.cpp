/*
 * Judges a text by converting it whole: one character that can't be converted makes it Invalid,
 * never Intermediate. OneByteBytes gives an empty string when the conversion fails.
 */
#include "editor/widgets/oneByteValidator.h"

#include "text/oneByteText.h"

namespace lumivane {

QValidator::State TOneByteValidator::validate(QString& input, int& /*pos*/) const
{
    const std::u32string text = input.toStdU32String();
    return ToOneByteText(text) ? Acceptable : Invalid;
}

std::string OneByteBytes(const QString& text)
{
    return ToOneByteText(text.toStdU32String()).value_or(std::string());
}

QString FromOneByteBytes(const std::string& bytes)
{
    return QString::fromStdU32String(FromOneByteText(bytes));
}

}  // namespace lumivane
