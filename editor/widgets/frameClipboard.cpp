/*
 * Turns copied frames into JSON and a one-bit picture strip, and reads the JSON back with checks
 * on format, names, times and pixel rows. FramesMimeData wraps the frames in clipboard data that
 * makes each form at its first request and keeps it. Both writers use a frame's pool index to
 * avoid producing the same lamps twice, so frames with one non-negative index must hold the same
 * pixels. OwnClipFrames bypasses the encoding when the data object is one made here.
 */
#include "editor/widgets/frameClipboard.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "editor/widgets/oneByteValidator.h"
#include "model/memImage.h"
#include "text/oneByteText.h"

namespace lumivane {

namespace {

// A text as a JSON string, quotes and escapes included, in UTF-8.
void AppendJsonString(QByteArray& out, const QString& text)
{
    out += '"';
    // Working byte by byte is sound because every byte of a multi-byte UTF-8 character is 0x80 or
    // above and cannot be mistaken for a quote, backslash or control character.
    for (const char ch : text.toUtf8()) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the test for control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += ch;
        }
    }
    out += '"';
}

// ["0110…", …]: one string of 0 and 1 per row.
QByteArray PixelRowsJson(const TmyScreen& screen)
{
    const int width = screen.Width();
    const int height = screen.Height();
    // The size is exact, since the bytes start uninitialized and each must be written. A row takes
    // its width, two quotes and a comma, and the last row's missing comma leaves one extra byte
    // for the brackets: 2 rows of 16 give 2 * 19 + 1 = 39. No rows give "[]", 2 bytes.
    QByteArray out(static_cast<qsizetype>(height) * (width + 3) + (height > 0 ? 1 : 2), Qt::Uninitialized);
    char* at = out.data();
    *at++ = '[';
    for (int y = 0; y < height; ++y) {
        if (y > 0)
            *at++ = ',';
        *at++ = '"';
        const uint8_t* pixels = screen.Row(y);
        for (int x = 0; x < width; ++x)
            *at++ = pixels[x] != 0 ? '1' : '0';
        *at++ = '"';
    }
    *at++ = ']';
    return out;
}

}  // namespace

// Written straight into the bytes: thousands of frames of pixel rows would
// take a QJsonDocument over a tenth of a second to build and write, in the
// window's thread, while another program waits for them.
QByteArray FramesToJson(const TClipFrames& clip)
{
    QByteArray out;
    // An estimate for one large reservation: 64 bytes for a frame's keys and numbers, and three
    // per name byte for its UTF-8 form. Appending still works if it falls short.
    qsizetype rowBytes = 0;
    for (const TClipFrame& frame : clip.frames)
        rowBytes += static_cast<qsizetype>(frame.screen.Height()) * (frame.screen.Width() + 3) + 64 +
                    static_cast<qsizetype>(frame.screen.text.size()) * 3;
    out.reserve(rowBytes + 128);
    out += "{\"width\":" + QByteArray::number(clip.width) + ",\"height\":" + QByteArray::number(clip.height) +
           ",\"project\":";
    AppendJsonString(out, clip.project);
    out += ",\"frames\":[";
    // Frames of one pool screen show the same lamps: their rows are written
    // once and copied.
    std::unordered_map<int, QByteArray> rowsOfScreen;
    for (size_t i = 0; i < clip.frames.size(); ++i) {
        const TClipFrame& frame = clip.frames[i];
        out += i == 0 ? "{\"name\":" : ",{\"name\":";
        AppendJsonString(out, FromOneByteBytes(frame.screen.text));
        out += frame.screen.isText ? ",\"text\":true" : ",\"text\":false";
        out += ",\"time\":" + QByteArray::number(frame.time) + ",\"screen\":" + QByteArray::number(frame.poolIndex) +
               ",\"pixels\":";
        // A negative index marks a frame of no known pool screen, which must not share rows with
        // another.
        QByteArray* rows = frame.poolIndex >= 0 ? &rowsOfScreen[frame.poolIndex] : nullptr;
        // An empty entry is one just inserted, because written rows hold at least the two
        // brackets.
        if (rows == nullptr || rows->isEmpty()) {
            const QByteArray written = PixelRowsJson(frame.screen);
            if (rows == nullptr) {
                out += written;
                out += '}';
                continue;
            }
            *rows = written;
        }
        out += *rows;
        out += '}';
    }
    out += "]}";
    return out;
}

