// Frame times, the display mode and the text lines.
#include <QComboBox>
#include <QMouseEvent>

#include "editor/Unit1.h"
#include "editor/frameGrid.h"
#include "editor/oneByteValidator.h"
#include "editor/timeText.h"
#include "editor/undoCommands.h"

namespace lumivane {

namespace {

TProjectSettingsCommand::Settings SettingsOf(const TmyProject& project)
{
    return {project.mode, project.lines};
}

}  // namespace

void TForm1::SetFrameTime(const QString& /*text*/) {}
void TForm1::pgmMouseDown(QMouseEvent* /*event*/) {}

QString TForm1::pgmGetEditText(int row)
{
    // Without a current animation, or for a row outside its frames, the text already in the cell
    // is returned. This also keeps a negative row from reaching the cast below.
    if (curAnim == nullptr || row < 0 || row >= curAnim->Count())
        return pgm->CellText(TFrameGrid::kTimeColumn, row);
    return TimeText(curAnim->frames[static_cast<size_t>(row)].time);
}

void TForm1::pgmEditingDone(int /*column*/, int /*row*/, const QString& /*text*/) {}

void TForm1::ModeChosen(int index)
{
    const auto before = SettingsOf(project_);
    // Setting the index by code would otherwise emit the box's change signals in the middle of
    // this change.
    const QSignalBlocker blocker(ComboBox2);
    ComboBox2->setCurrentIndex(index);
    // Modes count from 1: index 0 becomes mode 1, and -1, no selection, becomes mode 0.
    project_.mode = index >= 0 ? index + 1 : 0;
    undoStack_.push(new TProjectSettingsCommand(*this, before, SettingsOf(project_), QStringLiteral("Display mode"),
                                                -1));
}

void TForm1::TextLineEdited(int line, const QString& text)
{
    // The state is copied before the edit, so the undo command gets both sides.
    const auto before = SettingsOf(project_);
    project_.lines[static_cast<size_t>(line)] = OneByteBytes(text);
    undoStack_.push(new TProjectSettingsCommand(*this, before, SettingsOf(project_),
                                                QStringLiteral("Text line %1").arg(line), kTextLineId, line));
}

}  // namespace lumivane
