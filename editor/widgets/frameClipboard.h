#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>
#include <vector>

#include "model/myAnim.h"

class QMimeData;

namespace lumivane {

// Frames on the clipboard, under our own type: the sign format, the project
// they were copied from, and per frame its screen's name, text flag and
// pixels, its time and the screen's place in that project's pool.
inline constexpr const char* kFramesMimeType = "application/x-lumivane-frames";

struct TClipFrame {
    TmyScreen screen;
    uint8_t time = 0;
    int poolIndex = -1;  // the screen's place in the source project's pool
};

struct TClipFrames {
    int width = 0;
    int height = 0;
    QString project;  // which open project they come from
    std::vector<TClipFrame> frames;
};

// JSON: {"width", "height", "project", "frames": [{"name", "text", "time",
// "screen", "pixels": ["0110…", one string of 0 and 1 per row]}]}. Names are
// the characters their bytes stand for (Windows-1252's at 128 to 159, OneByteChar)
// and are read back to the same bytes.
QByteArray FramesToJson(const TClipFrames& clip);

struct TClipFramesResult {
    std::optional<TClipFrames> clip;
    QString error;  // what is wrong with damaged data
};
TClipFramesResult FramesFromJson(const QByteArray& json);

// The frames one below the other at one picture pixel per lamp, lit lamps
// black on white, so a picture paste of it gives the first frame back.
QImage FramesStrip(const TClipFrames& clip);

// Clipboard data with both the frames, under `type`, and their strip as PNG.
// Each form is made when it is first asked for, so copying thousands of
// frames costs little until something pastes them.
QMimeData* FramesMimeData(TClipFrames clip, const char* type = kFramesMimeType);
// The frames of clipboard data that FramesMimeData made in this program
// under the frames' type, as they were copied; nothing for any other data.
const TClipFrames* OwnClipFrames(const QMimeData* data);

}  // namespace lumivane
