#include "formats/gifDelays.h"

#include <gif_lib.h>

#include <QFile>
#include <algorithm>

namespace lumivane {

namespace {

int ReadBytes(GifFileType* gif, GifByteType* bytes, int count)
{
    return static_cast<int>(
        std::max<qint64>(static_cast<QFile*>(gif->UserData)->read(reinterpret_cast<char*>(bytes), count), 0));
}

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

std::optional<std::vector<int>> GifPictureDelays(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    int error = 0;
    GifFileType* gif = DGifOpen(&file, ReadBytes, &error);
    if (gif == nullptr)
        return std::nullopt;
    std::vector<int> delays;
    int delay = 0;
    bool ok = true;
    for (bool done = false; ok && !done;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        ok = DGifGetRecordType(gif, &type) == GIF_OK;
        if (!ok)
            break;
        switch (type) {
            case IMAGE_DESC_RECORD_TYPE:
                ok = DGifGetImageDesc(gif) == GIF_OK && SkipPicture(gif);
                delays.push_back(delay);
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
    }
    DGifCloseFile(gif, &error);
    if (!ok)
        return std::nullopt;
    return delays;
}

}  // namespace lumivane
