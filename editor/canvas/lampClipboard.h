#pragma once

#include <QString>
#include <optional>

#include "model/myAnim.h"

class QMimeData;

namespace lumivane {

// Lamps on the clipboard, under our own type (the frame clipboard's JSON
// with one frame of the lamps' size), and as a 1-bit PNG with lit lamps
// black, which other programs read and a picture paste turns back into the
// same lamps.
inline constexpr const char* kLampsMimeType = "application/x-lumivane-lamps";

// The largest block of lamps a picture from another program gives; the
// rest of a bigger picture is left out.
inline constexpr int kMaxPastedLamps = 255;

QMimeData* LampsMimeData(const TmyScreen& lamps);

struct TClipLamps {
    std::optional<TmyScreen> lamps;
    QString error;  // what is wrong with damaged lamps of our own type
};
// Our own lamps when the data hold them, else the lamps of a picture (its
// dark pixels lit); no lamps and no error when there are neither.
TClipLamps LampsFromMimeData(const QMimeData* data);

}  // namespace lumivane
