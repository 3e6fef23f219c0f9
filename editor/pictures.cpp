// Importing a picture's frames into the current position, and exporting its
// animation as pictures.
#include <QDir>
#include <QFileInfo>

#include "editor/Unit1.h"
#include "editor/frameGrid.h"
#include "editor/pictureJob.h"
#include "editor/statusLine.h"
#include "editor/undoCommands.h"
#include "editor/userPrompts.h"
#include "formats/animationImport.h"

namespace lumivane {

void TForm1::ImportAnimationClick()
{
    const QString name = setup_.prompts.PictureFileName(this, pictureName_);
    if (name.isEmpty())
        return;
    pictureName_ = name;
    ImportPicture(name);
}

bool TForm1::ImportPicture(const QString& fileName)
{
    const int position = PositionOf(curAnim);
    if (position < 0 || (tool & kStrokeFlag) != 0)
        return false;
    // A name or time still being typed joins the project first.
    CommitCellEdit();
    // The frames are read on a thread of their own and join the project here.
    const int room = FramesThatFit(project_, position);
    TPictureFrames read;
    RunPictureJob(this, QStringLiteral("Importing %1").arg(QFileInfo(fileName).fileName()),
                  !setup_.prompts.Unattended(), [&](const TFrameProgress& progress) {
                      read = ReadPictureFrames(fileName, project_.dispWidth, project_.dispHeight, defaultTime,
                                               room, progress);
                  });
    if (read.cancelled)
        return false;
    const TImportResult imported = AddPictureFrames(project_, position, fileName, std::move(read), room);
    if (!imported.error.empty()) {
        setup_.prompts.ShowMessage(this, QString::fromStdString(imported.error));
        return false;
    }
    std::vector<TmyFrame> frames(curAnim->frames.begin() + imported.firstFrame, curAnim->frames.end());
    undoStack_.push(new TAppendFramesCommand(*this, position, imported.firstFrame, std::move(frames),
                                             QStringLiteral("Import animation")));
    CommandApplied(position);
    // The first new frame is the one shown.
    pgm->setCurrentCell(imported.firstFrame, TFrameGrid::TableColumn(TFrameGrid::kNameColumn));
    pgmSelectCell(TFrameGrid::kNameColumn, imported.firstFrame);
    if (!imported.warning.empty())
        setup_.prompts.ShowMessage(this, QString::fromStdString(imported.warning));
    return true;
}

void TForm1::ExportAnimationClick()
{
    CommitCellEdit();
    const int position = PositionOf(curAnim);
    if (position < 0)
        return;
    if (curAnim->frames.empty()) {
        setup_.prompts.ShowMessage(
            this,
            QStringLiteral("Position %1 has no frames to export.").arg(position, 2, 10, QLatin1Char('0')));
        return;
    }
    TExportChoice proposal = exportChoice_;
    // The first export is proposed beside the display file, named after it
    // and the position.
    if (proposal.fileName.isEmpty() && !fileName_.isEmpty()) {
        const QFileInfo file(fileName_);
        proposal.fileName = file.dir().filePath(
            QStringLiteral("%1_%2.gif").arg(file.completeBaseName()).arg(position, 2, 10, QLatin1Char('0')));
    }
    const std::optional<TExportChoice> choice = setup_.prompts.AskExport(this, proposal);
    if (!choice)
        return;
    exportChoice_ = *choice;
    // Asked once for every file the export would replace.
    if (!ConfirmReplacing(
            setup_.prompts, this,
            ExistingFiles(ExportFileNames(choice->fileName, curAnim->Count(), choice->options))))
        return;
    const TAnimationCopy frames(*curAnim);
    TExportResult written;
    RunPictureJob(this, QStringLiteral("Exporting %1 frames").arg(frames.Anim().Count()),
                  !setup_.prompts.Unattended(), [&](const TFrameProgress& progress) {
                      written = ExportAnimation(frames.Anim(), choice->fileName, choice->options, progress);
                  });
    if (written.cancelled)
        ShowStatusNotice(*this,
                         QStringLiteral("%1: export cancelled; no file was written").arg(choice->fileName));
    if (!written.error.empty())
        setup_.prompts.ShowMessage(this, QString::fromStdString(written.error));
}

}  // namespace lumivane
