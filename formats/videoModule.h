#pragma once

#include "formats/videoFrames.h"

namespace lumivane {

// What the video module (lumivane_video, videoFrames.cpp with FFmpeg's
// libraries) offers the programs, which load it at their first video: the
// libraries take longer to load than the editor's first window takes to
// show. A module of another build is refused by its version.
struct TVideoFunctions {
    int version;
    TVideoInfo (*probe)(const QString& fileName);
    TVideoRead (*readFile)(const QString& fileName, double start, double end, double step,
                           const TVideoSample& sample);
    TVideoRead (*readDevice)(QIODevice& in, const QString& name, double start, double end, double step,
                             const TVideoSample& sample);
};

// Raised with every change of TVideoFunctions or of the types it passes.
inline constexpr int kVideoModuleVersion = 1;

// The module's one entry, by this name.
inline constexpr const char* kVideoModuleEntry = "lumivane_video_functions";

}  // namespace lumivane