// The first defect ends the reading with an error text, so a caller gets the whole clip or none of
// it. Frame and row numbers in the messages count from 1.
TClipFramesResult FramesFromJson(const QByteArray& json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (document.isNull())
        return {std::nullopt, parseError.errorString()};
    // A root that is not an object reads as an empty one; width and height then fall back to -1
    // and the format check refuses it.
    const QJsonObject root = document.object();
    TClipFrames clip;
    clip.width = root.value(QStringLiteral("width")).toInt(-1);
    clip.height = root.value(QStringLiteral("height")).toInt(-1);
    clip.project = root.value(QStringLiteral("project")).toString();
    // The image holds the format in a byte each, and a screen has at most 16 rows.
    if (clip.width < 1 || clip.width > 255 || clip.height < 1 || clip.height > kMaxScreenHeight)
        return {std::nullopt, QStringLiteral("no sign format")};
    const QJsonValue framesValue = root.value(QStringLiteral("frames"));
    if (!framesValue.isArray())
        return {std::nullopt, QStringLiteral("no frames")};
    const QJsonArray frames = framesValue.toArray();
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const QJsonObject object = frames.at(i).toObject();
        const QString where = QStringLiteral("frame %1: ").arg(i + 1);
        const std::optional<std::string> name =
            ToOneByteText(object.value(QStringLiteral("name")).toString().toStdU32String());
        if (!name)
            return {std::nullopt, where + QStringLiteral("a name with characters the sign cannot show")};
        // The range is checked while the time is still an int, before it is narrowed to a byte.
        const int time = object.value(QStringLiteral("time")).toInt(-1);
        if (time < 0 || time > 255)
            return {std::nullopt, where + QStringLiteral("no time of 0 to 255 ticks")};
        // A missing or wrongly typed value gives an empty array, which the row count refuses
        // because the height is at least 1.
        const QJsonArray rows = object.value(QStringLiteral("pixels")).toArray();
        if (rows.size() != clip.height)
            return {std::nullopt,
                    where + QStringLiteral("%1 pixel rows, not %2").arg(rows.size()).arg(clip.height)};
        // Without a screen number the index is -1, so the frame is treated as sharing its screen
        // with no other.
        TClipFrame frame{TmyScreen(clip.width, clip.height), static_cast<uint8_t>(time),
                         object.value(QStringLiteral("screen")).toInt(-1)};
        for (int y = 0; y < clip.height; ++y) {
            const QString row = rows.at(y).toString();
            // The width is checked before the loop below indexes the row.
            if (row.size() != clip.width)
                return {std::nullopt,
                        where + QStringLiteral("row %1 is not %2 pixels wide").arg(y + 1).arg(clip.width)};
            for (int x = 0; x < clip.width; ++x) {
                if (row[x] != QLatin1Char('0') && row[x] != QLatin1Char('1'))
                    return {std::nullopt,
                            where + QStringLiteral("row %1 holds more than 0 and 1").arg(y + 1)};
                frame.screen.SetPixel(x, y, row[x] == QLatin1Char('1') ? 1 : 0);
            }
        }
        frame.screen.text = *name;
        frame.screen.isText = object.value(QStringLiteral("text")).toBool();
        clip.frames.push_back(std::move(frame));
    }
    return {std::move(clip), {}};
}

