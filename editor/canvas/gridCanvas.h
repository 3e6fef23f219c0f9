#pragma once

#include <QObject>
#include <QPoint>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "editor/canvas/toolState.h"
#include "editor/canvas/tools/gridTool.h"
#include "formats/lampSprites.h"
#include "model/myAnim.h"

class QAction;
class QKeyEvent;
class QPainter;
class QRect;

namespace lumivane {

class TEditorView;
class TLampSelection;
class TPixelGrid;
class TProjectDocument;

// The pixel grid's lamps and the gestures drawn on them: the stroke of the
// pencil and the eraser (which the window's described handlers drive), the
// tools of canvas/tools with their previews, and the onion skin. A gesture
// ends when the document is about to change, while the screen it was drawn
// on still exists: a stroke is kept as one command, a shape not yet drawn is
// dropped.
class TGridCanvas : public QObject {
    Q_OBJECT

public:
    // Tools, the low eight bits of `tool`; bit 8 is set during a gesture.
    static constexpr int kToolMask = TToolState::kToolMask;
    static constexpr int kToolMove = 1;
    static constexpr int kToolPencil = 2;
    static constexpr int kToolText = 3;
    static constexpr int kToolErase = 4;
    static constexpr int kToolLine = 5;
    static constexpr int kToolBox = 6;
    static constexpr int kToolFill = 7;
    static constexpr int kToolSelect = 8;
    static constexpr int kStrokeFlag = TToolState::kStrokeFlag;

    // The grid is the one it paints and takes the pointer of; the tool
    // state is the window's; the onion skin follows the two actions.
    TGridCanvas(TProjectDocument& document, TEditorView& view, TPixelGrid& grid, TToolState& tools);
    void SetOnionActions(const QAction* previous, const QAction* next);
    // The "Select" tool, which takes the pointer while it is chosen and
    // shows its rectangle and floating lamps over the grid.
    void SetSelection(TLampSelection* selection) { selection_ = selection; }

    // Paints one lamp as the grid shows it: with a gesture's preview over the
    // screen, and the onion skin's rings.
    void DrawCell(QPainter& painter, int column, int row, const QRect& rect, int state);

    // ---- the tools of canvas/tools ----
    void ChooseGridTool(int value);
    // The pointer and keys go to the chosen tool of canvas/tools; false when
    // the tool chosen is none of them (or the key was not used).
    bool Press(Qt::MouseButton button, QPoint pos, Qt::KeyboardModifiers modifiers);
    bool Move(QPoint pos, Qt::KeyboardModifiers modifiers);
    bool Release(Qt::MouseButton button, QPoint pos, Qt::KeyboardModifiers modifiers);
    bool Key(QKeyEvent* event);

    // ---- the stroke of the pencil and the eraser ----
    void BeginStroke();
    // The pointer is over `cell` ((-1, -1) off the grid): the cells from the
    // last one are painted.
    void StrokeTo(QPoint cell);
    // Where the line of a stroke begun without painting starts.
    void SetStrokeStart(QPoint cell) { strokeLast_ = cell; }
    // One command for the stroke, when it wrote a cell.
    void EndStroke();

    // Ends the gesture in progress.
    void EndGesture();

private:
    TGridTool* GridTool() const;
    void CancelGridTool();
    // Shows over the lamps what the tool's gesture would paint now.
    void ShowToolPreview();
    // The onion skin marks of a cell (TOnionMark).
    int OnionMarks(int column, int row) const;

    TProjectDocument& document_;
    TEditorView& view_;
    TPixelGrid& grid_;
    TToolState& tools_;
    const QAction* onionSkin_ = nullptr;
    const QAction* onionNext_ = nullptr;
    TLampSelection* selection_ = nullptr;
    TLampSprites lampSprites_;

    // The stroke in progress: its screen as it was before, the cell of the
    // last pointer position when that was on a cell, and whether any cell was
    // written (which counts as a change even when no pixel differs).
    TmyScreen* strokeScreen_ = nullptr;
    int strokePosition_ = -1;
    std::optional<TmyScreen> strokeBefore_;
    std::optional<QPoint> strokeLast_;
    bool strokeWrote_ = false;

    // Line, Box and Fill, by tool value - kToolLine.
    std::array<std::unique_ptr<TGridTool>, 3> gridTools_;
    // The screen a gesture began on, and the picture it would leave while
    // it lasts (with the cells that picture changes), shown in its place.
    TmyScreen* toolScreen_ = nullptr;
    std::optional<TmyScreen> toolPreview_;
    std::vector<TCell> previewCells_;
};

}  // namespace lumivane
