// The font list and the Text box.
#include <QCheckBox>
#include <QComboBox>

#include "editor/Unit1.h"
#include "editor/frameGrid.h"
#include "editor/undoCommands.h"
#include "text/renderText.h"

namespace lumivane {

void TForm1::ComboBox1Change()
{
    fontIndex = static_cast<uint8_t>(std::max(ComboBox1->currentIndex(), 0));
    if (curScreen != nullptr && curScreen->isText) {
        TmyScreen before = *curScreen;
        RenderText(*curScreen, curScreen->text, fontLib, fontIndex);
        undoStack_.push(new TScreenCommand(*this, PositionOf(curAnim), *curScreen, std::move(before),
                                           QStringLiteral("Font")));
        RepaintGrid();
        pgm->viewport()->update();
    }
    pgm->setFocus();
}

void TForm1::isTextClick()
{
    if (curScreen == nullptr)
        return;
    TmyScreen before = *curScreen;
    curScreen->isText = isText->isChecked();
    undoStack_.push(new TScreenCommand(*this, PositionOf(curAnim), *curScreen, std::move(before),
                                       QStringLiteral("Text flag")));
    pgm->setFocus();
    pgm->viewport()->update();
}

}  // namespace lumivane
