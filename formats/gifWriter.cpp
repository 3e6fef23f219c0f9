/*
 * Encodes a series of equally large indexed pictures as a GIF that loops for ever, written to a
 * QIODevice piece by piece. The constructor writes the header, colour table and loop block, each
 * AddFrame call adds a picture, and Finish writes the trailer. After the first picture, just the
 * rectangle that changed is stored, so pictures must be added in the order they are shown. The
 * first error is kept in error_ and makes AddFrame and Finish return false from then on.
 */
#include "formats/gifWriter.h"

#include <gif_lib.h>

#include <QIODevice>
#include <algorithm>
#include <cstring>

namespace lumivane {

namespace {

// Write callback for the scratch files of EncodeRect, whose UserData is a QByteArray.
int AppendBytes(GifFileType* gif, const GifByteType* bytes, int count)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), count);
    return count;
}

// Write callback for the real output. A failed write gives -1, which becomes 0, so that giflib
// sees fewer bytes taken than it offered.
int WriteBytes(GifFileType* gif, const GifByteType* bytes, int count)
{
    auto* out = static_cast<QIODevice*>(gif->UserData);
    return static_cast<int>(std::max<qint64>(out->write(reinterpret_cast<const char*>(bytes), count), 0));
}

// A palette's size in bits: GIF colour tables hold 2, 4, ... 256 entries.
int PaletteBits(qsizetype colours)
{
    // Starts at 1 because the smallest table has 2 entries: 1 or 2 colours give 1 bit, 3 give 2, 5
    // give 3.
    int bits = 1;
    while ((qsizetype{1} << bits) < colours)
        ++bits;
    return bits;
}

std::string GifError(int code)
{
    const char* text = GifErrorString(code);
    return text != nullptr ? std::string(text) : "GIF error " + std::to_string(code);
}

// The NETSCAPE2.0 application block: sub-block 1 holds the loop count, 0
// meaning for ever.
bool PutLoopForever(GifFileType* gif)
{
    // The sub-block number, then the loop count in two bytes, low byte first.
    static const unsigned char kLoop[] = {1, 0, 0};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof kLoop, kLoop) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

}  // namespace

std::vector<int> SplitGifDelay(long long centiseconds)
{
    // The body runs at least once, so a delay of 0 or less still gives one part, of 0. A delay of
    // kMaxGifDelay + 5 gives the parts kMaxGifDelay and 5.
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
    // On this return nothing has been opened or written; AddFrame checks error_ before it touches
    // gif_.
    if (palette.isEmpty() || palette.size() > 256 || width < 1 || height < 1 || width > 0xFFFF ||
        height > 0xFFFF) {
        error_ = "a GIF picture is 1 to 65535 pixels wide and high, with 1 to 256 colours";
        return;
    }
    bits_ = PaletteBits(palette.size());
    // A spare entry of the table, when there is one, stands for "as it was".
    if (palette.size() < (qsizetype{1} << bits_))
        transparent_ = static_cast<int>(palette.size());
    // The table is filled up with black to a power of two, as giflib makes no colour map of
    // another size. With 3 colours it has 4 entries, and index 3 is the spare one.
    std::vector<GifColorType> colours(size_t{1} << bits_, GifColorType{0, 0, 0});
    for (qsizetype i = 0; i < palette.size(); ++i)
        colours[static_cast<size_t>(i)] = {static_cast<GifByteType>(qRed(palette[i])),
                                           static_cast<GifByteType>(qGreen(palette[i])),
                                           static_cast<GifByteType>(qBlue(palette[i]))};
    // The padded table is kept as plain red, green, blue bytes: EncodeRect builds the same map
    // from them and counts them to find where its image block starts.
    for (const GifColorType& c : colours)
        colours_.insert(colours_.end(), {c.Red, c.Green, c.Blue});
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
    int error = 0;
    gif_ = EGifOpen(&out_, WriteBytes, &error);
    if (gif_ == nullptr || map == nullptr) {
        error_ = gif_ == nullptr ? GifError(error) : "out of memory";
        GifFreeMapObject(map);
        return;
    }
    // The loop and graphics control blocks belong to GIF89a. The version has to be set before the
    // screen descriptor, because giflib writes the header together with that.
    EGifSetGifVersion(gif_, true);
    if (EGifPutScreenDesc(gif_, width, height, bits_, 0, map) != GIF_OK || !PutLoopForever(gif_))
        Failed(gif_->Error);
    GifFreeMapObject(map);
}

