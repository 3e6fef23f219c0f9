// Playing the animation of the selected position.
#include <QTimer>

#include "editor/window/Unit1.h"
#include "editor/frames/frameGrid.h"
#include "editor/widgets/timeText.h"
#include "model/frameTime.h"

namespace lumivane {

void TForm1::btnPreviewClick(bool down)
{
    // The step is read from the time column: a time being typed counts.
    CommitCellEdit();
    if (down)
        Timer1Timer();
    else
        Timer1->stop();
}

void TForm1::Timer1Timer()
{
    Timer1->stop();
    if (curAnim == nullptr)
        return;
    // The frame list's current row is the place in the sequence; the frames,
    // their times and the position may have changed since the last step.
    const int row = CurrentRow();
    const int next = row < curAnim->Count() - 1 ? row + 1 : 0;
    if (next != row) {
        int column = pgm->currentColumn();
        if (column < 0 || TFrameGrid::GridColumn(column) == TFrameGrid::kThumbnailColumn)
            column = TFrameGrid::TableColumn(TFrameGrid::kNameColumn);
        pgm->setCurrentCell(next, column);
    }
    // The step lasts as long as the time cell says; a frame of 0.00 ends
    // playback on it, as a timer of no interval would never fire.
    const int interval =
        next < curAnim->Count() ? TimeTextStep(pgm->CellText(TFrameGrid::kTimeColumn, next)) : kDefaultStepMs;
    Timer1->setInterval(interval);
    if (interval > 0)
        Timer1->start();
}

}  // namespace lumivane
