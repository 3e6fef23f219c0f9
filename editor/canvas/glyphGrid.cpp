// The font editor's grid of a glyph's lamps and its width handle.
#include "editor/canvas/glyphGrid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/canvas/lampClipboard.h"
#include "editor/canvas/pixelGrid.h"
#include "editor/canvas/tools/boxTool.h"
#include "editor/canvas/tools/cell.h"
#include "editor/canvas/tools/fillTool.h"
#include "editor/canvas/tools/lineTool.h"
#include "model/lampArea.h"

namespace lumivane {

namespace {

// The width runs from 0 to this number inclusive, so the handle has nine stops and the ruler draws
// nine ticks.
constexpr int kColumns = 8;
constexpr int kRulerHeight = 16;
// The lamps of a tall font fit this height; a short one's are not larger
// than the largest cell.
constexpr int kGridHeight = 456;
constexpr int kLeastCell = 14;
constexpr int kLargestCell = 36;

// Shared by the ruler's handle and the bar DrawCell() paints, so the two read as one marker.
const QColor kHandle(0, 90, 200);

// The trailing column: lamps as the renderers draw them, on amber.
TLampLook TrailingLook()
{
    TLampLook look = GridLampLook();
    look.background = QColor(255, 228, 160);
    look.darkFill = QColor(255, 244, 214);
    return look;
}

// Beyond it: lamps the renderers never draw, greyed.
TLampLook BeyondLook()
{
    TLampLook look = GridLampLook();
    look.background = QColor(214, 214, 214);
    look.darkFill = QColor(232, 232, 232);
    look.litFill = QColor(150, 110, 110);
    look.litOutline = QColor(150, 110, 110);
    return look;
}

TCell FloorCell(const TPixelGrid& grid, QPoint pos)
{
    // Plain division rounds towards zero and would put x = -1 in column 0. With 20 px cells this
    // gives -1 for x = -1 to -20 and -2 for x = -21, so a drag past the left or top edge keeps
    // counting.
    const auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    return {floorDiv(pos.x(), grid.CellSize()), floorDiv(pos.y(), grid.CellSize())};
}

}  // namespace

// The strip above the lamps with the width handle: a mouse drags it, Left
// and Right move it a column.
class TGlyphWidthRuler : public QWidget {
public:
    TGlyphWidthRuler(TGlyphGrid& owner, QWidget* parent) : QWidget(parent), owner_(owner)
    {
        setObjectName(QStringLiteral("WidthHandle"));
        setAccessibleName(QStringLiteral("Width handle"));
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::SizeHorCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), hasFocus() ? QColor(225, 235, 250) : QColor(240, 240, 240));
        const int cell = owner_.Grid().CellSize();
        painter.setPen(QColor(150, 150, 150));
        for (int column = 0; column <= kColumns; ++column) {
            const int x = std::min(column * cell, width() - 1);
            painter.drawLine(x, height() - 5, x, height() - 1);
        }
        // At width 0 or 8 the edge lies on the border of the strip; the clamp keeps the tip inside
        // it.
        const int x = std::clamp(owner_.GlyphWidth() * cell, 1, width() - 2);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kHandle);
        const QPointF tip(x, height() - 1);
        painter.drawPolygon(QPolygonF({tip, QPointF(x - 6, 1), QPointF(x + 6, 1)}));
    }
    void mousePressEvent(QMouseEvent* event) override { owner_.DragWidth(event->position().toPoint().x(), false); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if ((event->buttons() & Qt::LeftButton) != 0)
            owner_.DragWidth(event->position().toPoint().x(), false);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        owner_.DragWidth(event->position().toPoint().x(), true);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
        // Other keys go to the base class, so they can still travel on to the parent.
        if (step == 0) {
            QWidget::keyPressEvent(event);
            return;
        }
        const int cell = owner_.Grid().CellSize();
        // The new width is passed as the pixel of its edge, which DragWidth() rounds back to the
        // same column. At either end the width stays and is still reported as done.
        owner_.DragWidth(std::clamp(owner_.GlyphWidth() + step, 0, kColumns) * cell, true);
    }

