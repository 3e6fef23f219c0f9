/*
 * Formats ticks as seconds with two decimals in the default locale.
 */
#include "editor/timeText.h"

#include <QLocale>

#include "model/myAnim.h"

namespace lumivane {

QString TimeText(int ticks)
{
    return QLocale().toString(ticks * kTickSeconds, 'f', 2);
}

}  // namespace lumivane
