#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <utility>
#include <vector>

#include "model/myAnim.h"
#include "text/myFont.h"

namespace lumivane {

// A glyph's lamps as a picture of 8 columns by the font's rows (at least
// one), and back.
TmyScreen GlyphPicture(const TMyChar& glyph, int height);
TMyChar GlyphFromPicture(const TmyScreen& picture, int width);

// The font the font editor works on, with an undo stack of its own: every
// change is one command, said first (aboutToChange) so that a gesture in
// progress ends before it. The font is saved while the stack is clean.
class TFontEdit : public QObject {
    Q_OBJECT

public:
    explicit TFontEdit(TmyChars font, QObject* parent = nullptr);
    ~TFontEdit() override;

    const TmyChars& Font() const { return font_; }
    const TMyChar& Glyph(uint8_t code) const { return font_.chars[code]; }
    // The glyph differs from the one the font had when it was opened.
    bool Changed(uint8_t code) const;
    QUndoStack& Stack() { return stack_; }

    void SetName(std::string name) { font_.name = std::move(name); }

    // One command each; nothing when no glyph would differ. The rows below
    // the font's height stay dark.
    void SetGlyph(uint8_t code, const TMyChar& glyph, const QString& what);
    void SetGlyphs(const std::vector<std::pair<uint8_t, TMyChar>>& glyphs, const QString& what);
    // A width: the changes of one glyph's width one after another (a drag
    // of its handle, the arrows of the width box) are one command.
    void SetWidth(uint8_t code, int width);

    void Undo();
    void Redo();

signals:
    void aboutToChange();
    // The glyphs of these codes changed (an edit, an undo, a redo).
    void glyphsChanged(const QList<int>& codes);

private:
    friend class TGlyphsCommand;
    void Apply(const std::vector<std::pair<uint8_t, TMyChar>>& glyphs);

    TmyChars font_;
    TmyChars opened_;
    QUndoStack stack_;
};

}  // namespace lumivane
