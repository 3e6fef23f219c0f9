#pragma once

#include <QStringList>

namespace lumivane {

// The libraries formats/ was built with, by name and version, for the
// editor's About: "giflib 5.2.1", "libpng 1.6.39".
QStringList FormatLibraries();

}  // namespace lumivane
