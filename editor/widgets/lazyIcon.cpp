#include "editor/widgets/lazyIcon.h"

#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace lumivane {

namespace {

// The sizes the files have: 32 pixels, and 64 for twice the density.
constexpr int kBaseSize = 32;
constexpr int kLargestSize = 64;

class TLazyIconEngine : public QIconEngine {
public:
    explicit TLazyIconEngine(QString name) : name_(std::move(name)) {}

    QIconEngine* clone() const override { return new TLazyIconEngine(*this); }
    QString key() const override { return QStringLiteral("TLazyIconEngine"); }
    bool isNull() override { return false; }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // Square pictures no larger than the largest file, known without
        // reading them.
        const int side = std::min({size.width(), size.height(), kLargestSize});
        return {side, side};
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(kBaseSize, kBaseSize), QSize(kLargestSize, kLargestSize)};
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Loaded(std::max(size.width(), size.height())).pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        const int side = static_cast<int>(std::ceil(std::max(size.width(), size.height()) * scale));
        return Loaded(side).pixmap(size, scale, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
        const int side = static_cast<int>(std::ceil(std::max(rect.width(), rect.height()) * scale));
        Loaded(side).paint(painter, rect, Qt::AlignCenter, mode, state);
    }

private:
    // The file for pictures of this many device pixels: the base one up to
    // its size, the one of twice the density beyond it; each read once.
    const QIcon& Loaded(int side)
    {
        const bool large = side > kBaseSize;
        QIcon& icon = large ? large_ : small_;
        if (icon.isNull()) {
            // Read as PNG and only as PNG: a reader left to find out would
            // ask every picture plugin first.
            QImageReader reader(QStringLiteral(":/icons/%1%2").arg(name_, QLatin1String(large ? "@2x.png" : ".png")),
                                "png");
            reader.setAutoDetectImageFormat(false);
            const QImage picture = reader.read();
            if (!picture.isNull())
                icon.addPixmap(QPixmap::fromImage(picture));
        }
        return icon;
    }

    QString name_;
    QIcon small_;
    QIcon large_;
};

}  // namespace

QIcon LazyIcon(const QString& name)
{
    return QIcon(new TLazyIconEngine(name));
}

}  // namespace lumivane
