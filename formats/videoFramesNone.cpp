// Videos in a build without FFmpeg's libraries (the Windows build: Debian
// has none for MinGW): every video is refused with the reason.
#include "formats/videoFrames.h"

namespace lumivane {

namespace {

constexpr const char* kNoVideo = "this build of the program reads no videos";

}  // namespace

TVideoInfo ProbeVideo(const QString&)
{
    TVideoInfo info;
    info.error = kNoVideo;
    return info;
}

TVideoRead ReadVideoSamples(const QString&, double, double, double, const TVideoSample&)
{
    TVideoRead read;
    read.error = kNoVideo;
    return read;
}

TVideoRead ReadVideoSamples(QIODevice&, const QString&, double, double, double, const TVideoSample&)
{
    TVideoRead read;
    read.error = kNoVideo;
    return read;
}

}  // namespace lumivane
