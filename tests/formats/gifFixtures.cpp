/*
 * Builds small GIF files in memory with giflib and puts byte arrays on disk for tests to read.
 * giflib hands each chunk of output to a callback, which appends it to the QByteArray that MakeGif
 * returns. The calls follow the order of the GIF format: version, screen and palette, loop
 * extension, then a control block, descriptor and pixel rows for each picture.
 */
#include "tests/formats/gifFixtures.h"

#include <gif_lib.h>

#include <QFile>

namespace lumivane::testing {

namespace {

// giflib's output callback. UserData is the pointer given to EGifOpen, here the QByteArray;
// returning count reports that the whole chunk was taken.
int Append(GifFileType* gif, const GifByteType* bytes, int count)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), count);
    return count;
}

}  // namespace

QByteArray MakeGif(int width, int height, const std::vector<GifPiece>& pieces)
{
    QByteArray bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, Append, &error);
    // giflib accepts only a power of two as the size of a colour map, so a fifth colour would mean
    // growing this to eight.
    GifColorType colours[4] = {{255, 255, 255}, {0, 0, 0}, {0, 0, 0}, {100, 100, 100}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    // Has to come before EGifPutScreenDesc, which writes the header with the version in it.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, width, height, 2, kWhite, map);
    // Sub-block number 1, then the repeat count as a low and a high byte; a count of 0 means
    // without end.
    const unsigned char loop[] = {1, 0, 0};
    EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
    EGifPutExtensionBlock(gif, 3, loop);
    EGifPutExtensionTrailer(gif);
    for (const GifPiece& piece : pieces) {
        GraphicsControlBlock control{piece.disposal, false, piece.delay, piece.transparent};
        GifByteType block[4];
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(EGifGCBToExtension(&control, block)),
                         block);
        // No local palette is passed, so the indices refer to the global map.
        EGifPutImageDesc(gif, piece.left, piece.top, piece.width, piece.height, false, nullptr);
        // Each row is copied because EGifPutLine takes a pointer it may write through.
        // piece.indices must hold at least width * height entries.
        std::vector<GifPixelType> line(static_cast<size_t>(piece.width));
        for (int y = 0; y < piece.height; ++y) {
            for (int x = 0; x < piece.width; ++x)
                line[static_cast<size_t>(x)] = piece.indices[static_cast<size_t>(y * piece.width + x)];
            EGifPutLine(gif, line.data(), piece.width);
        }
    }
    // Closing writes the GIF's final byte, so it has to happen before bytes is returned.
    EGifCloseFile(gif, &error);
    // EGifPutScreenDesc made its own copy of the map, so this one is still ours to free.
    GifFreeMapObject(map);
    return bytes;
}

bool WriteFile(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace lumivane::testing
