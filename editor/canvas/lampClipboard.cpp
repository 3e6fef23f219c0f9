/*
 * Puts a block of lamps on the clipboard as a clip of one frame, and reads such a block back, or
 * else a picture from another program. Our own data win over a picture, and when they are damaged
 * the error is returned without trying the picture.
 */
#include "editor/canvas/lampClipboard.h"

#include <QMimeData>
#include <algorithm>

#include "editor/widgets/frameClipboard.h"
#include "formats/pictureScreen.h"

namespace lumivane {

namespace {

// The screen's text is dropped, since the clip stands for lamps alone.
TClipFrames AsFrames(const TmyScreen& lamps)
{
    TClipFrames clip;
    clip.width = lamps.Width();
    clip.height = lamps.Height();
    clip.frames.push_back({lamps, 0, -1});
    clip.frames.back().screen.text.clear();
    clip.frames.back().screen.isText = false;
    return clip;
}

}  // namespace

QMimeData* LampsMimeData(const TmyScreen& lamps)
{
    // The frames' own data, under the lamps' type: a paste of frames never
    // takes it for frames.
    return FramesMimeData(AsFrames(lamps), kLampsMimeType);
}

TClipLamps LampsFromMimeData(const QMimeData* data)
{
    if (data == nullptr)
        return {};
    const QString type = QString::fromLatin1(kLampsMimeType);
    if (data->hasFormat(type)) {
        TClipFramesResult result = FramesFromJson(data->data(type));
        if (!result.clip)
            return {std::nullopt, result.error};
        if (result.clip->frames.size() != 1)
            return {std::nullopt,
                    QStringLiteral("%1 blocks of lamps, not one").arg(result.clip->frames.size())};
        return {std::move(result.clip->frames.front().screen), {}};
    }
    const QImage picture = ClipboardPicture(data);
    if (picture.isNull())
        return {};
    // A picture of 300 x 40 gives 255 x 40 lamps: each side is limited on its own.
    TmyScreen lamps(std::min(picture.width(), kMaxPastedLamps), std::min(picture.height(), kMaxPastedLamps));
    PastePicture(picture, lamps);
    return {std::move(lamps), {}};
}

}  // namespace lumivane