// An encoder dropped without Finish still has giflib's state to release. Closing also writes the
// trailer, so the device must outlive the encoder.
TGifEncoder::~TGifEncoder()
{
    if (gif_ != nullptr) {
        int error = 0;
        EGifCloseFile(gif_, &error);
    }
}

// Keeps the first error, as those that follow are usually its consequences.
void TGifEncoder::Failed(int gifError)
{
    if (!error_.empty())
        return;
    // A failed write says more about itself than giflib's code does.
    if (gifError == E_GIF_ERR_WRITE_FAILED || gifError == E_GIF_ERR_DISK_IS_FULL)
        error_ = out_.errorString().toStdString();
    else
        error_ = GifError(gifError);
}

// Returns the image block of the rectangle: descriptor and compressed pixels, without a graphics
// control block. When previous is given, pixels equal to it are written as transparent_, so the
// caller must make sure that a spare index exists. The result is empty on failure.
QByteArray TGifEncoder::EncodeRect(const QImage& image, const QRect& rect, const QImage* previous)
{
    // giflib compresses only as part of a file: the rectangle is written as
    // a file of its own in memory, with the same colour table (which sets
    // the code size), and its image block taken out of it.
    QByteArray file;
    int error = 0;
    GifFileType* scratch = EGifOpen(&file, AppendBytes, &error);
    if (scratch == nullptr) {
        Failed(error);
        return {};
    }
    ColorMapObject* map =
        GifMakeMapObject(1 << bits_, reinterpret_cast<const GifColorType*>(colours_.data()));
    bool ok = map != nullptr && EGifPutScreenDesc(scratch, width_, height_, bits_, 0, map) == GIF_OK &&
              EGifPutImageDesc(scratch, rect.left(), rect.top(), rect.width(), rect.height(), false,
                               nullptr) == GIF_OK;
    // The map can go at once, since giflib keeps a copy of its own.
    GifFreeMapObject(map);
    std::vector<GifPixelType> line(static_cast<size_t>(rect.width()));
    for (int y = rect.top(); ok && y <= rect.bottom(); ++y) {
        const uchar* row = image.constScanLine(y) + rect.left();
        const uchar* before = previous != nullptr ? previous->constScanLine(y) + rect.left() : nullptr;
        for (int x = 0; x < rect.width(); ++x)
            line[static_cast<size_t>(x)] =
                before != nullptr && before[x] == row[x] ? static_cast<GifPixelType>(transparent_) : row[x];
        ok = EGifPutLine(scratch, line.data(), rect.width()) == GIF_OK;
    }
    if (!ok)
        Failed(scratch->Error);
    // The scratch file is closed after a failure too, to free it. Closing appends the trailer
    // byte, which the cut below counts on.
    if (EGifCloseFile(scratch, &error) != GIF_OK && ok) {
        Failed(error);
        ok = false;
    }
    // Header (6), screen descriptor (7) and colour table before it; the
    // trailer after it.
    const qsizetype head = 13 + static_cast<qsizetype>(colours_.size());
    // A table of 4 colours takes 12 bytes, so the image block starts at byte 25 and ends one byte
    // before the end of the file.
    if (!ok || file.size() <= head + 1)
        return {};
    return file.mid(head, file.size() - head - 1);
}

