#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace lumivane::testing {

// A short video written with FFmpeg's own libraries: each picture shown
// from its time on (in milliseconds), in a container ("matroska", "mp4",
// "avi") with a codec by name ("ffv1" keeps every pixel, "mpeg4"). The
// time base is a millisecond, so the times may be as uneven as wanted.
struct Clip {
    std::string container = "matroska";
    std::string codec = "ffv1";
    int width = 64;
    int height = 32;
    std::vector<int> times;                                         // of every picture, increasing
    std::function<QImage(int index)> picture;                       // RGB32 of width x height
    int lastDuration = 40;                                          // milliseconds the last picture shows
    std::vector<std::pair<std::string, std::string>> codecOptions;  // {"preset", "ultrafast"}
};

// "" or what went wrong.
std::string WriteClip(const QString& fileName, const Clip& clip);

// Pictures a constant frame rate apart for `seconds`.
std::vector<int> EvenTimes(double framesPerSecond, double seconds);

}  // namespace lumivane::testing
