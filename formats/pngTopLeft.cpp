#include "formats/pngTopLeft.h"

#include <png.h>

#include <QFile>
#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace lumivane {

namespace {

// Everything the rows are read into lives here, outside the function that
// libpng may jump out of, so that no object is left half made.
struct PngRead {
    QFile* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<std::vector<png_byte>> rows;  // the part's rows, 4 bytes a pixel
    std::vector<png_byte> scratch;            // rows below the part
    char message[256] = {};
};

void ReadData(png_structp png, png_bytep data, png_size_t length)
{
    auto* read = static_cast<PngRead*>(png_get_io_ptr(png));
    if (read->file->read(reinterpret_cast<char*>(data), static_cast<qint64>(length)) !=
        static_cast<qint64>(length))
        png_error(png, read->file->atEnd() ? "the file ends early" : "the file cannot be read");
}

void Fail(png_structp png, png_const_charp message)
{
    auto* read = static_cast<PngRead*>(png_get_error_ptr(png));
    std::strncpy(read->message, message, sizeof read->message - 1);
    png_longjmp(png, 1);
}

void Warn(png_structp, png_const_charp) {}

// Reads the header and the rows of the part; false with the message of
// libpng when the file is damaged before the part is whole.
bool ReadRows(PngRead& read, int partHeight)
{
    if (setjmp(png_jmpbuf(read.png)))
        return false;
    png_set_read_fn(read.png, &read, ReadData);
    png_read_info(read.png, read.info);
    read.width = png_get_image_width(read.png, read.info);
    read.height = png_get_image_height(read.png, read.info);
    // Every kind of pixel becomes 8-bit RGBA.
    png_set_expand(read.png);
    png_set_strip_16(read.png);
    png_set_gray_to_rgb(read.png);
    png_set_add_alpha(read.png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(read.png);
    png_read_update_info(read.png, read.info);
    const size_t rowBytes = png_get_rowbytes(read.png, read.info);
    const png_uint_32 rows = std::min<png_uint_32>(read.height, static_cast<png_uint_32>(partHeight));
    read.rows.assign(rows, std::vector<png_byte>(rowBytes, 0));
    read.scratch.assign(rowBytes, 0);
    // An interlaced picture spreads every row over seven passes: all of them
    // are read. Otherwise reading stops below the part.
    const png_uint_32 last = passes > 1 ? read.height : rows;
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < last; ++y)
            png_read_row(read.png, y < rows ? read.rows[y].data() : read.scratch.data(), nullptr);
    return true;
}

}  // namespace

QImage ReadPngTopLeft(const QString& fileName, QSize part, QString& error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return {};
    }
    PngRead read;
    read.file = &file;
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, Fail, Warn);
    if (read.png != nullptr)
        read.info = png_create_info_struct(read.png);
    if (read.info == nullptr) {
        png_destroy_read_struct(&read.png, nullptr, nullptr);
        error = QStringLiteral("not enough memory to read the picture");
        return {};
    }
    const bool ok = ReadRows(read, part.height());
    png_destroy_read_struct(&read.png, &read.info, nullptr);
    if (!ok) {
        error = QString::fromUtf8(read.message);
        return {};
    }
    const int width =
        static_cast<int>(std::min<png_uint_32>(read.width, static_cast<png_uint_32>(part.width())));
    QImage image(width, static_cast<int>(read.rows.size()), QImage::Format_RGBA8888);
    if (image.isNull()) {
        error = QStringLiteral("not enough memory to read the picture");
        return {};
    }
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), read.rows[static_cast<size_t>(y)].data(),
                    static_cast<size_t>(width) * 4);
    return image;
}

int PngFrameCount(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.read(8) != QByteArray("\x89PNG\r\n\x1a\n", 8))
        return 1;
    // Chunks: a 4-byte big-endian length, the type, the data and a CRC. The
    // animation control chunk comes before the first image data.
    const auto number = [](const QByteArray& bytes, int at) {
        return (static_cast<quint32>(static_cast<uchar>(bytes[at])) << 24) |
               (static_cast<quint32>(static_cast<uchar>(bytes[at + 1])) << 16) |
               (static_cast<quint32>(static_cast<uchar>(bytes[at + 2])) << 8) |
               static_cast<quint32>(static_cast<uchar>(bytes[at + 3]));
    };
    for (;;) {
        const QByteArray head = file.read(8);
        if (head.size() < 8)
            return 1;
        const quint32 length = number(head, 0);
        const QByteArray type = head.mid(4, 4);
        if (type == "IDAT" || type == "IEND")
            return 1;
        if (type == "acTL") {
            const QByteArray data = file.read(8);
            if (data.size() < 8 || length < 8)
                return 1;
            return static_cast<int>(std::clamp<quint32>(number(data, 0), 1, INT_MAX));
        }
        if (!file.seek(file.pos() + static_cast<qint64>(length) + 4))
            return 1;
    }
}

}  // namespace lumivane
