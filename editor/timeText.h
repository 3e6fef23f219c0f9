#pragma once

#include <QString>

namespace lumivane {

// A frame time as the editor shows it: seconds with two decimals, "0.70",
// with the user's decimal separator.
QString TimeText(int ticks);

}  // namespace lumivane
