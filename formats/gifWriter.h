#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QIODevice;
struct GifFileType;

namespace lumivane {

// The longest delay one graphics control block holds: 65535 hundredths of a
// second.
inline constexpr int kMaxGifDelay = 65535;

// The parts, none above kMaxGifDelay, that a delay is written as: a picture
// that stays longer than one block can say is written once for each part.
std::vector<int> SplitGifDelay(long long centiseconds);

// Writes an animated GIF89a to a device, picture by picture, so that a long
// animation never sits in memory whole: one global palette of at most 256
// colours, a NETSCAPE2.0 block that loops for ever, and a graphics control
// block before every picture. After the first, each picture is written as
// the rectangle where it differs from the one before, left in place over
// it; where the palette has room and most of that rectangle stays as it
// was, those pixels are written transparent. A decoder shows exactly the
// whole pictures.
class TGifEncoder {
public:
    TGifEncoder(QIODevice& out, int width, int height, const QList<QRgb>& palette);
    ~TGifEncoder();
    TGifEncoder(const TGifEncoder&) = delete;
    TGifEncoder& operator=(const TGifEncoder&) = delete;

    // image: the encoder's size, Format_Indexed8 or Format_Mono, its indices
    // into the palette. The same id stands for the same picture every time
    // it comes, so that the change from one picture to another is encoded
    // once however often it comes; -1 for a picture of its own.
    bool AddFrame(const QImage& image, long long centiseconds, int id = -1);
    // Writes the trailer. False when anything failed; error() says what.
    bool Finish();
    const std::string& error() const { return error_; }

private:
    struct Piece {
        QByteArray block;  // image descriptor and LZW data
        bool transparent = false;
    };
    Piece Encode(const QImage& image, const QImage* previous);
    QByteArray EncodeRect(const QImage& image, const QRect& rect, const QImage* previous);
    bool Put(const Piece& piece, int delay);
    void Failed(int gifError);

    QIODevice& out_;
    GifFileType* gif_ = nullptr;
    int width_;
    int height_;
    int bits_ = 1;
    std::vector<unsigned char> colours_;  // the global colour table as written
    int transparent_ = -1;                // the index of no colour, where the palette has room
    QImage previous_;
    int previousId_ = -1;
    std::map<std::pair<int, int>, Piece> pieces_;  // by the ids of the picture before and this one
    std::string error_;
};

}  // namespace lumivane
