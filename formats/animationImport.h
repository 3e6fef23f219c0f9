#pragma once

#include <QSize>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/frameProgress.h"
#include "model/myAnim.h"
#include "model/pictureLamps.h"

namespace lumivane {

// A frame's time in ticks for a picture's delay in milliseconds: the
// nearest whole tick of 16.384 ms, at least 1 and at most 255; the default
// time when the picture gives no delay (0 or less).
uint8_t TicksFromDelay(int milliseconds, int defaultTime);

// The frames of a picture as screens of one size: each frame as the picture
// shows it (earlier frames under it as the picture's disposal says), made
// lamps by a conversion (by default the paste rule at 1:1: its top-left
// corner on the screen's, the rest cut off or left dark, transparent dark).
struct TPictureFrames {
    std::vector<TmyScreen> screens;
    std::vector<uint8_t> times;
    QSize pictureSize;
    // The frames the picture has; more than were read when reading stopped
    // at the limit.
    int frameCount = 0;
    // The frames the file says it has when the toolkit reads fewer (it reads
    // an animated PNG as its first frame); 0 when it does not say.
    int framesInFile = 0;
    std::string error;       // "NAME:what is wrong"; no frames then
    bool cancelled = false;  // stopped by the progress
};

// Reads at most maxFrames + 1 frames: one more tells that there are too many.
// Progress, when given, is told after every frame; when it stops the reading
// the result holds the error "NAME:import stopped" and no frames. The
// frames become lamps by the conversion, one after the other (steady lamps,
// carried on from the pictures before through `steady` when given); at 1:1
// only the part of the picture that lands on the sign is read.
TPictureFrames ReadPictureFrames(const QString& fileName, int width, int height, int defaultTime,
                                 int maxFrames, const TFrameProgress& progress = {},
                                 TLampConversion conversion = {}, TLampConverter* steady = nullptr);

// How many new frames, each with a screen of its own, position can take
// before the project stops fitting the sign's memory (bytes or screens).
int FramesThatFit(const TmyProject& project, int position);

struct TImportResult {
    int firstFrame = 0;  // where the new frames begin in the position
    int added = 0;
    std::string error;       // "NAME:what is wrong"; nothing was changed then
    bool cancelled = false;  // stopped by the progress: nothing was changed
    // "NAME:..." when the picture is larger than the sign, and when only some
    // of its frames could be read; a line each.
    std::string warning;
};

}  // namespace lumivane
