#include "formats/videoFrames.h"

// A build without FFmpeg's libraries (the Windows one: Debian has none for
// MinGW) reads no videos and says so; pictures and GIF animations are read
// all the same.
namespace lumivane {

namespace {

constexpr const char* kNoVideos = "videos cannot be read: this build of the program is without FFmpeg";

}  // namespace

void SetVideoModuleFolder(const QString&) {}

TVideoInfo ProbeVideo(const QString&)
{
    TVideoInfo info;
    info.error = kNoVideos;
    return info;
}

TVideoRead ReadVideoSamples(const QString&, double, double, double, const TVideoSample&)
{
    TVideoRead result;
    result.error = kNoVideos;
    return result;
}

TVideoRead ReadVideoSamples(QIODevice&, const QString&, double, double, double, const TVideoSample&)
{
    TVideoRead result;
    result.error = kNoVideos;
    return result;
}

}  // namespace lumivane
