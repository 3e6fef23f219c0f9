/*
 * Shows the glyphs of a font as a list of small pictures and reports the code the user picks. The
 * constructor makes one item per code in code order, and ItemOf relies on that order to find an
 * item by subtraction. ShowFont picks the lamp size and cell size for the font's height and then
 * redraws the whole table through Refresh, which can also be called alone after a change to one
 * glyph. Refresh uses the lamp size of the last ShowFont, so a new height needs ShowFont first.
 */
#include "editor/content/glyphTable.h"

#include <QPainter>
#include <algorithm>

#include "editor/content/fontEdit.h"
#include "text/fontGlyphs.h"
#include "text/oneByteText.h"

namespace lumivane {

namespace {

// Holds the item's character code; the signal and CurrentCode read it from here, not from the
// caption.
constexpr int kCodeRole = Qt::UserRole;

// Leaves out the control characters, the space and 0x7F to 0x9F, none of which would leave a
// visible caption.
bool Drawable(char32_t ch)
{
    return ch > 0x20 && (ch < 0x7F || ch >= 0xA0);
}

// The picture has a border of one pixel around the lamps. With lamps of 4 pixels, column 2 of row
// 1 starts at x = 1 + 8 = 9 and y = 1 + 4 = 5.
QPixmap GlyphIcon(const TMyChar& glyph, int height, int lamp, bool changed)
{
    const int rows = std::max(height, 1);
    QPixmap pixmap(kMaxGlyphWidth * lamp + 2, rows * lamp + 2);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    const uint8_t drawn = DrawnBits(glyph.width);
    bool empty = true;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < kMaxGlyphWidth; ++column) {
            const QRect cell(1 + column * lamp, 1 + row * lamp, lamp, lamp);
            // Bit 0x80 is the leftmost column. A lamp that is lit but outside the drawn bits is
            // painted pale and doesn't count as ink, so a glyph with nothing else still gets the
            // stroke of an empty one.
            const bool shown = (drawn & (0x80 >> column)) != 0;
            // The grey goes down before the lamp, or it would cover lamps stored beyond the width.
            if (column >= glyph.width)
                painter.fillRect(cell, QColor(225, 225, 225));
            if (GlyphLamp(glyph, column, row)) {
                painter.fillRect(cell, shown ? QColor(128, 0, 0) : QColor(170, 140, 140));
                empty = empty && !shown;
            }
        }
    }
    painter.setPen(QColor(170, 170, 170));
    // A one-pixel pen draws the right and bottom edges just outside the rectangle, so it is made
    // one pixel smaller to stay in the picture.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    if (empty) {
        painter.setPen(QPen(QColor(200, 60, 60), 1));
        painter.drawLine(pixmap.rect().bottomLeft(), pixmap.rect().topRight());
    }
    if (changed) {
        // A picture 26 pixels wide gets a mark of 6, one of 18 the least size of 5.
        const int size = std::max(5, pixmap.width() / 4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 140, 0));
        const QPoint corner = pixmap.rect().topRight();
        painter.drawPolygon(QPolygon({corner, corner - QPoint(size, 0), corner + QPoint(0, size)}));
    }
    return pixmap;
}

}  // namespace

QString GlyphCaption(uint8_t code)
{
    const char32_t ch = OneByteChar(code);
    // The space is handled first, as Drawable refuses it and it would show as "20". Code 129, if
    // it had no character, would show as "81".
    if (code == ' ')
        return QStringLiteral("\u2423");
    if (!Drawable(ch))
        return QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
    return QString::fromUcs4(&ch, 1);
}

TGlyphTable::TGlyphTable(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("GlyphTable"));
    setAccessibleName(QStringLiteral("Glyphs"));
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
        auto* item = new QListWidgetItem(GlyphCaption(static_cast<uint8_t>(code)), this);
        item->setData(kCodeRole, code);
        item->setTextAlignment(Qt::AlignHCenter);
    }
    connect(this, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // The current item can become null, for instance when the list is cleared; no code is
        // reported then.
        if (item != nullptr)
            emit codeChosen(item->data(kCodeRole).toInt());
    });
}

void TGlyphTable::ShowFont(const TFontEdit& edit)
{
    const int rows = std::max<int>(edit.Font().height, 1);
    // The lamps shrink as the font grows: 7 rows count as 9 and give 40 / 9 = 4 pixels, 13 rows
    // give 3, and from 14 rows on it is 2.
    lampSize_ = std::clamp(40 / std::max(rows, 9), 2, 4);
    const QSize icon(kMaxGlyphWidth * lampSize_ + 2, rows * lampSize_ + 2);
    setIconSize(icon);
    // The cell must hold the wider of the icon and a two-letter caption, with a line of text under
    // the icon.
    setGridSize(QSize(std::max(icon.width() + 10, fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 10),
                      icon.height() + fontMetrics().height() + 10));
    for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code)
        Refresh(edit, static_cast<uint8_t>(code));
}

void TGlyphTable::Refresh(const TFontEdit& edit, uint8_t code)
{
    QListWidgetItem* item = ItemOf(code);
    if (item == nullptr)
        return;
    const TMyChar& glyph = edit.Glyph(code);
    const int height = edit.Font().height;
    const bool changed = edit.Changed(code);
    // Emptiness follows the same rule as the stroke in the icon: lamps outside the drawn bits or
    // below the font's height don't count.
    const bool empty = std::none_of(glyph.rows.begin(), glyph.rows.begin() + std::min(height, kMaxFontHeight),
                                    [&](uint8_t bits) { return (bits & DrawnBits(glyph.width)) != 0; });
    item->setIcon(QIcon(GlyphIcon(glyph, height, lampSize_, changed)));
    // The space is named in words here, because its caption is a symbol.
    const QString name = code == ' ' ? QStringLiteral("space") : GlyphCaption(code);
    QString spoken = QStringLiteral("%1, code %2, %3 columns").arg(name).arg(code).arg(glyph.width);
    if (changed)
        spoken += QStringLiteral(", changed");
    if (empty)
        spoken += QStringLiteral(", empty");
    item->setData(Qt::AccessibleTextRole, spoken);
    item->setToolTip(spoken);
}

int TGlyphTable::CurrentCode() const
{
    // -1 means that no glyph is current.
    return currentItem() != nullptr ? currentItem()->data(kCodeRole).toInt() : -1;
}

// A code outside the table leaves the current glyph as it is. A change made here emits codeChosen
// just as a click does.
void TGlyphTable::SetCurrentCode(int code)
{
    if (QListWidgetItem* item = ItemOf(code))
        setCurrentItem(item);
}

QListWidgetItem* TGlyphTable::ItemOf(int code) const
{
    // Code 65 is item 65 - 32 = 33; this holds as long as items are neither sorted nor removed.
    return code >= kFirstGlyphCode && code <= kLastGlyphCode ? item(code - kFirstGlyphCode) : nullptr;
}

}  // namespace lumivane
