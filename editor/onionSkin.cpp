// The onion skin: the lamps lit in the frames beside the current one, shown
// as rings in the pixel grid. A view only: the project never sees it.
#include <QAction>

#include "editor/Unit1.h"
#include "editor/frameGrid.h"

namespace lumivane {

int TForm1::OnionMarks(int column, int row) const
{
    if (actOnionSkin == nullptr || !actOnionSkin->isChecked() || curAnim == nullptr)
        return 0;
    const int current = pgm->currentRow();
    const int count = curAnim->Count();
    if (current < 0 || current >= count || curAnim->frames[static_cast<size_t>(current)].screen != curScreen)
        return 0;
    const auto lit = [&](int index) {
        return index >= 0 && index < count &&
               curAnim->frames[static_cast<size_t>(index)].screen->GetPixel(column, row) != 0;
    };
    int marks = 0;
    if (lit(current - 1))
        marks |= kOnionPrevious;
    if (actOnionNext->isChecked() && lit(current + 1))
        marks |= kOnionNext;
    return marks;
}

}  // namespace lumivane
