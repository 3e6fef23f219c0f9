#pragma once

#include <QImage>
#include <QList>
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
// block before every picture.
class TGifEncoder {
public:
    TGifEncoder(QIODevice& out, int width, int height, const QList<QRgb>& palette);
    ~TGifEncoder();
    TGifEncoder(const TGifEncoder&) = delete;
    TGifEncoder& operator=(const TGifEncoder&) = delete;

    // image: the encoder's size, Format_Indexed8 or Format_Mono, its indices
    // into the palette.
    bool AddFrame(const QImage& image, long long centiseconds);
    // Writes the trailer. False when anything failed; error() says what.
    bool Finish();
    const std::string& error() const { return error_; }

private:
    void Failed(int gifError);

    QIODevice& out_;
    GifFileType* gif_ = nullptr;
    int width_;
    int height_;
    std::string error_;
};

}  // namespace lumivane
