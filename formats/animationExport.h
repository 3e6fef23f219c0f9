#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "formats/frameProgress.h"
#include "model/myAnim.h"

namespace lumivane {

inline constexpr int kMinExportScale = 1;
inline constexpr int kMaxExportScale = 32;

enum class TPictureLook {
    Plain,  // a picture pixel a lamp: lit black, dark white
    Lamps,  // the lamps as the pixel grid draws them
};

struct TExportOptions {
    int scale = 1;  // picture pixels a lamp across, kMinExportScale..kMaxExportScale
    TPictureLook look = TPictureLook::Plain;
    bool strip = false;  // PNG: all frames side by side in one file
    bool operator==(const TExportOptions&) const = default;
};

enum class TPictureKind { Gif, Png };

// What a file name's suffix asks for (.gif or .png, any case); nothing for
// any other.
std::optional<TPictureKind> PictureKindOf(const QString& fileName);

// A GIF frame's delay in hundredths of a second for a time in ticks of
// 16.384 ms: rounded, and at least 2, as viewers slow down shorter delays.
long long GifCentiseconds(int ticks);

// The palette a look draws with; plain is white, black.
QList<QRgb> LookPalette(const TExportOptions& options);

// A screen as a picture of the look, Format_Indexed8 on LookPalette.
QImage FramePicture(const TmyScreen& screen, const TExportOptions& options);

// The files a PNG export of count frames writes one frame each to:
// "name_000.png", "name_001.png", ... (more digits past 1000 frames).
QStringList PngFrameNames(const QString& fileName, int count);

// Every file an export of count frames to fileName writes: the GIF, the
// strip, or a PNG a frame (PngFrameNames).
QStringList ExportFileNames(const QString& fileName, int count, const TExportOptions& options);

// Those of the files that are already there, in order.
QStringList ExistingFiles(const QStringList& fileNames);

struct TExportResult {
    std::string error;  // "NAME:what is wrong", empty on success
    QStringList files;  // the files written
    bool cancelled = false;  // stopped by the progress callback: nothing written
};

// Writes an animation as a looping GIF, as PNG files of one frame each, or
// as one PNG strip, by the name's suffix and the options. The files are
// written under temporary names and take their own names only when all are
// whole: an export that fails or is stopped leaves no file of its own, and
// the files it would have replaced as they were.
TExportResult ExportAnimation(const TmyAnim& anim, const QString& fileName, const TExportOptions& options,
                              const TFrameProgress& progress = {});

}  // namespace lumivane