private:
    TGlyphGrid& owner_;
};

TGlyphGrid::TGlyphGrid(QWidget* parent) : TGlyphGridView(parent)
{
    setObjectName(QStringLiteral("GlyphGrid"));
    setAccessibleName(QStringLiteral("Glyph"));
    grid_ = new TPixelGrid(this);
    grid_->setObjectName(QStringLiteral("GlyphLamps"));
    grid_->setAccessibleName(QStringLiteral("Glyph lamps"));
    // The grid handles cells and input, while this object decides how a lamp looks. The callback
    // reads lamps_, gesture_ and composed_ at paint time, so a change to them needs a
    // grid_->update() to be seen.
    grid_->drawCell = [this](QPainter& painter, int column, int row, const QRect& rect, int state) {
        DrawCell(painter, column, row, rect, state);
    };
    ruler_ = new TGlyphWidthRuler(*this, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(ruler_, 0, Qt::AlignLeft);
    layout->addWidget(grid_, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addStretch(1);

    // The indexes are those DrawCell() picks: 0 for the glyph's own columns, 1 for the trailing
    // one, 2 for those beyond.
    sprites_[1].SetLook(TrailingLook());
    sprites_[2].SetLook(BeyondLook());
    // ShapeTool() relies on this order: Line, Box, Fill.
    shapes_[0] = std::make_unique<TLineTool>();
    shapes_[1] = std::make_unique<TBoxTool>();
    shapes_[2] = std::make_unique<TFillTool>();
    connect(grid_, &TPixelGrid::mousePressed, this, &TGlyphGrid::Press);
    connect(grid_, &TPixelGrid::mouseMoved, this, &TGlyphGrid::Move);
    connect(grid_, &TPixelGrid::mouseReleased, this, &TGlyphGrid::Release);
    // Key() sees each key press before the grid does; what it refuses, the grid handles itself.
    grid_->installEventFilter(this);
    ShowGlyph(TmyScreen(kColumns, 1), 0);
}

TGlyphGrid::~TGlyphGrid() = default;

// Replaces the glyph and abandons whatever is under way without emitting lampsEdited: an open
// stroke, a shape's preview and floating lamps are lost. Call EndGesture() first where a stroke or
// floating lamps should count as edits.
void TGlyphGrid::ShowGlyph(const TmyScreen& lamps, int width)
{
    gesture_.reset();
    strokeButton_ = Qt::NoButton;
    for (const auto& shape : shapes_)
        shape->Cancel();
    // A rectangle selected stays for the next edit; floating lamps do not
    // belong to another glyph.
    const TLampArea kept = select_.Floating() ? TLampArea{} : ClipToScreen(select_.Area(), lamps);
    // The area to keep has been read by now, and has to be, since Drop() clears it. It was clipped
    // to the new lamps, so a shorter glyph trims the rectangle.
    select_.Drop();
    if (!kept.Empty())
        select_.Select(kept);
    composed_.reset();
    // Compared before lamps_ is overwritten; afterwards the sizes would be equal and the cells
    // would not be resized.
    const bool resized = lamps.Width() != lamps_.Width() || lamps.Height() != lamps_.Height();
    lamps_ = lamps;
    width_ = std::clamp(width, 0, kColumns);
    if (resized) {
        grid_->SetGridSize(lamps_.Width(), lamps_.Height());
        SizeCells();
    }
    grid_->update();
    ruler_->update();
}

void TGlyphGrid::SizeCells()
{
    // 16 rows give 456 / 16 = 28 px. 8 rows would give 57 and are held to 36; 40 rows would give
    // 11 and are raised to 14, so that grid is 560 px tall. The inner max avoids dividing by zero
    // rows.
    const int cell = std::clamp(kGridHeight / std::max(lamps_.Height(), 1), kLeastCell, kLargestCell);
    grid_->SetCellSize(cell);
    ruler_->setFixedSize(lamps_.Width() * cell, kRulerHeight);
}

QPoint TGlyphGrid::CellCentre(int column, int row) const
{
    return grid_->mapTo(this, grid_->CellRect(column, row).center());
}

QPoint TGlyphGrid::HandlePoint(int width) const
{
    return ruler_->mapTo(this, QPoint(width * grid_->CellSize(), kRulerHeight / 2));
}

// Rounds x to the nearest column edge: with 28 px cells, 69 gives 2 and 70 gives 3. width_ is left
// alone here; the signal's receiver is expected to hand the new width back through ShowGlyph(). A
// finished drag is reported even when the width is unchanged, so the receiver learns that it
// ended.
void TGlyphGrid::DragWidth(int x, bool done)
{
    const int cell = grid_->CellSize();
    const int width = std::clamp((x + cell / 2) / cell, 0, kColumns);
    if (width != width_ || done)
        emit widthDragged(width, done);
}

void TGlyphGrid::SetTool(TGlyphTool tool)
{
    // Runs while tool_ is still the old one, because EndGesture() names the stroke and finds the
    // active shape by it. It also puts floating lamps down before the Drop() below could lose
    // them.
    EndGesture();
    if (tool != TGlyphTool::Select)
        select_.Drop();
    tool_ = tool;
    grid_->update();
}

// Null for Pencil, Erase and Select, which callers take as the sign to use the stroke or selection
// path.
TGridTool* TGlyphGrid::ShapeTool() const
{
    switch (tool_) {
        case TGlyphTool::Line:
            return shapes_[0].get();
        case TGlyphTool::Box:
            return shapes_[1].get();
        case TGlyphTool::Fill:
            return shapes_[2].get();
        default:
            return nullptr;
    }
}

// What the grid paints: a running stroke or shape preview first, then the glyph with floating
// lamps laid over it, then the plain glyph. lamps_ stays untouched under the first two, so
// cancelling only has to reset them.
const TmyScreen& TGlyphGrid::Shown() const
{
    if (gesture_)
        return *gesture_;
    if (composed_)
        return *composed_;
    return lamps_;
}

// Settles whatever is under way. A stroke is committed as one edit and floating lamps are put
// down, but a shape whose button is still held is cancelled, not drawn.
void TGlyphGrid::EndGesture()
{
    if (strokeButton_ != Qt::NoButton && gesture_) {
        const TmyScreen after = *gesture_;
        // Cleared before Edited() emits, so a slot that calls back into this object finds no
        // stroke open. The copy above is needed because the reset destroys the original.
        strokeButton_ = Qt::NoButton;
        gesture_.reset();
        Edited(after, tool_ == TGlyphTool::Erase ? QStringLiteral("Erase") : QStringLiteral("Pencil"));
    }
    if (TGridTool* shape = ShapeTool(); shape != nullptr && shape->Active()) {
        shape->Cancel();
        gesture_.reset();
    }
    if (select_.Dragging())
        select_.PointerRelease();
    PutDown();
    grid_->update();
}

// ---- the pointer ----

void TGlyphGrid::Press(Qt::MouseButton button, QPoint pos, Qt::KeyboardModifiers modifiers)
{
    const QPoint at = grid_->CellAt(pos);
    TGridTool* shape = ShapeTool();
    // A press outside the lamps has a negative column. While one gesture runs, a second button is
    // ignored, so it cannot restart the gesture or change its button.
    if (at.x() < 0 || strokeButton_ != Qt::NoButton || (shape != nullptr && shape->Active()) ||
        select_.Dragging())
        return;
    if (tool_ == TGlyphTool::Select) {
        if (button != Qt::LeftButton)
            return;
        const TCell cell{at.x(), at.y()};
        // A press inside the floating lamps takes hold of them; one outside lands them first, as
        // an edit of their own. lamps_ may be replaced by that edit, so it is read only
        // afterwards.
        if (select_.Floating() && !select_.Area().Contains(cell.column, cell.row))
            PutDown();
        select_.PointerPress(cell, (modifiers & Qt::AltModifier) != 0, lamps_);
        composed_ = select_.Floating() ? std::optional(select_.Composed(lamps_)) : std::nullopt;
        grid_->update();
        return;
    }
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    if (shape != nullptr) {
        shape->PointerPress({{at.x(), at.y()}, button, modifiers}, lamps_);
        // Builds the first preview at once, so the shape shows before the mouse moves.
        Move(pos, modifiers);
        return;
    }
    strokeButton_ = button;
    // The stroke paints into this copy, which leaves lamps_ as the state Escape returns to and
    // Edited() compares with.
    gesture_ = lamps_;
    strokeLast_ = QPoint(-1, -1);
    PaintStroke(at);
}

void TGlyphGrid::Move(QPoint pos, Qt::KeyboardModifiers modifiers)
{
    // Remembered even when no gesture runs: Key() replays the last position to redraw a shape
    // after a key.
    lastPointer_ = pos;
    if (tool_ == TGlyphTool::Select) {
        if (!select_.Dragging())
            return;
        // An unclamped cell, so a selection drag goes on counting outside the grid. The shapes
        // below use the clamped one, which keeps their end on the edge.
        select_.PointerMove(FloorCell(*grid_, pos), lamps_);
        composed_ = select_.Floating() ? std::optional(select_.Composed(lamps_)) : std::nullopt;
        grid_->update();
        return;
    }
    if (TGridTool* shape = ShapeTool()) {
        if (!shape->Active())
            return;
        const QPoint at = grid_->ClampedCellAt(pos);
        shape->PointerMove({{at.x(), at.y()}, shape->Button(), modifiers});
        // Starts from lamps_ on each move, so cells of the previous preview that the shape no
        // longer covers disappear.
        TmyScreen preview = lamps_;
        const TCellPaint paint = shape->Preview();
        for (const TCell& c : paint.cells)
            preview.SetPixel(c.column, c.row, paint.value);
        gesture_ = std::move(preview);
        grid_->update();
        return;
    }
    if (strokeButton_ != Qt::NoButton)
        PaintStroke(grid_->CellAt(pos));
}

void TGlyphGrid::Release(Qt::MouseButton button, QPoint pos, Qt::KeyboardModifiers modifiers)
{
    if (tool_ == TGlyphTool::Select) {
        // Only the drag ends. Lamps that float go on floating until PutDown() lands them, for
        // instance on Enter or a press elsewhere.
        if (select_.Dragging())
            select_.PointerRelease();
        grid_->update();
        return;
    }
    if (TGridTool* shape = ShapeTool()) {
        // Only the button that began the shape finishes it.
        if (!shape->Active() || button != shape->Button())
            return;
        const QPoint at = grid_->ClampedCellAt(pos);
        const TCellPaint paint = shape->PointerRelease({{at.x(), at.y()}, button, modifiers}, lamps_);
        gesture_.reset();
        TmyScreen after = lamps_;
        for (const TCell& c : paint.cells)
            after.SetPixel(c.column, c.row, paint.value);
        Edited(after, shape->CommandText());
        grid_->update();
        return;
    }
    if (button == strokeButton_)
        EndGesture();
}

void TGlyphGrid::PaintStroke(QPoint cell)
{
    // Leaving the grid breaks the line. On return the stroke starts afresh at the cell entered,
    // instead of being joined to the cell where it left.
    if (cell.x() < 0 || !gesture_) {
        strokeLast_ = QPoint(-1, -1);
        return;
    }
    // Only the Pencil's left button lights lamps; its right button and both buttons of Erase
    // darken them.
    const uint8_t value = tool_ == TGlyphTool::Pencil && strokeButton_ == Qt::LeftButton ? 1 : 0;
    const QPoint from = strokeLast_.x() < 0 ? cell : strokeLast_;
    // Mouse events can skip cells in a quick drag, so the cells on the line from the last one are
    // painted too.
    for (const TCell& c : LineCells({from.x(), from.y()}, {cell.x(), cell.y()}))
        gesture_->SetPixel(c.column, c.row, value);
    strokeLast_ = cell;
    grid_->update();
}

// ---- the keys ----

bool TGlyphGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        return Key(key->key(), key->modifiers());
    }
    return TGlyphGridView::eventFilter(watched, event);
}

