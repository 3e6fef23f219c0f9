/*
 * Turns a window placement into semicolon-terminated text and back, refusing text that yields too
 * few numbers.
 */
#include "devicelink/windowPlacement.h"

#include <vector>

namespace lumivane {

QString PlacementText(const TWindowPlacement& placement)
{
    return QStringLiteral("%1;%2;%3;%4;%5;")
        .arg(placement.state)
        .arg(placement.left)
        .arg(placement.top)
        .arg(placement.width)
        .arg(placement.height.value_or(0));
}

std::optional<TWindowPlacement> ParsePlacement(const QString& text)
{
    std::vector<int> numbers;
    qsizetype begin = 0;
    // Starting at 1 makes a leading ";" part of the first number, so ";5;" is refused.
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char(';')) continue;
        if (numbers.size() == 5) break;
        bool ok = false;
        const int number = text.mid(begin, i - begin).toInt(&ok, 10);
        if (!ok) return std::nullopt;
        // "0;255;147;990;-1;" stops here with four numbers and no height; "0;-5;147;990;670;"
        // stops with one, so nothing is restored.
        if (number < 0) break;
        numbers.push_back(number);
        begin = i + 1;
    }
    if (numbers.size() < 4) return std::nullopt;
    TWindowPlacement placement{numbers[0], numbers[1], numbers[2], numbers[3], std::nullopt};
    if (numbers.size() == 5) placement.height = numbers[4];
    return placement;
}

}  // namespace lumivane
