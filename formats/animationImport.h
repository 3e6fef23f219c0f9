#pragma once

#include <QSize>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "model/myAnim.h"

namespace lumivane {

// A frame's time in ticks for a picture's delay in milliseconds: the
// nearest whole tick of 16.384 ms, at least 1 and at most 255; the default
// time when the picture gives no delay (0 or less).
uint8_t TicksFromDelay(int milliseconds, int defaultTime);

// The frames of a picture as screens of one size: each frame as the picture
// shows it (earlier frames under it as the picture's disposal says), on
// white where it is transparent, then lit where dark by the paste rule; its
// top-left corner on the screen's, the rest cut off or left dark.
struct TPictureFrames {
    std::vector<TmyScreen> screens;
    std::vector<uint8_t> times;
    QSize pictureSize;
    // The frames the picture has; more than were read when reading stopped
    // at the limit.
    int frameCount = 0;
    std::string error;  // "NAME:what is wrong"; no frames then
};

// Reads at most maxFrames + 1 frames: one more tells that there are too many.
TPictureFrames ReadPictureFrames(const QString& fileName, int width, int height, int defaultTime,
                                 int maxFrames);

// How many new frames, each with a screen of its own, position can take
// before the project stops fitting the sign's memory (bytes or screens).
int FramesThatFit(TmyProject& project, int position);

struct TImportResult {
    int firstFrame = 0;  // where the new frames begin in the position
    int added = 0;
    std::string error;    // "NAME:what is wrong"; nothing was changed then
    std::string warning;  // "NAME:..." when the picture is larger than the sign
};

// Appends a picture's frames to a position, each with a new screen of the
// pool, or changes nothing and says why: a file that is no picture, or more
// frames than the sign's memory has room for.
TImportResult ImportAnimation(TmyProject& project, int position, const QString& fileName, int defaultTime);

}  // namespace lumivane
