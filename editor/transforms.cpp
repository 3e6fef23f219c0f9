// Flipping, inverting, rotating and shifting the current screen, or every
// screen of the current position's frames.
#include <utility>

#include "editor/Unit1.h"
#include "editor/frameGrid.h"
#include "editor/undoCommands.h"
#include "editor/userPrompts.h"
#include "model/transformScreen.h"

namespace lumivane {

void TForm1::TransformClick(const std::function<void(TmyScreen&)>& transform, const QString& text,
                            bool allFrames)
{
    // A stroke in progress holds the picture from before its press: it ends
    // first, so the transform is a step of its own.
    document_.NotifyAboutToChange();
    if (!allFrames) {
        if (curScreen == nullptr)
            return;
        document_.NotifyAboutToChange();
        TmyScreen before = *curScreen;
        transform(*curScreen);
        PushScreenEdit(std::move(before), text);
    } else {
        if (curAnim == nullptr)
            return;
        // A screen that several frames show is transformed once.
        std::vector<std::pair<TmyScreen*, TmyScreen>> before;
        for (TmyScreen* screen : DistinctScreens(*curAnim)) {
            before.emplace_back(screen, *screen);
            transform(*screen);
        }
        if (before.empty())
            return;
        document_.Push(new TScreensCommand(document_, PositionOf(curAnim), std::move(before),
                                            text + QStringLiteral(" (all frames)")));
    }
    CurScreenChanged();
}

void TForm1::ShiftByClick(bool allFrames)
{
    document_.NotifyAboutToChange();
    const std::optional<std::pair<int, int>> amount =
        setup_.prompts.AskShift(this, document_.project().dispWidth, document_.project().dispHeight);
    if (!amount)
        return;
    const int columns = amount->first;
    const int rows = amount->second;
    TransformClick([columns, rows](TmyScreen& screen) { ShiftScreen(screen, columns, rows); },
                   QStringLiteral("Shift by %1, %2").arg(columns).arg(rows), allFrames);
}

}  // namespace lumivane
