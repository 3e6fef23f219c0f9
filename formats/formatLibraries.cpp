/*
 * Names giflib and libpng with the version numbers their headers carried when this code was
 * compiled.
 */
#include "formats/formatLibraries.h"

#include <gif_lib.h>
#include <png.h>

namespace lumivane {

QStringList FormatLibraries()
{
    return {QStringLiteral("giflib %1.%2.%3").arg(GIFLIB_MAJOR).arg(GIFLIB_MINOR).arg(GIFLIB_RELEASE),
            QStringLiteral("libpng %1").arg(QLatin1String(PNG_LIBPNG_VER_STRING))};
}

}  // namespace lumivane
