// The video module's entry: its own functions of videoFrames.cpp, for the
// programs that load it (videoLoader.cpp).
#include <QtGlobal>

#include "formats/videoModule.h"

extern "C" Q_DECL_EXPORT const lumivane::TVideoFunctions* lumivane_video_functions()
{
    using namespace lumivane;
    static const TVideoFunctions functions{
        kVideoModuleVersion,
        &ProbeVideo,
        static_cast<TVideoRead (*)(const QString&, double, double, double, const TVideoSample&)>(&ReadVideoSamples),
        static_cast<TVideoRead (*)(QIODevice&, const QString&, double, double, double, const TVideoSample&)>(
            &ReadVideoSamples),
    };
    return &functions;
}
