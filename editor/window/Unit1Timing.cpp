// Frame times, the display mode and the text lines.
#include <QComboBox>
#include <QMenu>
#include <QMouseEvent>

#include "editor/window/Unit1.h"
#include "editor/frames/frameGrid.h"
#include "editor/widgets/oneByteValidator.h"
#include "editor/widgets/timeText.h"
#include "editor/document/undoCommands.h"
#include "editor/widgets/userPrompts.h"
#include "model/frameTime.h"

namespace lumivane {

namespace {

TProjectSettingsCommand::Settings SettingsOf(const TmyProject& project)
{
    return {project.mode, project.lines};
}

}  // namespace

void TForm1::SetFrameTime(const QString& text)
{
    SetRowTime(CurrentRow(), text);
}

void TForm1::SetRowTime(int row, const QString& text)
{
    const TmyFrame* frame = curAnim != nullptr && row >= 0 && row < curAnim->Count()
                                ? &curAnim->frames[static_cast<size_t>(row)]
                                : nullptr;
    const std::optional<int> ticks = TimeTextTicks(text);
    // A text that is not a number keeps the frame's time and makes it the
    // default; on the empty row it changes nothing.
    if (!ticks && frame == nullptr)
        return;
    defaultTime = ticks ? *ticks : frame->time;
    if (frame != nullptr) {
        const uint8_t before = frame->time;
        const auto after = static_cast<uint8_t>(defaultTime);
        if (after != before) {
            const int position = PositionOf(curAnim);
            document_.Push([&](TmyProject& project) {
                project.positions[static_cast<size_t>(position)].frames[static_cast<size_t>(row)].time = after;
                return new TFrameTimeCommand(document_, position, row, before, after);
            });
        }
        pgm->SetCellText(TFrameGrid::kTimeColumn, row, TimeText(after));
    }
    pgm->viewport()->update();
}

void TForm1::pgmMouseDown(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton || curAnim == nullptr || curAnim->Count() == 0)
        return;
    const QModelIndex cell = pgm->indexAt(event->position().toPoint());
    if (!cell.isValid() || TFrameGrid::GridColumn(cell.column()) != TFrameGrid::kTimeColumn)
        return;
    pgm->setCurrentCell(cell.row(), cell.column());
    PopupTime->popup(event->globalPosition().toPoint());
}

void TForm1::EditRowTime(int row, const QString& text)
{
    // A time the user chose for a frame counts as a change even when the
    // time stays: one command either way. On the empty row only the default
    // time changes, which is no part of the project.
    const int before = document_.undoStack().index();
    SetRowTime(row, text);
    if (document_.undoStack().index() == before && curAnim != nullptr && row >= 0 && row < curAnim->Count())
        document_.Push([&](TmyProject&) {
            return new TNoChangeCommand(document_, PositionOf(curAnim), QStringLiteral("Frame time"));
        });
}

void TForm1::N051Click()
{
    EditRowTime(CurrentRow(), QStringLiteral("0.5"));
}

void TForm1::N071Click()
{
    EditRowTime(CurrentRow(), QStringLiteral("0.7"));
}

void TForm1::N11Click()
{
    EditRowTime(CurrentRow(), QStringLiteral("1"));
}

void TForm1::Other1Click()
{
    const std::optional<QString> answer =
        setup_.prompts.AskText(this, QString(), QStringLiteral("Enter Time"), QString());
    // A cancel is an empty answer: the frame keeps its time, which becomes
    // the default; nothing was chosen, so nothing is marked unsaved.
    if (!answer)
        SetFrameTime(QString());
    else
        EditRowTime(CurrentRow(), *answer);
}

QString TForm1::pgmGetEditText(int row)
{
    if (curAnim == nullptr || row < 0 || row >= curAnim->Count())
        return pgm->CellText(TFrameGrid::kTimeColumn, row);
    return TimeText(curAnim->frames[static_cast<size_t>(row)].time);
}

void TForm1::pgmEditingDone(int column, int row, const QString& text)
{
    if (column == TFrameGrid::kTimeColumn)
        EditRowTime(row, text);
}

void TForm1::ModeChosen(int index)
{
    const QSignalBlocker blocker(ComboBox2);
    ComboBox2->setCurrentIndex(index);
    document_.Push([&](TmyProject& project) {
        const auto before = SettingsOf(project);
        project.mode = index >= 0 ? index + 1 : 0;
        return new TProjectSettingsCommand(document_, before, SettingsOf(project), QStringLiteral("Display mode"), -1);
    });
}

void TForm1::TextLineEdited(int line, const QString& text)
{
    document_.Push([&](TmyProject& project) {
        const auto before = SettingsOf(project);
        project.lines[static_cast<size_t>(line)] = OneByteBytes(text);
        return new TProjectSettingsCommand(document_, before, SettingsOf(project),
                                           QStringLiteral("Text line %1").arg(line), kTextLineId, line);
    });
}

}  // namespace lumivane