bool TGlyphGrid::Key(int key, Qt::KeyboardModifiers modifiers)
{
    // An active shape gets the keys first, and what it refuses goes to the grid, past the Escape
    // and Space handling below.
    if (TGridTool* shape = ShapeTool(); shape != nullptr && shape->Active()) {
        if (!shape->KeyPress(key, modifiers))
            return false;
        // The key may have ended the shape, and its preview goes with it. Otherwise the preview is
        // rebuilt at the last pointer position with the modifiers now held.
        if (!shape->Active())
            gesture_.reset();
        else
            Move(lastPointer_, modifiers);
        grid_->update();
        return true;
    }
    // One press undoes one thing: the open stroke, else the floating lamps, else the selected
    // rectangle. None of these emits an edit. With nothing to undo the key is left to the grid.
    if (key == Qt::Key_Escape) {
        if (strokeButton_ != Qt::NoButton) {
            strokeButton_ = Qt::NoButton;
            gesture_.reset();
        } else if (select_.Floating()) {
            select_.CancelFloat();
            composed_.reset();
        } else if (select_.HasArea()) {
            select_.Drop();
        } else {
            return false;
        }
        grid_->update();
        return true;
    }
    if (tool_ == TGlyphTool::Select) {
        const QPoint step = TPixelGrid::ArrowStep(key);
        // Arrows move the lamps only while they float; otherwise the grid gets them.
        if (!step.isNull() && select_.Floating()) {
            select_.Nudge(step.x(), step.y(), lamps_);
            composed_ = select_.Composed(lamps_);
            grid_->update();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            PutDown();
            return true;
        }
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace)
            return DeleteLamps();
        return false;
    }
    if (key == Qt::Key_Space && modifiers == Qt::NoModifier && strokeButton_ == Qt::NoButton) {
        const QPoint at = grid_->CurrentCell();
        TmyScreen after = lamps_;
        // Every tool but Select comes here when idle. Space toggles the current lamp, but with
        // Erase it only darkens, and on a dark lamp Edited() then emits nothing.
        const bool lit = tool_ != TGlyphTool::Erase && lamps_.GetPixel(at.x(), at.y()) == 0;
        after.SetPixel(at.x(), at.y(), lit ? 1 : 0);
        Edited(after, lit ? QStringLiteral("Pencil") : QStringLiteral("Erase"));
        return true;
    }
    return false;
}

