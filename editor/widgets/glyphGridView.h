#pragma once

#include <QString>
#include <QWidget>

#include "model/myAnim.h"

namespace lumivane {

// The tools a glyph's lamps are drawn with.
enum class TGlyphTool { Pencil, Erase, Line, Box, Fill, Select };

// The lamps of one glyph, drawn with the pixel grid's tools: a picture of 8
// columns by the font's rows, with the glyph's width as a handle to drag,
// the column right of the width drawn as the renderers draw it (lit where
// the glyph lights it) and the columns beyond it greyed. The font editor
// shows glyphs here and makes each finished gesture one command; the grid
// changes nothing of its own.
class TGlyphGridView : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
    ~TGlyphGridView() override;

    // Shows a glyph; a gesture in progress ends first.
    virtual void ShowGlyph(const TmyScreen& lamps, int width) = 0;
    // The lamps shown, a gesture's preview not among them.
    virtual const TmyScreen& Lamps() const = 0;
    virtual int GlyphWidth() const = 0;

    virtual void SetTool(TGlyphTool tool) = 0;
    virtual TGlyphTool Tool() const = 0;
    // Ends the gesture in progress: a stroke is kept (lampsEdited), a shape
    // not yet drawn is dropped, floating lamps are put down.
    virtual void EndGesture() = 0;

    // The Select tool's lamps and the lamp clipboard, which the main
    // window's grid shares. False when there was nothing to act on.
    virtual bool HasSelection() const = 0;
    virtual bool CopyLamps() = 0;
    virtual bool CutLamps() = 0;
    // The clipboard's lamps float at the top left, the Select tool chosen.
    virtual bool PasteLamps() = 0;
    virtual bool DeleteLamps() = 0;
    virtual void SelectAllLamps() = 0;

signals:
    // A gesture changed the lamps; `what` names the command ("Pencil").
    void lampsEdited(const TmyScreen& lamps, const QString& what);
    // The width handle was dragged to `width`; `done` when it was let go.
    void widthDragged(int width, bool done);
    // A message for the user (damaged lamps on the clipboard).
    void problem(const QString& text);
};

}  // namespace lumivane
