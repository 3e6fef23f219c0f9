// The font list and the Text box.
#include <QCheckBox>
#include <QComboBox>

#include "editor/window/Unit1.h"
#include "editor/frames/frameGrid.h"
#include "editor/document/undoCommands.h"
#include "text/renderText.h"

namespace lumivane {

void TForm1::ComboBox1Change()
{
    // An empty list has the current index -1, which would become 255 in a uint8_t; it is raised to
    // 0 instead.
    fontIndex = static_cast<uint8_t>(std::max(ComboBox1->currentIndex(), 0));
    if (curScreen != nullptr && curScreen->isText) {
        document_.Push([this](TmyProject&) {
            // The copy is taken before RenderText draws over the lamps, since the command needs
            // both states.
            TmyScreen before = *curScreen;
            RenderText(*curScreen, curScreen->text, fontLib, fontIndex);
            return new TScreenCommand(document_, PositionOf(curAnim), *curScreen, std::move(before),
                                      QStringLiteral("Font"));
        });
        RepaintGrid();
        pgm->viewport()->update();
    }
    pgm->setFocus();
}

void TForm1::isTextClick()
{
    if (curScreen == nullptr)
        return;
    // Only the flag changes here; the lamps stay as drawn until the next rendering.
    document_.Push([this](TmyProject&) {
        TmyScreen before = *curScreen;
        curScreen->isText = isText->isChecked();
        return new TScreenCommand(document_, PositionOf(curAnim), *curScreen, std::move(before),
                                  QStringLiteral("Text flag"));
    });
    pgm->setFocus();
    pgm->viewport()->update();
}

void TForm1::AddFont(PmyChars font)
{
    const QString name = QString::fromStdString(font->name);
    fontLib.Add(std::move(font));
    ComboBox1->addItem(name);
    // Setting the index in code does not emit activated, the signal ConnectSignals listens to, so
    // the change handler is called by hand.
    ComboBox1->setCurrentIndex(ComboBox1->count() - 1);
    ComboBox1Change();
}

void TForm1::ReplaceFont(int index, PmyChars font)
{
    if (index < 0 || index >= fontLib.Count() || font == nullptr)
        return;
    // The name is read before the font is moved away. Screens already drawn keep their lamps.
    ComboBox1->setItemText(index, QString::fromStdString(font->name));
    fontLib.fonts[static_cast<size_t>(index)] = std::move(font);
}

}  // namespace lumivane