// ---- Select and the lamp clipboard ----

void TGlyphGrid::PutDown()
{
    // Callers need not check first: with nothing floating this does nothing.
    if (!select_.Floating())
        return;
    const TmyScreen after = select_.Composed(lamps_);
    const QString what = select_.Origin() == TSelectTool::TOrigin::Paste  ? QStringLiteral("Paste lamps")
                         : select_.Origin() == TSelectTool::TOrigin::Copy ? QStringLiteral("Copy lamps")
                                                                          : QStringLiteral("Move lamps");
    // Landed before Edited() emits. A slot that answers with ShowGlyph() would otherwise find the
    // lamps still floating and lose the rectangle. The result and the origin are read before this,
    // while they still float.
    select_.Land(after);
    composed_.reset();
    Edited(after, what);
    grid_->update();
}

bool TGlyphGrid::CopyLamps()
{
    if (!select_.HasArea())
        return false;
    QGuiApplication::clipboard()->setMimeData(LampsMimeData(select_.Lamps(lamps_)));
    return true;
}

bool TGlyphGrid::CutLamps()
{
    // Copies first, since deleting changes the lamps. Without a selection the copy fails and
    // nothing is deleted.
    return CopyLamps() && DeleteLamps();
}

bool TGlyphGrid::DeleteLamps()
{
    if (!select_.HasArea())
        return false;
    if (select_.Floating()) {
        const TmyScreen after = select_.Discard(lamps_);
        // Otherwise Shown() would go on drawing the discarded lamps.
        composed_.reset();
        Edited(after, QStringLiteral("Delete lamps"));
    } else {
        TmyScreen after = lamps_;
        DarkenLamps(after, select_.Area());
        Edited(after, QStringLiteral("Delete lamps"));
    }
    grid_->update();
    return true;
}

