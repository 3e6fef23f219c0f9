#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

#include "cli/textScreens.h"
#include "model/myAnim.h"

namespace lumivane::cli {

// The JSON form of a project, shared by "dump" and "build":
//   {"width": 72, "height": 10, "mode": 4, "lines": ["", "", ""],
//    "screens": [{"text": "A", "isText": true, "pixels": ["#..", ...]}],
//    "positions": [[{"screen": 0, "time": 43}], [], ...]}
// Texts are bytes: character U+00nn is the byte nn.

QJsonObject ProjectToJson(const TmyProject& project);

struct JsonProjectResult {
    std::optional<TmyProject> project;
    QString error;   // "positions[3][1].screen: no screen 7"
};

// Reads a project from JSON text. A text screen without pixels is drawn by
// renderText.
JsonProjectResult ProjectFromJson(const QByteArray& json, const RenderTextScreen& renderText);

}  // namespace lumivane::cli
