#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace lumivane {

// The delay of every picture of a GIF file, in hundredths of a second as
// its graphics control blocks give them (0 where a picture has none), read
// without decoding the pictures. The toolkit's reader turns a delay of 0
// into 100 ms, which would hide that a frame has no time of its own.
// Nothing when the file is not a GIF giflib can walk through.
std::optional<std::vector<int>> GifPictureDelays(const QString& fileName);

}  // namespace lumivane
