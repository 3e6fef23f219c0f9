#include "editor/widgets/frameClipboard.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

#include "editor/widgets/oneByteValidator.h"
#include "model/memImage.h"
#include "text/oneByteText.h"

namespace lumivane {

namespace {

QJsonArray PixelRows(const TmyScreen& screen)
{
    QJsonArray rows;
    for (int y = 0; y < screen.Height(); ++y) {
        QString row(screen.Width(), QLatin1Char('0'));
        for (int x = 0; x < screen.Width(); ++x)
            if (screen.GetPixel(x, y) != 0)
                row[x] = QLatin1Char('1');
        rows.append(row);
    }
    return rows;
}

}  // namespace

QByteArray FramesToJson(const TClipFrames& clip)
{
    QJsonArray frames;
    for (const TClipFrame& frame : clip.frames) {
        QJsonObject object;
        object[QStringLiteral("name")] = FromOneByteBytes(frame.screen.text);
        object[QStringLiteral("text")] = frame.screen.isText;
        object[QStringLiteral("time")] = frame.time;
        object[QStringLiteral("screen")] = frame.poolIndex;
        object[QStringLiteral("pixels")] = PixelRows(frame.screen);
        frames.append(object);
    }
    QJsonObject root;
    root[QStringLiteral("width")] = clip.width;
    root[QStringLiteral("height")] = clip.height;
    root[QStringLiteral("project")] = clip.project;
    root[QStringLiteral("frames")] = frames;
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

TClipFramesResult FramesFromJson(const QByteArray& json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (document.isNull())
        return {std::nullopt, parseError.errorString()};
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
        const int time = object.value(QStringLiteral("time")).toInt(-1);
        if (time < 0 || time > 255)
            return {std::nullopt, where + QStringLiteral("no time of 0 to 255 ticks")};
        const QJsonArray rows = object.value(QStringLiteral("pixels")).toArray();
        if (rows.size() != clip.height)
            return {std::nullopt,
                    where + QStringLiteral("%1 pixel rows, not %2").arg(rows.size()).arg(clip.height)};
        TClipFrame frame{TmyScreen(clip.width, clip.height), static_cast<uint8_t>(time),
                         object.value(QStringLiteral("screen")).toInt(-1)};
        for (int y = 0; y < clip.height; ++y) {
            const QString row = rows.at(y).toString();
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
    strip.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    strip.fill(0);
    for (int i = 0; i < count; ++i) {
        const TmyScreen& screen = clip.frames[static_cast<size_t>(i)].screen;
        for (int y = 0; y < screen.Height(); ++y) {
            uchar* line = strip.scanLine(i * clip.height + y);
            for (int x = 0; x < screen.Width(); ++x)
                if (screen.GetPixel(x, y) != 0)
                    line[x >> 3] |= static_cast<uchar>(0x80 >> (x & 7));
        }
    }
    return strip;
}

namespace {

class TFramesMimeData : public QMimeData {
public:
    TFramesMimeData(TClipFrames clip, const char* type) : clip_(std::move(clip)), type_(type) {}

    const TClipFrames& Clip() const { return clip_; }
    QLatin1String Type() const { return type_; }

    QStringList formats() const override
    {
        QStringList formats{type_, QStringLiteral("image/png"), QStringLiteral("application/x-qt-image")};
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
            if (png_.isEmpty()) {
                QBuffer buffer(&png_);
                buffer.open(QIODevice::WriteOnly);
                Strip().save(&buffer, "PNG");
            }
            return png_;
        }
        if (type == QLatin1String("application/x-qt-image"))
            return Strip();
        return QMimeData::retrieveData(type, preferred);
    }

private:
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

QMimeData* FramesMimeData(TClipFrames clip, const char* type)
{
    return new TFramesMimeData(std::move(clip), type);
}

const TClipFrames* OwnClipFrames(const QMimeData* data)
{
    const auto* own = dynamic_cast<const TFramesMimeData*>(data);
    return own != nullptr && own->Type() == QLatin1String(kFramesMimeType) ? &own->Clip() : nullptr;
}

}  // namespace lumivane
