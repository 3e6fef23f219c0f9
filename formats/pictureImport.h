#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>

#include "formats/animationImport.h"
#include "formats/frameProgress.h"
#include "model/frameTime.h"
#include "model/pictureLamps.h"
#include "text/textEffect.h"

namespace lumivane {

// A video frame every this many ticks unless told otherwise: about 15 a second.
inline constexpr int kDefaultVideoStep = 4;

// How pictures and videos become frames.
struct TImportOptions {
    TLampConversion conversion;
    double start = 0;                      // seconds into a video
    double end = -1;                       // seconds into a video where it stops; below 0 at its end
    int every = kDefaultVideoStep;         // ticks a frame of a video, 1..255
    int defaultTime = kDefaultFrameTicks;  // a still picture's frame, or one without a delay
    bool operator==(const TImportOptions&) const = default;
};

// What is wrong with the options, or "" when all are in range.
std::string CheckImportOptions(const TImportOptions& options);

// What the sign's memory still has for frames added to a position.
struct TImportRoom {
    int64_t bytes = 0;
    int screens = 0;
    bool positionEmpty = true;  // its first frame costs the position's record too
};
TImportRoom RoomFor(const TmyProject& project, int position);

// The frames an import makes before they join a project: frames in a row
// that show the same lamps are one, their times added (up to 255 ticks), and
// frames that show the same lamps share a screen.
struct TImportedFrames {
    TEffectFrames frames;
    QSize pictureSize;    // of the first file
    int pictures = 0;     // the pictures read (video frames, picture frames, stills)
    std::string error;    // "NAME:what is wrong"; no frames then
    std::string warning;  // "NAME:..." lines
    bool cancelled = false;
    double cutAt = -1;  // seconds into the video where the memory was full; below 0 when all was taken
};

// The files a list of names stands for: a name with a number pattern
// ("frame_%03d.png") that is no file itself stands for the numbered files
// there are, from 0 (or 1) up to the first missing one. error names the
// pattern that matches no file.
QStringList ExpandPictureNames(const QStringList& names, std::string& error);

// Whether the toolkit reads the file as a picture; the rest goes to FFmpeg.
bool IsPictureFile(const QString& fileName);

// Reads the files in turn into frames of width x height that fit the room:
// a picture gives its frames (a still one a frame of the default time), a
// video a frame every `every` ticks from start to end. Pictures that do not
// fit are refused; a video that does not is cut where the room ends, with a
// warning that names the time reached. Progress is told after every frame
// (the total counts the frames expected), and stopping it stops the import.
TImportedFrames ReadImport(const QStringList& fileNames, int width, int height, const TImportOptions& options,
                           const TImportRoom& room, const TFrameProgress& progress = {});

// Appends the frames to a position, their screens to the pool.
TImportResult AddImportedFrames(TmyProject& project, int position, const TImportedFrames& imported);

// ReadImport of one file with the paste rule at 1:1 and AddImportedFrames:
// a picture's frames appended to a position, or nothing changed and why (a
// file that is no picture or video, more frames than the memory holds).
TImportResult ImportAnimation(TmyProject& project, int position, const QString& fileName, int defaultTime,
                              const TFrameProgress& progress = {});

}  // namespace lumivane
