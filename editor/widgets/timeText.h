#pragma once

#include <QString>
#include <optional>
#include <string>

namespace lumivane {

// A frame time as the editor shows it: seconds with two decimals, "0.70",
// in the user's locale (its decimal separator, and its digits: "٠٫٧٠" in
// Arabic).
QString TimeText(int ticks);

// The time text as the number reader takes it: the locale's digits as 0-9,
// its decimal separator as ".", its signs as "+" and "-", and the marks
// that only steer the direction of writing left out. A text typed with
// ASCII digits, "," or "." stays as it is. Whatever TimeText shows reads
// back as the same time.
std::string TimeTextNumber(const QString& text);

// Ticks for a time the user typed or the column shows; nothing when the
// text is not a number.
std::optional<int> TimeTextTicks(const QString& text);

// The preview's step, in milliseconds, for a time the column shows.
int TimeTextStep(const QString& text);

}  // namespace lumivane
