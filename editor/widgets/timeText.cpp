/*
 * Turns ticks into a localized number of seconds, and typed or shown text back into plain ASCII
 * for the number reader. TimeTextTicks and TimeTextStep both go through TimeTextNumber, so they
 * read a text alike.
 */
#include "editor/widgets/timeText.h"

#include <QLocale>

#include "model/frameTime.h"
#include "model/myAnim.h"

namespace lumivane {

QString TimeText(int ticks)
{
    return QLocale().toString(ticks * kTickSeconds, 'f', 2);
}

std::string TimeTextNumber(const QString& text)
{
    const QLocale locale;
    const QString decimal = locale.decimalPoint();
    const QString minus = locale.negativeSign();
    const QString plus = locale.positiveSign();
    std::string number;
    // The order of tests matters: ASCII passes through before the locale's signs are tried, so
    // "0,70" stays "0,70" even where the comma is the decimal separator.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QStringView rest = QStringView(text).mid(i);
        if (c.isDigit()) {
            // Digits of any script count, whatever the locale: "٠٫٧٠" becomes "0.70".
            number += static_cast<char>('0' + c.digitValue());
        } else if (c.unicode() < 0x80) {
            number += static_cast<char>(c.unicode());
        } else if (c.category() == QChar::Other_Format) {
            // Left-to-right and right-to-left marks around a number.
        } else if (!decimal.isEmpty() && rest.startsWith(decimal)) {
            number += '.';
            // A separator or sign may be several characters long; the loop itself steps over the
            // last of them.
            i += decimal.size() - 1;
        } else if (!minus.isEmpty() && rest.startsWith(minus)) {
            number += '-';
            i += minus.size() - 1;
        } else if (!plus.isEmpty() && rest.startsWith(plus)) {
            number += '+';
            i += plus.size() - 1;
        } else if (c == QChar(0x066B)) {
            number += '.';  // the Arabic decimal separator, in any locale
        } else {
            number += '?';  // anything else keeps the text from being a number
        }
    }
    return number;
}

std::optional<int> TimeTextTicks(const QString& text)
{
    return TicksFromSeconds(TimeTextNumber(text));
}

int TimeTextStep(const QString& text)
{
    return StepInterval(TimeTextNumber(text));
}

}  // namespace lumivane
