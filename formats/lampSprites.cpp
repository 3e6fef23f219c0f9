/*
 * Draws the lamps of a pixel grid or a sign and keeps the drawn cells for reuse. DrawLampCell does
 * all the painting, for the single image as for the cached sprites, so the two cannot drift apart.
 * A table ties each sign colour to its stored name and lit colour, from which a sign's look is
 * derived. The cache holds sprites for one look, cell size and pixel ratio at a time.
 */
#include "formats/lampSprites.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

namespace lumivane {

namespace {

struct TSignColourName {
    TSignColour colour;
    const char* name;
    QColor lit;
};

// Lit as the LEDs look from a step away: a pure colour would read darker.
const TSignColourName kSignColours[kSignColourCount] = {
    {TSignColour::Red, "red", QColor(255, 40, 20)},     {TSignColour::Amber, "amber", QColor(255, 170, 0)},
    {TSignColour::Green, "green", QColor(40, 255, 60)}, {TSignColour::White, "white", QColor(250, 250, 245)},
    {TSignColour::Blue, "blue", QColor(40, 120, 255)},
};

// Indexes the table by the enum's value, so the table's rows must stay in the order of
// TSignColour.
const TSignColourName& SignColourEntry(TSignColour colour)
{
    return kSignColours[static_cast<size_t>(colour)];
}

}  // namespace

TLampLook GridLampLook()
{
    return {QColor(255, 255, 255), QColor(128, 0, 0), QColor(128, 0, 0), QColor(255, 255, 255),
            QColor(192, 192, 192)};
}

QString SignColourName(TSignColour colour)
{
    return QString::fromLatin1(SignColourEntry(colour).name);
}

// The match is exact, case included: "Red" gives nothing.
std::optional<TSignColour> SignColourFromName(const QString& name)
{
    for (const TSignColourName& entry : kSignColours)
        if (name == QLatin1String(entry.name))
            return entry.colour;
    return std::nullopt;
}

TLampLook SignLampLook(TSignColour colour)
{
    const QColor lit = SignColourEntry(colour).lit;
    // A dark lamp: the colour's glow at an eighth, as a lamp catches the light.
    const QColor dark(lit.red() / 8, lit.green() / 8, lit.blue() / 8);
    // The division drops fractions: red's 255, 40, 20 gives dark lamps of 31, 5, 2.
    return {QColor(0, 0, 0), lit, lit, dark, dark};
}

void DrawLampCell(QPainter& painter, const QRectF& cell, bool selected, bool lit, int onion,
                  const TLampLook& look)
{
    painter.fillRect(cell, selected ? QColor(0, 0, 255) : look.background);
    // The hint, and the pen and brush set below, stay changed on the caller's painter.
    painter.setRenderHint(QPainter::Antialiasing, true);
    // An outline is centred on its path, so half a pixel of inset keeps a one-pixel line inside
    // the cell.
    QRectF lamp = cell.adjusted(0.5, 0.5, -0.5, -0.5);
    // A 20-pixel cell gets rings 2.4 wide; cells of 8 pixels or less get the minimum of 1.
    const qreal ring = std::max(1.0, cell.width() * 0.12);
    for (const auto& [mark, colour] :
         {std::pair{kOnionPrevious, QColor(0, 150, 150)}, std::pair{kOnionNext, QColor(230, 150, 20)}}) {
        if ((onion & mark) == 0)
            continue;
        painter.setPen(QPen(colour, ring));
        painter.setBrush(Qt::NoBrush);
        // Moved in by half the pen's width, the ring's outer edge meets the lamp's edge. The lamp
        // then shrinks by a whole ring on every side: 19 wide becomes 14.2 after one mark at 20
        // pixels.
        painter.drawEllipse(lamp.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
        lamp.adjust(ring, ring, -ring, -ring);
    }
    painter.setPen(lit ? look.litOutline : look.darkOutline);
    painter.setBrush(lit ? look.litFill : look.darkFill);
    painter.drawEllipse(lamp);
}

QImage LampCellImage(int cellSize, bool lit)
{
    QImage cell(cellSize, cellSize, QImage::Format_RGB32);
    QPainter painter(&cell);
    DrawLampCell(painter, QRectF(0, 0, cellSize, cellSize), false, lit);
    return cell;
}

void TLampSprites::SetLook(const TLampLook& look)
{
    if (look == look_)
        return;
    look_ = look;
    // A null pixmap marks a sprite as not drawn yet.
    sprites_.fill(QPixmap());
}

const QPixmap& TLampSprites::Sprite(int cellSize, qreal devicePixelRatio, bool selected, bool lit, int onion)
{
    if (cellSize != cellSize_ || devicePixelRatio != devicePixelRatio_) {
        cellSize_ = cellSize;
        devicePixelRatio_ = devicePixelRatio;
        sprites_.fill(QPixmap());
    }
    // Lit, unselected and marked for the next frame gives 2 * 4 + 0 + 1 = 9; the highest is 15,
    // the array's last. The mask drops other onion bits.
    const int look = (onion & (kOnionPrevious | kOnionNext)) * 4 + (selected ? 2 : 0) + (lit ? 1 : 0);
    QPixmap& sprite = sprites_[static_cast<size_t>(look)];
    if (sprite.isNull()) {
        // Rounded up to whole device pixels: 10 at a ratio of 1.25 is 12.5 and takes 13.
        const int side = static_cast<int>(std::ceil(cellSize * devicePixelRatio));
        sprite = QPixmap(side, side);
        sprite.setDevicePixelRatio(devicePixelRatio);
        QPainter painter(&sprite);
        DrawLampCell(painter, QRectF(0, 0, cellSize, cellSize), selected, lit, onion, look_);
    }
    // Refers to the cache's own pixmap, which another look, size or ratio replaces, so it is for
    // use at once.
    return sprite;
}

}  // namespace lumivane
