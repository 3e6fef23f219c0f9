#pragma once

#include <array>
#include <memory>
#include <optional>

#include "editor/canvas/tools/gridTool.h"
#include "editor/canvas/tools/selectTool.h"
#include "editor/widgets/glyphGridView.h"
#include "formats/lampSprites.h"

class QPainter;

namespace lumivane {

class TPixelGrid;
class TGlyphWidthRuler;

// The font editor's grid of one glyph's lamps, drawn with the pixel grid
// (TPixelGrid) and the tools of canvas/tools: Pencil and Erase strokes,
// Line, Box and Fill with their previews, Select with its floating lamps
// and the lamp clipboard. Above the lamps a ruler carries the width handle.
// Space lights or darkens the current lamp, for drawing from the keyboard.
class TGlyphGrid : public TGlyphGridView {
    Q_OBJECT

public:
    explicit TGlyphGrid(QWidget* parent = nullptr);
    ~TGlyphGrid() override;

    void ShowGlyph(const TmyScreen& lamps, int width) override;
    const TmyScreen& Lamps() const override { return lamps_; }
    int GlyphWidth() const override { return width_; }
    void SetTool(TGlyphTool tool) override;
    TGlyphTool Tool() const override { return tool_; }
    void EndGesture() override;

    bool HasSelection() const override { return select_.HasArea(); }
    bool CopyLamps() override;
    bool CutLamps() override;
    bool PasteLamps() override;
    bool DeleteLamps() override;
    void SelectAllLamps() override;

    TPixelGrid& Grid() const { return *grid_; }
    // Where a cell is, in this widget's coordinates.
    QPoint CellCentre(int column, int row) const;
    // Where the width handle is (the left edge of column `width`), in this
    // widget's coordinates.
    QPoint HandlePoint(int width) const;

    // The ruler's handle was dragged to x (the ruler's coordinates).
    void DragWidth(int x, bool done);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DrawCell(QPainter& painter, int column, int row, const QRect& rect, int state);
    void Press(Qt::MouseButton button, QPoint pos, Qt::KeyboardModifiers modifiers);
    void Move(QPoint pos, Qt::KeyboardModifiers modifiers);
    void Release(Qt::MouseButton button, QPoint pos, Qt::KeyboardModifiers modifiers);
    bool Key(int key, Qt::KeyboardModifiers modifiers);
    TGridTool* ShapeTool() const;
    // The lamps as shown: a gesture's picture, or the floating lamps above
    // the glyph.
    const TmyScreen& Shown() const;
    void PaintStroke(QPoint cell);
    // Puts floating lamps down; an edit when a lamp changed.
    void PutDown();
    void Edited(const TmyScreen& after, const QString& what);
    void SizeCells();

    TPixelGrid* grid_ = nullptr;
    TGlyphWidthRuler* ruler_ = nullptr;
    TmyScreen lamps_{8, 1};
    int width_ = 0;
    TGlyphTool tool_ = TGlyphTool::Pencil;

    // A stroke or a shape in progress: the picture it would leave.
    std::optional<TmyScreen> gesture_;
    Qt::MouseButton strokeButton_ = Qt::NoButton;
    QPoint strokeLast_;
    QPoint lastPointer_;  // where the pointer was last, for a key that changes a shape
    std::array<std::unique_ptr<TGridTool>, 3> shapes_;  // Line, Box, Fill
    TSelectTool select_;
    std::optional<TmyScreen> composed_;  // the glyph with the floating lamps down

    // Columns within the width, the trailing column and those beyond.
    std::array<TLampSprites, 3> sprites_;
};

}  // namespace lumivane