QImage FramesStrip(const TClipFrames& clip)
{
    const int count = static_cast<int>(clip.frames.size());
    // One bit a lamp: thousands of frames make a tall strip, which a
    // 32-bit picture would make slow to draw and to encode.
    QImage strip(clip.width, clip.height * std::max(count, 1), QImage::Format_Mono);
    // Index 0 is white and 1 black, so after the fill with 0 only lit lamps need drawing.
    strip.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    strip.fill(0);
    // The bytes that hold one line's lamps, rounded up: 20 columns take 3 bytes. Scan lines are
    // padded beyond this, and the padding needs no copy.
    const qsizetype lineBytes = (clip.width + 7) / 8;
    // Frames of one pool screen show the same lamps: drawn once, copied.
    std::unordered_map<int, int> firstOfScreen;
    for (int i = 0; i < count; ++i) {
        const TClipFrame& frame = clip.frames[static_cast<size_t>(i)];
        const TmyScreen& screen = frame.screen;
        // Only screens of the clip's own size are shared; others are drawn clipped or leave white
        // around them.
        if (frame.poolIndex >= 0 && screen.Width() == clip.width && screen.Height() == clip.height) {
            // The map keeps the frame number of the first strip section drawn for a pool screen; a
            // later frame copies that section's lines.
            const auto [first, isNew] = firstOfScreen.try_emplace(frame.poolIndex, i);
            if (!isNew) {
                for (int y = 0; y < clip.height; ++y)
                    std::memcpy(strip.scanLine(i * clip.height + y),
                                strip.constScanLine(first->second * clip.height + y), static_cast<size_t>(lineBytes));
                continue;
            }
        }
        const int width = std::min(screen.Width(), clip.width);
        for (int y = 0; y < std::min(screen.Height(), clip.height); ++y) {
            uchar* line = strip.scanLine(i * clip.height + y);
            const uint8_t* pixels = screen.Row(y);
            // The leftmost lamp is the highest bit of a byte: lamp 10 goes into byte 1 as 0x80 >>
            // 2 = 0x20.
            for (int x = 0; x < width; ++x)
                line[x >> 3] |= static_cast<uchar>((pixels[x] != 0 ? 0x80 : 0) >> (x & 7));
        }
    }
    return strip;
}

namespace {

// The most frames whose strip is compressed.
constexpr size_t kFramesCompressed = 1000;

// Qt asks for data through const methods, hence the mutable caches. The clip is const, so a form
// once made cannot fall out of date.
class TFramesMimeData : public QMimeData {
public:
    // Only a view of the type's characters is kept, so the string passed in must outlive this
    // object, as a literal does.
    TFramesMimeData(TClipFrames clip, const char* type) : clip_(std::move(clip)), type_(type) {}

    const TClipFrames& Clip() const { return clip_; }
    QLatin1String Type() const { return type_; }

    QStringList formats() const override
    {
        QStringList formats{type_, QStringLiteral("image/png"), QStringLiteral("application/x-qt-image")};
        // Formats set on the base class are added after the three made here, without repeating
        // one.
        for (const QString& format : QMimeData::formats())
            if (!formats.contains(format))
                formats << format;
        return formats;
    }

protected:
    QVariant retrieveData(const QString& type, QMetaType preferred) const override
    {
        if (type == type_) {
            if (json_.isEmpty())
                json_ = FramesToJson(clip_);
            return json_;
        }
        if (type == QLatin1String("image/png")) {
            // For PNG, a save quality of 100 means no compression and -1 the default; exactly 1000
            // frames are still compressed.
            if (png_.isEmpty()) {
                QBuffer buffer(&png_);
                buffer.open(QIODevice::WriteOnly);
                // Thousands of frames go out without compression: deflating
                // a tall strip would keep the window's thread for tens of
                // milliseconds; a megabyte of picture is nothing to the
                // clipboard.
                Strip().save(&buffer, "PNG", clip_.frames.size() > kFramesCompressed ? 100 : -1);
            }
            return png_;
        }
        if (type == QLatin1String("application/x-qt-image"))
            return Strip();
        return QMimeData::retrieveData(type, preferred);
    }

private:
    // The PNG and the Qt image both draw on this one strip, which is built once.
    const QImage& Strip() const
    {
        if (strip_.isNull())
            strip_ = FramesStrip(clip_);
        return strip_;
    }

    const TClipFrames clip_;
    const QLatin1String type_;
    mutable QByteArray json_;
    mutable QByteArray png_;
    mutable QImage strip_;
};

}  // namespace

// The object has no parent, so it belongs to the caller until something such as the clipboard
// takes it over.
QMimeData* FramesMimeData(TClipFrames clip, const char* type)
{
    return new TFramesMimeData(std::move(clip), type);
}

const TClipFrames* OwnClipFrames(const QMimeData* data)
{
    // The cast gives null for null and for other classes. The type is compared too, since this
    // class can carry frames under another type. The result points into the data object and is
    // valid only as long as that lives.
    const auto* own = dynamic_cast<const TFramesMimeData*>(data);
    return own != nullptr && own->Type() == QLatin1String(kFramesMimeType) ? &own->Clip() : nullptr;
}

}  // namespace lumivane
