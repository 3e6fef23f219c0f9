#pragma once

#include <QListWidget>
#include <cstdint>

#include "text/myFont.h"

namespace lumivane {

class TFontEdit;

// The character a code stands for, as the glyph table names it: "A", "€",
// "␣" for the space, or the code in hexadecimal for one without a character.
QString GlyphCaption(uint8_t code);

// Every glyph of the font, codes 32 to 159: its lamps drawn small (columns
// beyond its width greyed), the character it stands for under it, a mark in
// the corner on a glyph changed since the font was opened and a stroke
// across an empty one. A screen reader hears "A, code 65, changed".
class TGlyphTable : public QListWidget {
    Q_OBJECT

public:
    explicit TGlyphTable(QWidget* parent = nullptr);

    // Shows the font of the edit, every glyph anew.
    void ShowFont(const TFontEdit& edit);
    // Draws one glyph again.
    void Refresh(const TFontEdit& edit, uint8_t code);

    int CurrentCode() const;
    void SetCurrentCode(int code);
    QListWidgetItem* ItemOf(int code) const;

signals:
    void codeChosen(int code);

private:
    int lampSize_ = 3;
};

}  // namespace lumivane