// Finds the smallest rectangle holding every pixel that differs from previous and encodes it;
// without a previous picture the whole image is encoded. The piece also says whether it uses the
// transparent index, which Put has to declare in the control block.
TGifEncoder::Piece TGifEncoder::Encode(const QImage& image, const QImage* previous)
{
    if (previous == nullptr)
        return {EncodeRect(image, QRect(0, 0, width_, height_), nullptr), false};
    int top = 0;
    int bottom = height_ - 1;
    // Compares width_ bytes and not the whole scan line, whose padding may differ between equal
    // pictures.
    const auto sameRow = [&](int y) {
        return std::memcmp(image.constScanLine(y), previous->constScanLine(y), static_cast<size_t>(width_)) ==
               0;
    };
    while (top < height_ && sameRow(top))
        ++top;
    // The same picture again (a delay longer than one block holds): one
    // pixel as it was.
    if (top == height_)
        return {EncodeRect(image, QRect(0, 0, 1, 1), nullptr), false};
    // Needs no bound: row top is known to differ, so the loop stops there at the latest.
    while (sameRow(bottom))
        --bottom;
    // Each row is searched just outside the columns found so far. If one row differs at 3 and 5,
    // left is 3 and right is 5, and a later row differing only at 4 moves neither.
    int left = width_;
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        const uchar* row = image.constScanLine(y);
        const uchar* before = previous->constScanLine(y);
        for (int x = 0; x < left; ++x)
            if (row[x] != before[x]) {
                left = x;
                break;
            }
        for (int x = width_ - 1; x > right; --x)
            if (row[x] != before[x]) {
                right = x;
                break;
            }
    }
    const QRect changed(QPoint(left, top), QPoint(right, bottom));
    // Pixels as they were, written as the spare index, make long runs that
    // compress well where most of the rectangle stays as it was; where
    // most of it changes, they only break up the runs of the new picture.
    long long same = 0;
    for (int y = top; y <= bottom; ++y) {
        const uchar* row = image.constScanLine(y);
        const uchar* before = previous->constScanLine(y);
        for (int x = left; x <= right; ++x)
            same += row[x] == before[x] ? 1 : 0;
    }
    // At least half of the rectangle must be unchanged: of 20 pixels, 10 are enough and 9 are not.
    // Without a spare index the pixels are written as they are.
    const bool clear =
        transparent_ >= 0 && same * 2 >= static_cast<long long>(changed.width()) * changed.height();
    return {EncodeRect(image, changed, clear ? previous : nullptr), clear};
}

// Writes one picture: the control block through giflib, then the ready image block straight to the
// device. The two must follow each other, as a control block applies to the picture after it.
bool TGifEncoder::Put(const Piece& piece, int delay)
{
    GraphicsControlBlock control{};
    // The picture stays on the screen, which the next piece relies on where it leaves pixels out
    // or transparent.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay;
    control.TransparentColor = piece.transparent ? transparent_ : NO_TRANSPARENT_COLOR;
    GifByteType block[4];
    const size_t length = EGifGCBToExtension(&control, block);
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), block) != GIF_OK) {
        Failed(gif_->Error);
        return false;
    }
    if (out_.write(piece.block) != piece.block.size()) {
        Failed(E_GIF_ERR_WRITE_FAILED);
        return false;
    }
    return true;
}

// A non-negative id stands for the picture's content: the same id must always come with the same
// picture, or a stored piece of another one is written. A negative id turns this reuse off for the
// frame and for the one after it.
bool TGifEncoder::AddFrame(const QImage& image, long long centiseconds, int id)
{
    if (!error_.empty())
        return false;
    if (image.width() != width_ || image.height() != height_) {
        error_ = "the pictures of one GIF have one size";
        return false;
    }
    // From one bit a pixel to a byte a pixel, the indices kept.
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8);
    const bool first = previous_.isNull();
    Piece fresh;
    const Piece* piece = &fresh;
    if (first) {
        fresh = Encode(indexed, nullptr);
    } else if (id >= 0 && previousId_ >= 0) {
        // A piece depends on both the picture before and the new one, so the pair is the key.
        // Frames that alternate between two pictures are thus encoded once for each direction.
        const auto key = std::make_pair(previousId_, id);
        auto found = pieces_.find(key);
        if (found == pieces_.end())
            found = pieces_.emplace(key, Encode(indexed, &previous_)).first;
        piece = &found->second;
    } else {
        fresh = Encode(indexed, &previous_);
    }
    if (!error_.empty())
        return false;
    bool again = false;
    // The first part of a long delay carries the picture. Each further part needs a picture block
    // too, and comparing the picture with itself yields the one-pixel piece.
    for (const int delay : SplitGifDelay(centiseconds)) {
        if (again) {
            fresh = Encode(indexed, &indexed);
            piece = &fresh;
        }
        if (!error_.empty() || !Put(*piece, delay))
            return false;
        again = true;
    }
    previous_ = indexed;
    previousId_ = id;
    return true;
}

bool TGifEncoder::Finish()
{
    if (gif_ == nullptr)
        return false;
    int error = 0;
    const int closed = EGifCloseFile(gif_, &error);
    // Cleared so that the destructor does not close the file again; a second Finish returns false.
    gif_ = nullptr;
    if (closed != GIF_OK)
        Failed(error);
    // True only if nothing has failed since construction, not just in closing.
    return error_.empty();
}

}  // namespace lumivane
