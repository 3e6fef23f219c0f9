/*
 * Streams an animated GIF through giflib to a device, keeping no picture after it is written. The
 * constructor writes the header, the palette and the loop block, AddFrame adds pictures, and
 * Finish writes the trailer and gives up the giflib handle, so frames must come before it. The
 * first failure stays in error_ and makes later AddFrame calls and Finish answer false. The device
 * must outlive the encoder, whose destructor may still write to it.
 */
#include "formats/gifWriter.h"

#include <gif_lib.h>

#include <QIODevice>
#include <algorithm>

namespace lumivane {

namespace {

// The output callback for giflib. A failed write gives -1, which becomes 0, and a count smaller
// than asked makes giflib report a failed write.
int WriteBytes(GifFileType* gif, const GifByteType* bytes, int count)
{
    auto* out = static_cast<QIODevice*>(gif->UserData);
    return static_cast<int>(std::max<qint64>(out->write(reinterpret_cast<const char*>(bytes), count), 0));
}

// A palette's size in bits: GIF colour tables hold 2, 4, ... 256 entries.
int PaletteBits(qsizetype colours)
{
    // Starts at one bit, as the smallest table has 2 entries; 5 colours need 3 bits, a table of 8.
    int bits = 1;
    while ((qsizetype{1} << bits) < colours)
        ++bits;
    return bits;
}

std::string GifError(int code)
{
    // GifErrorString gives null for a code it does not know, and a std::string must not be built
    // from null.
    const char* text = GifErrorString(code);
    return text != nullptr ? std::string(text) : "GIF error " + std::to_string(code);
}

// The NETSCAPE2.0 application block: sub-block 1 holds the loop count, 0
// meaning for ever.
bool PutLoopForever(GifFileType* gif)
{
    static const unsigned char kLoop[] = {1, 0, 0};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof kLoop, kLoop) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

}  // namespace

// Takes off full parts until nothing is left: 70000 becomes 65535 and 4465. The loop runs at least
// once, so 0 or a negative delay gives the single part 0 and a picture is still written.
std::vector<int> SplitGifDelay(long long centiseconds)
{
    std::vector<int> parts;
    do {
        const long long part = std::min<long long>(centiseconds, kMaxGifDelay);
        parts.push_back(static_cast<int>(std::max<long long>(part, 0)));
        centiseconds -= part;
    } while (centiseconds > 0);
    return parts;
}

TGifEncoder::TGifEncoder(QIODevice& out, int width, int height, const QList<QRgb>& palette)
    : out_(out), width_(width), height_(height)
{
    if (palette.isEmpty() || palette.size() > 256 || width < 1 || height < 1 || width > 0xFFFF ||
        height > 0xFFFF) {
        error_ = "a GIF picture is 1 to 65535 pixels wide and high, with 1 to 256 colours";
        return;
    }
    const int bits = PaletteBits(palette.size());
    // giflib makes colour maps only with a power of two entries, so the rest is filled with black:
    // 5 colours get 3 black entries after them.
    std::vector<GifColorType> colours(size_t{1} << bits, GifColorType{0, 0, 0});
    for (qsizetype i = 0; i < palette.size(); ++i)
        colours[static_cast<size_t>(i)] = {static_cast<GifByteType>(qRed(palette[i])),
                                           static_cast<GifByteType>(qGreen(palette[i])),
                                           static_cast<GifByteType>(qBlue(palette[i]))};
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
    int error = 0;
    gif_ = EGifOpen(&out_, WriteBytes, &error);
    // When only the map is missing, gif_ stays open for Finish or the destructor to close, while
    // error_ keeps frames out.
    if (gif_ == nullptr || map == nullptr) {
        error_ = gif_ == nullptr ? GifError(error) : "out of memory";
        GifFreeMapObject(map);
        return;
    }
    // The version is written together with the screen descriptor, so it has to be chosen first.
    EGifSetGifVersion(gif_, true);
    if (EGifPutScreenDesc(gif_, width, height, bits, 0, map) != GIF_OK || !PutLoopForever(gif_))
        Failed(gif_->Error);
    // giflib keeps a copy of the map of its own, so this one is freed whether or not the writing
    // worked.
    GifFreeMapObject(map);
}

// Closes what Finish has not closed. An error met here is lost, so only Finish tells whether the
// file is complete.
TGifEncoder::~TGifEncoder()
{
    if (gif_ != nullptr) {
        int error = 0;
        EGifCloseFile(gif_, &error);
    }
}

void TGifEncoder::Failed(int gifError)
{
    // The first error is kept, as later ones may merely follow from it.
    if (!error_.empty())
        return;
    // A failed write says more about itself than giflib's code does.
    if (gifError == E_GIF_ERR_WRITE_FAILED || gifError == E_GIF_ERR_DISK_IS_FULL)
        error_ = out_.errorString().toStdString();
    else
        error_ = GifError(gifError);
}

bool TGifEncoder::AddFrame(const QImage& image, long long centiseconds)
{
    // Also covers a constructor that failed, where gif_ may be null.
    if (!error_.empty())
        return false;
    if (image.width() != width_ || image.height() != height_) {
        error_ = "the pictures of one GIF have one size";
        return false;
    }
    // From one bit a pixel to a byte a pixel, the indices kept.
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8);
    // EGifPutLine takes a writable line and may mask its pixels, so each row is copied out of the
    // image first.
    std::vector<GifPixelType> line(static_cast<size_t>(width_));
    for (const int delay : SplitGifDelay(centiseconds)) {
        GraphicsControlBlock control{};
        // Each picture stays in place under the next, which covers it whole: all have one size and
        // no transparent colour.
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        control.DelayTime = delay;
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType block[4];
        const size_t length = EGifGCBToExtension(&control, block);
        // The control block applies to the picture after it, so it goes first. The null map makes
        // the picture use the global palette.
        if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), block) != GIF_OK ||
            EGifPutImageDesc(gif_, 0, 0, width_, height_, false, nullptr) != GIF_OK) {
            Failed(gif_->Error);
            return false;
        }
        for (int y = 0; y < height_; ++y) {
            const uchar* row = indexed.constScanLine(y);
            std::copy(row, row + width_, line.begin());
            if (EGifPutLine(gif_, line.data(), width_) != GIF_OK) {
                Failed(gif_->Error);
                return false;
            }
        }
    }
    return true;
}

bool TGifEncoder::Finish()
{
    if (gif_ == nullptr)
        return false;
    int error = 0;
    const int closed = EGifCloseFile(gif_, &error);
    // EGifCloseFile has freed the handle; null keeps the destructor from closing it again.
    gif_ = nullptr;
    if (closed != GIF_OK)
        Failed(error);
    return error_.empty();
}

}  // namespace lumivane
