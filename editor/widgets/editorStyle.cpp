/*
 * Replaces the two tool bar overflow icons with chevrons painted on demand and passes other
 * standard icons on to the wrapped style. UseEditorStyle installs the style; standardIcon then
 * hands out icons whose engine draws the double arrow at whatever size is asked for. The engine
 * keeps only its direction, so copies and repaints need no shared state.
 */
#include "editor/widgets/editorStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

namespace lumivane {

namespace {

// "»", or its turn downwards, in the text colour of the mode.
class TChevronEngine : public QIconEngine {
public:
    explicit TChevronEngine(bool down) : down_(down) {}

    QIconEngine* clone() const override { return new TChevronEngine(down_); }
    QString key() const override { return QStringLiteral("TChevronEngine"); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // The palette is read at each paint, so a changed application palette shows without making
        // a new icon.
        const QPalette palette = QApplication::palette();
        QColor colour = palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                                      QPalette::ButtonText);
        const qreal side = std::min(rect.width(), rect.height());
        // The box is a centred square. In a 17 by 17 rect at 0, center() is 8, so the box starts
        // at 8 - 8.5 + 0.5 = 0.
        const QRectF box(rect.center().x() - side / 2 + 0.5, rect.center().y() - side / 2 + 0.5, side, side);
        QPainterPath path;
        // Two strokes, from 0.2 to 0.5 and from 0.5 to 0.8 of the side: at 20 pixels they run from
        // 4 to 10 and from 10 to 16.
        for (const qreal start : {0.2, 0.5}) {
            const qreal end = start + 0.3;
            if (down_) {
                path.moveTo(box.left() + box.width() * 0.2, box.top() + box.height() * start);
                path.lineTo(box.center().x(), box.top() + box.height() * end);
                path.lineTo(box.left() + box.width() * 0.8, box.top() + box.height() * start);
            } else {
                path.moveTo(box.left() + box.width() * start, box.top() + box.height() * 0.2);
                path.lineTo(box.left() + box.width() * end, box.center().y());
                path.lineTo(box.left() + box.width() * start, box.top() + box.height() * 0.8);
            }
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(colour, std::max(1.0, side / 10), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(path);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap picture(size);
        // A new pixmap's contents are undefined, so it must be cleared before painting.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, picture.rect(), mode, state);
        return picture;
    }

private:
    bool down_;
};

}  // namespace

QIcon TEditorStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    switch (icon) {
        case SP_ToolBarHorizontalExtensionButton:
            return QIcon(new TChevronEngine(false));
        case SP_ToolBarVerticalExtensionButton:
            return QIcon(new TChevronEngine(true));
        default:
            return QProxyStyle::standardIcon(icon, option, widget);
    }
}

void UseEditorStyle()
{
    // The check keeps a second call from wrapping again. The base is named, not passed as a
    // pointer, because setStyle deletes the style it replaces.
    if (qobject_cast<TEditorStyle*>(QApplication::style()) == nullptr)
        QApplication::setStyle(new TEditorStyle(QApplication::style()->name()));
}

}  // namespace lumivane
