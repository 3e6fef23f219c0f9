#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

#include "model/myAnim.h"

namespace lumivane {

// The JSON form of a project: what "lumivane-cli dump" prints and "build"
// reads, and what the editor's autosaves hold, so that a project that does
// not fit the sign is kept whole:
//   {"width": 72, "height": 10, "mode": 4, "lines": ["", "", ""],
//    "screens": [{"text": "A", "isText": true, "pixels": ["#..", ...]}],
//    "positions": [[{"screen": 0, "time": 43}], [], ...]}
// Texts are bytes: character U+00nn is the byte nn.

// Draws a text screen of a JSON project from its text with the named font
// (an empty name means font 0). Returns false with a message when it cannot.
using RenderTextScreen = std::function<bool(TmyScreen& screen, const QString& fontName, QString& error)>;

// Which screens of the pool are written: all, as "dump" shows a project, or
// only those that frames show, numbered in pool order (an autosave need not
// keep what the undo stack holds on to).
enum class TScreensWritten { All, Shown };

QJsonObject ProjectToJson(const TmyProject& project, TScreensWritten which = TScreensWritten::All);

// Parses JSON text; nothing when it is not JSON, with "offset N: what" in
// error.
std::optional<QJsonDocument> ParseJson(const QByteArray& json, QString& error);

struct JsonProjectResult {
    std::optional<TmyProject> project;
    QString error;   // "positions[3][1].screen: no screen 7"
};

// Reads a project from JSON text. A text screen without pixels is drawn by
// renderText; without a renderer such a screen is an error.
JsonProjectResult ProjectFromJson(const QByteArray& json, const RenderTextScreen& renderText);
// The same from a project object already parsed (inside another document).
JsonProjectResult ProjectFromJson(const QJsonObject& json, const RenderTextScreen& renderText);

}  // namespace lumivane
