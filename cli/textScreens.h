#pragma once

#include <QString>

#include "formats/projectJson.h"

namespace lumivane::cli {

using lumivane::RenderTextScreen;

// The renderer for "build": fonts from fontsDir alone when it is given,
// otherwise from the program's usual font folders. Fonts load only when a
// text screen first needs them.
RenderTextScreen MakeTextScreenRenderer(const QString& fontsDir);

}  // namespace lumivane::cli