bool TGlyphGrid::PasteLamps()
{
    const TClipLamps clip = LampsFromMimeData(QGuiApplication::clipboard()->mimeData());
    // A clipboard with unusable lamps is reported through problem; one without lamps and without
    // an error is passed over silently.
    if (!clip.error.isEmpty()) {
        emit problem(clip.error);
        return false;
    }
    if (!clip.lamps)
        return false;
    if (tool_ != TGlyphTool::Select)
        SetTool(TGlyphTool::Select);
    // Lamps already floating land as their own edit before the pasted ones take their place. The
    // pasted lamps start in the top left corner and change the glyph only when they are put down.
    PutDown();
    select_.Float(*clip.lamps, 0, 0);
    composed_ = select_.Composed(lamps_);
    grid_->update();
    return true;
}

void TGlyphGrid::SelectAllLamps()
{
    if (tool_ != TGlyphTool::Select)
        SetTool(TGlyphTool::Select);
    PutDown();
    select_.Select({0, 0, lamps_.Width(), lamps_.Height()});
    grid_->update();
}

// The one way an edit leaves the grid. It does not store the result: lamps_ changes when the
// receiver calls ShowGlyph(). Equal lamps emit nothing, so a stroke over lamps already lit makes
// no edit.
void TGlyphGrid::Edited(const TmyScreen& after, const QString& what)
{
    if (!SameLamps(after, lamps_))
        emit lampsEdited(after, what);
}

