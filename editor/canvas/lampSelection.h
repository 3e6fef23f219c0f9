#pragma once

#include <QObject>
#include <QPoint>
#include <optional>

#include "editor/canvas/tools/selectTool.h"
#include "model/lampArea.h"

class QAction;
class QActionGroup;
class QKeyEvent;
class QMenu;
class QPainter;
class QRect;
class QToolBar;

namespace lumivane {

class TEditorView;
class TPixelGrid;
class TToolState;
class TProjectDocument;

// The "Select" tool in the window: the rectangle of lamps and the floating
// selection on the screen shown, the lamp clipboard keys of the grid, and
// the one command each put-down, cut or delete makes. A floating selection
// is a gesture: it is put down when the project or the screen shown is
// about to change, or another tool is chosen, and what was selected goes.
class TLampSelection : public QObject {
    Q_OBJECT

public:
    // The grid it works on; the tool state is the window's.
    TLampSelection(TProjectDocument& document, TEditorView& view, TPixelGrid& grid, TToolState& tools);

    // The tool's button, after `after` on the tool bar, in the tools' group.
    void AddTo(QToolBar* bar, QActionGroup* tools, QAction* after);
    // The lamp commands in a menu (the Edit menu), with the grid's keys,
    // enabled as far as they can act when the menu opens.
    void AddToMenu(QMenu* menu);

    // ---- what the canvas hands on while the tool is chosen ----
    bool Press(Qt::MouseButton button, QPoint pos, Qt::KeyboardModifiers modifiers);
    bool Move(QPoint pos);
    bool Release(Qt::MouseButton button);
    // The screen as the grid shows it: with the floating lamps above it.
    const TmyScreen* Shown(const TmyScreen* screen) const;
    // The dashed outline of the selection, over the cells on its edges.
    void DrawOutline(QPainter& painter, int column, int row, const QRect& rect) const;

    // Puts the floating lamps down (one command) and selects nothing.
    void End();

    // ---- the commands, as the grid's keys give them ----
    void CopyLamps();
    void CutLamps();
    // The clipboard's lamps float at the current cell.
    void PasteLamps();
    void DeleteLamps();
    void SelectAllLamps();
    // Puts floating lamps down and says what is selected on the screen
    // shown, for a transform that acts on it; none when nothing is.
    std::optional<TLampArea> TransformArea();
    // Selects a rectangle of the screen shown again, after a transform.
    void Reselect(const TLampArea& area);

    const TSelectTool& Tool() const { return tool_; }

    QAction* actSelect = nullptr;
    QAction* actCutLamps = nullptr;
    QAction* actCopyLamps = nullptr;
    QAction* actPasteLamps = nullptr;
    QAction* actDeleteLamps = nullptr;
    QAction* actSelectAllLamps = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the key is one the grid gives to the lamps now.
    bool ClaimsKey(const QKeyEvent& event) const;
    bool Key(const QKeyEvent& event);
    // The screen shown, when the selection may act on it: a selection made
    // on another screen is forgotten.
    TmyScreen* Screen();
    void Choose();
    void PutDown();
    // The screen shown becomes `after` as one command, when a lamp differs.
    void Change(TmyScreen after, const QString& text);
    // The grid shows the selection as it is now.
    void Changed();

    TProjectDocument& document_;
    TEditorView& view_;
    TPixelGrid& grid_;
    TToolState& tools_;
    TSelectTool tool_;
    TmyScreen* screen_ = nullptr;
    std::optional<TmyScreen> shown_;  // the screen with the floating lamps put down
    TLampArea painted_;               // what the grid shows of the selection
    bool changing_ = false;           // a command of ours is being pushed
};

}  // namespace lumivane
