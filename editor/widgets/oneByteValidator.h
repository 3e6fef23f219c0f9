#pragma once

#include <QValidator>
#include <string>

namespace lumivane {

// Lets through only characters that are one byte in the program's texts
// (U+0001 to U+00FF and Windows-1252's, OneByteCode); anything else typed or
// pasted is refused whole.
class TOneByteValidator : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// The bytes of a text the validator let through, and the text of bytes.
std::string OneByteBytes(const QString& text);
QString FromOneByteBytes(const std::string& bytes);

}  // namespace lumivane
