#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

#include "model/myAnim.h"

namespace lumivane {

// What an autosave keeps besides the project: the display file the project
// belongs to and where the user was working.
struct TAutosaveInfo {
    QString originalName;   // the display file opened or saved last; empty for none
    int position = 0;       // the selected position
    int row = 0;            // the current row of its frame list
    QDateTime written;
};

// An autosave file is one JSON object:
//   {"autosave": 1, "original": "/home/ann/show.gdf" or null, "position": 3,
//    "row": 0, "written": "2026-12-16T05:20:00.000Z", "project": {...}}
// where "project" is the JSON project of "lumivane-cli dump", so a project
// that no longer fits the sign is kept whole; of the screens only those
// that frames show.
QByteArray AutosaveToJson(const TmyProject& project, const TAutosaveInfo& info);

struct TAutosaveContent {
    std::optional<TmyProject> project;
    TAutosaveInfo info;
    QString error;   // what is wrong, when there is no project
};

TAutosaveContent AutosaveFromJson(const QByteArray& json);

}  // namespace lumivane
