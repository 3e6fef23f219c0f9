// Display formats, the position list, and which screen the pixel grid shows.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <algorithm>

#include "editor/window/Unit1.h"
#include "editor/frames/frameGrid.h"
#include "editor/frames/memoryGauge.h"
#include "editor/widgets/oneByteValidator.h"
#include "editor/canvas/pixelGrid.h"
#include "editor/widgets/timeText.h"
#include "editor/widgets/userPrompts.h"

namespace lumivane {

// Swaps or resets the whole project through document_.Replace and keeps three views in step: the
// position list, the frame list and the pixel grid. A click on a position points curAnim into the
// project, FillFrameList rebuilds the rows from it, and ShowScreen then sets curScreen and
// repaints. Work that could discard the project first asks AskToSave and goes on only when it
// returns true.
void TForm1::SetDisplayFormat(int width, int height)
{
    document_.Replace([width, height](TmyProject& project) { project.SetDisplayFormat(width, height); }, {});
}

void TForm1::ClearProject()
{
    document_.Replace([](TmyProject& project) { project.ClearProject(); }, {});
}

bool TForm1::NewProject(int width, int height)
{
    if (!AskToSave())
        return false;
    document_.Replace(
        [width, height](TmyProject& project) {
            project.ClearProject();
            project.SetDisplayFormat(width, height);
            project.lines = {};
            project.mode = kDefaultMode;
        },
        {});
    return true;
}

bool TForm1::AskToSave()
{
    // Must run before the saved flag is read, since a time still being typed can change the
    // project.
    CommitCellEdit();
    // What a gesture drew counts as a change of the project that may go.
    document_.NotifyAboutToChange();
    if (document_.project().saved)
        return true;
    switch (setup_.prompts.AskYesNoCancel(this, QStringLiteral("Save current data?"))) {
        case TUserPrompts::Answer::Yes:
            ToolButton10Click();
            // Yes alone is not enough: if the save leaves the project unsaved, the caller is told
            // to stop, just as for Cancel.
            return document_.project().saved;
        case TUserPrompts::Answer::No:
            return true;
        case TUserPrompts::Answer::Cancel:
            break;
    }
    return false;
}

void TForm1::poziciaClick()
{
    // A time still being typed belongs to the position that was shown.
    CommitCellEdit();
    // The row is -1 when nothing is selected; curAnim then keeps its old position.
    const int position = pozicia->currentRow();
    if (position < 0 || position >= kPositionCount)
        return;
    curAnim = &document_.project().positions[static_cast<size_t>(position)];
    FillFrameList();
    pgm->viewport()->update();
}

void TForm1::ShowFrame(int position, int row)
{
    if (position < 0 || position >= kPositionCount)
        return;
    if (position != PositionOf(curAnim)) {
        // Silences the list while its row moves, so the direct call below does the refresh once.
        const QSignalBlocker blocker(pozicia);
        pozicia->setCurrentRow(position);
        poziciaClick();
    }
    // The upper bound is Count(), not Count() - 1, because an empty row follows the frames: with 3
    // frames, row 7 becomes 3.
    pgm->setCurrentCell(std::clamp(row, 0, curAnim->Count()),
                        TFrameGrid::TableColumn(TFrameGrid::kNameColumn));
}

int TForm1::RefreshGauge()
{
    return memory_->Refresh();
}

QString TForm1::DoesNotFitMessage() const
{
    return memory_->DoesNotFitMessage();
}

void TForm1::SizeFrameList()
{
    // Two pixels per lamp plus a margin of 10: a display height of 16 gives rows 42 pixels high.
    pgm->verticalHeader()->setDefaultSectionSize(document_.project().dispHeight * 2 + 10);
    pgm->setColumnWidth(TFrameGrid::TableColumn(TFrameGrid::kNameColumn), 92);
    pgm->setColumnWidth(TFrameGrid::TableColumn(TFrameGrid::kThumbnailColumn),
                        document_.project().dispWidth * 2 + 10);
    // Wide enough for "4.18" in the user's font and decimal separator.
    const int timeWidth = pgm->fontMetrics().horizontalAdvance(QStringLiteral("00.00")) + 8;
    pgm->setColumnWidth(TFrameGrid::TableColumn(TFrameGrid::kTimeColumn), std::max(32, timeWidth));
}

void TForm1::FillFrameList()
{
    if (curAnim == nullptr)
        return;
    const int count = curAnim->Count();
    int row = pgm->currentRow();
    int column = pgm->currentColumn();
    {
        const QSignalBlocker blocker(pgm);
        // The selection model is a separate object with its own signals, so blocking pgm alone
        // would still let the row change through.
        const QSignalBlocker blockSelection(pgm->selectionModel());
        pgm->SetRows(count + 1, [this, count](int column, int r) {
            if (r >= count)
                return QString();
            const TmyFrame& frame = curAnim->frames[static_cast<size_t>(r)];
            return column == TFrameGrid::kNameColumn ? FromOneByteBytes(frame.screen->text)
                                                     : TimeText(frame.time);
        });
        // The highlighted row and the screen in the pixel grid stay together:
        // a row past the frames gives way to the first frame.
        if (row < 0 || row >= count)
            row = 0;
        if (column < 0 || column == TFrameGrid::TableColumn(TFrameGrid::kThumbnailColumn))
            column = TFrameGrid::TableColumn(TFrameGrid::kNameColumn);
        pgm->setCurrentCell(row, column);
    }
    pgm->viewport()->update();
    // With no frames, row is 0 and count is 0, so the work screen is shown.
    ShowScreen(row < count ? curAnim->frames[static_cast<size_t>(row)].screen
                           : document_.project().workScreen.get());
}

void TForm1::ShowScreen(TmyScreen* screen)
{
    // Has to come before curScreen changes, so that a pending gesture is settled while its own
    // screen is still current.
    if (screen != curScreen)
        document_.NotifyAboutToChange();
    curScreen = screen;
    // The work screen belongs to no frame, so it can be seen but not edited. Any other screen must
    // not be null, as its isText is read below.
    const bool work = screen == document_.project().workScreen.get();
    isText->setEnabled(!work);
    DrawGrid1->setEnabled(!work);
    // Showing the flag must not look like the user toggling it.
    const QSignalBlocker blocker(isText);
    isText->setChecked(!work && screen->isText);
    RepaintGrid();
}

void TForm1::RepaintGrid()
{
    DrawGrid1->update();
}

}  // namespace lumivane
