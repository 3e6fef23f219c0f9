#pragma once

#include <QIODevice>
#include <QSize>
#include <QString>
#include <functional>
#include <string>

#include "model/pictureLamps.h"

namespace lumivane {

// What a video holds, as FFmpeg's libraries read it.
struct TVideoInfo {
    QSize size;
    double duration = 0;  // seconds; 0 when the file does not say
    std::string error;    // the libraries' reason a file cannot be read; nothing else is set then
};

TVideoInfo ProbeVideo(const QString& fileName);

// Told the picture shown at each sample time of a video, in turn, and the
// time in seconds from the video's start; answering false stops the
// reading. The pixels are valid only during the call.
using TVideoSample = std::function<bool(const TPixels& picture, double seconds)>;

struct TVideoRead {
    std::string error;     // the libraries' reason; no samples were told then
    int samples = 0;       // told
    double end = 0;        // where the samples end, in seconds
    bool stopped = false;  // by the sample function
};

// Reads the first video stream of a file (any container and codec the
// libraries know: MP4, WebM, MKV, AVI, MOV, animated GIF, ...) and tells
// the picture shown at start, start + step, start + 2 step, ... up to end
// (to the video's end when end is below 0), each frame's time taken from
// its timestamp, so that a variable frame rate keeps its times. Only the
// file itself is read: a playlist or a list of other files is refused.
TVideoRead ReadVideoSamples(const QString& fileName, double start, double end, double step,
                            const TVideoSample& sample);
// The same from a device opened for reading (or openable); name hints at
// the format.
TVideoRead ReadVideoSamples(QIODevice& in, const QString& name, double start, double end, double step,
                            const TVideoSample& sample);

// The programs read videos through a module of their own, loaded at the
// first video (videoModule.h); a test, which runs away from the programs'
// folder, says where the build put it. Before the first video only.
void SetVideoModuleFolder(const QString& folder);

}  // namespace lumivane