// ---- painting ----

void TGlyphGrid::DrawCell(QPainter& painter, int column, int row, const QRect& rect, int state)
{
    const bool lit = Shown().GetPixel(column, row) != 0;
    // With width 5, columns 0 to 4 are the glyph, 5 is the trailing column and 6 and 7 lie beyond.
    // With width 8 there is no trailing column to show.
    const std::size_t look = column < width_ ? 0 : column == width_ ? 1 : 2;
    painter.drawPixmap(rect.topLeft(), sprites_[look].Sprite(rect.width(), painter.device()->devicePixelRatioF(),
                                                             (state & TPixelGrid::kSelected) != 0, lit));
    const qreal thick = std::max(1, rect.width() / 8);
    if ((state & TPixelGrid::kFocused) != 0) {
        // Half the pen's thickness is added so that the ring stays within its cell. A 28 px cell
        // has a 3 px pen and an inset of 2.5, so the ring begins 1 px from the left.
        const qreal inset = 1 + thick / 2;
        painter.setPen(QPen(QColor(255, 200, 0), thick, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect).adjusted(inset, inset, -inset - 1, -inset - 1));
    }
    if (select_.HasArea() && select_.Area().Contains(column, row)) {
        const TLampArea& area = select_.Area();
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        // Each cell draws just its own piece of the outline, as painting goes cell by cell; a
        // corner cell draws two sides.
        if (column == area.x)
            painter.drawLine(rect.topLeft(), rect.bottomLeft());
        if (column == area.x + area.width - 1)
            painter.drawLine(rect.topRight(), rect.bottomRight());
        if (row == area.y)
            painter.drawLine(rect.topLeft(), rect.topRight());
        if (row == area.y + area.height - 1)
            painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    }
    // The width: a bar on the edge between the glyph and its trailing column.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kHandle);
    // Each side of the edge gets half the mark: 28 px cells give 2 px in each of two columns. At
    // width 0 only the right half shows, at width 8 only the left.
    const int bar = std::max(2, rect.width() / 10);
    if (column == width_ - 1)
        painter.drawRect(rect.right() + 1 - bar, rect.top(), bar, rect.height());
    if (column == width_)
        painter.drawRect(rect.left(), rect.top(), bar, rect.height());
}

}  // namespace lumivane
