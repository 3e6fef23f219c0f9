/*
 * Walks a GIF record by record with giflib, passing over the compressed pictures without decoding
 * them. A delay read from an extension waits in a local variable until the next whole picture
 * takes it. The walk ends at the trailer, at the end of the file or at the first damage, and the
 * delays gathered before that are kept.
 */
#include "formats/gifDelays.h"

#include <gif_lib.h>

#include <QFile>
#include <algorithm>

namespace lumivane {

namespace {

// The input callback for giflib, with the QFile as its user data. A failed read gives -1, which
// becomes 0 bytes, so giflib sees a short read and reports an error.
int ReadBytes(GifFileType* gif, GifByteType* bytes, int count)
{
    return static_cast<int>(
        std::max<qint64>(static_cast<QFile*>(gif->UserData)->read(reinterpret_cast<char*>(bytes), count), 0));
}

// Reads the picture's data blocks up to the null that ends them. Stopping earlier would leave the
// file inside the picture, and its data would be taken for the next record's type.
bool SkipPicture(GifFileType* gif)
{
    int codeSize = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(gif, &codeSize, &block) != GIF_OK)
        return false;
    while (block != nullptr) {
        if (DGifGetCodeNext(gif, &block) != GIF_OK)
            return false;
    }
    return true;
}

// Reads an extension; a graphics control block sets delay.
bool ReadExtension(GifFileType* gif, int& delay)
{
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) != GIF_OK)
        return false;
    // The first byte of a block is its length and the data follow it. A control block giflib
    // cannot interpret leaves the delay as it was and does not count as damage.
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
        GraphicsControlBlock control{};
        if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
            delay = control.DelayTime;
    }
    while (block != nullptr) {
        if (DGifGetExtensionNext(gif, &block) != GIF_OK)
            return false;
    }
    return true;
}

}  // namespace

TGifWalk WalkGif(const QString& fileName)
{
    TGifWalk walk;
    QFile file(fileName);
    // A file that cannot be opened is reported the same way as one that is no GIF.
    if (!file.open(QIODevice::ReadOnly)) {
        walk.notGif = true;
        return walk;
    }
    int error = 0;
    GifFileType* gif = DGifOpen(&file, ReadBytes, &error);
    if (gif == nullptr) {
        walk.notGif = true;
        return walk;
    }
    int delay = 0;
    for (bool done = false; !done;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) != GIF_OK) {
            // Nothing more after a whole picture: only the trailer is missing.
            if (!file.atEnd() || walk.delays.empty()) {
                walk.damagedFrame = static_cast<int>(walk.delays.size()) + 1;
                walk.damage = file.atEnd() ? QStringLiteral("the file ends before it")
                                           : QString::fromUtf8(GifErrorString(gif->Error));
            }
            break;
        }
        bool ok = true;
        switch (type) {
            case IMAGE_DESC_RECORD_TYPE:
                ok = DGifGetImageDesc(gif) == GIF_OK && SkipPicture(gif);
                if (ok)
                    walk.delays.push_back(delay);
                // A delay holds for one picture: with 10 before the first and no control block
                // before the second, the delays are 10 and 0, not 10 twice.
                delay = 0;
                break;
            case EXTENSION_RECORD_TYPE:
                ok = ReadExtension(gif, delay);
                break;
            case TERMINATE_RECORD_TYPE:
                done = true;
                break;
            default:
                break;
        }
        // A broken extension counts against the picture that would follow it: after two whole
        // pictures the damaged one is 3.
        if (!ok) {
            walk.damagedFrame = static_cast<int>(walk.delays.size()) + 1;
            walk.damage = file.atEnd() ? QStringLiteral("the file ends inside it")
                                       : QString::fromUtf8(GifErrorString(gif->Error));
            break;
        }
    }
    DGifCloseFile(gif, &error);
    return walk;
}

}  // namespace lumivane
