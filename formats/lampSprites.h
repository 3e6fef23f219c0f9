#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <array>
#include <optional>

class QPainter;
class QRectF;

namespace lumivane {

// Onion skin marks of a cell: the lamp is lit in the previous frame, in the
// next frame.
enum TOnionMark { kOnionPrevious = 1, kOnionNext = 2 };

// The colours lamps are drawn in.
struct TLampLook {
    QColor background;
    QColor litFill;
    QColor litOutline;
    QColor darkFill;
    QColor darkOutline;
    bool operator==(const TLampLook&) const = default;
};

// The pixel grid's look: lit maroon, dark white with a silver outline, on
// white.
TLampLook GridLampLook();

// The colours signs are made in; a sign's lamps are lit in one of them.
enum class TSignColour { Red, Amber, Green, White, Blue };
inline constexpr int kSignColourCount = 5;
// "red", "amber", "green", "white", "blue": the names the setting stores.
QString SignColourName(TSignColour colour);
std::optional<TSignColour> SignColourFromName(const QString& name);
// The look of a sign: lamps lit in its colour, dark ones a faint glow of it,
// on black.
TLampLook SignLampLook(TSignColour colour);

// Draws one cell of the pixel grid: a square background, blue when selected
// and white otherwise, and the lamp inscribed in it, maroon when lit and
// white with a silver outline when dark. With onion marks the lamp shrinks
// inside a ring for each mark, teal for the previous frame outside an amber
// one for the next frame: colours no lamp has, dim beside a lit one. Another
// look draws the same lamp in its own colours (a sign's lamps on black).
void DrawLampCell(QPainter& painter, const QRectF& cell, bool selected, bool lit, int onion = 0,
                  const TLampLook& look = GridLampLook());

// One unselected cell of cellSize pixels as DrawLampCell paints it, in an
// image, which needs no window system (the command line draws with it).
QImage LampCellImage(int cellSize, bool lit);

// The looks of a cell, drawn once for a cell size and then copied: drawing
// every antialiased circle of a large grid anew takes most of a frame,
// copying them a small part of it.
class TLampSprites {
public:
    // The grid's look until another is set.
    void SetLook(const TLampLook& look);
    const QPixmap& Sprite(int cellSize, qreal devicePixelRatio, bool selected, bool lit, int onion = 0);

private:
    int cellSize_ = 0;
    qreal devicePixelRatio_ = 0;
    TLampLook look_ = GridLampLook();
    // Indexed by onion marks * 4 + selected * 2 + lit; drawn when first asked for.
    std::array<QPixmap, 16> sprites_;
};

}  // namespace lumivane
