#pragma once

#include <QObject>
#include <optional>

#include "model/myAnim.h"

class QKeyEvent;

namespace lumivane {

class TEditorView;
class TPixelGrid;
class TToolState;
class TProjectDocument;

// Drawing from the keyboard with the Pencil and the Erase tool: Shift with
// the arrow keys moves the grid's current cell and lights (Pencil) or
// darkens (Erase) every lamp it reaches, the one it leaves from too; from
// the first such key to Shift going up is one command. The grid's
// accessible description tells the current cell and its lamp as it moves.
class TKeyboardDrawing : public QObject {
    Q_OBJECT

public:
    // The grid it works on; the tool state is the window's.
    TKeyboardDrawing(TProjectDocument& document, TEditorView& view, TPixelGrid& grid, const TToolState& tools);

    // Ends the keyboard stroke: one command when a lamp changed.
    void End();

    // "column 12, row 3, lit": the current cell as the user counts.
    QString CellDescription() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Key(const QKeyEvent& event);
    void Paint(int column, int row);
    void Describe();

    TProjectDocument& document_;
    TEditorView& view_;
    TPixelGrid& grid_;
    const TToolState& tools_;
    TmyScreen* screen_ = nullptr;
    int position_ = -1;
    std::optional<TmyScreen> before_;
    uint8_t value_ = 1;  // what the stroke writes
    bool ending_ = false;
};

}  // namespace lumivane
