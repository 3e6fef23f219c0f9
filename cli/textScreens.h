#pragma once

#include <QString>

#include <functional>

#include "model/myAnim.h"

namespace lumivane::cli {

// Draws a text screen of a JSON project from its text with the named font
// (an empty name means font 0). Returns false with a message when it cannot.
using RenderTextScreen =
    std::function<bool(TmyScreen& screen, const QString& fontName, QString& error)>;

// The renderer for "build": fonts from fontsDir alone when it is given,
// otherwise from the program's usual font folders. Fonts load only when a
// text screen first needs them.
RenderTextScreen MakeTextScreenRenderer(const QString& fontsDir);

}  // namespace lumivane::cli
