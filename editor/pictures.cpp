// Importing a picture's frames into the current position, and exporting its
// animation as pictures.
#include <QDir>
#include <QFileInfo>

#include "editor/Unit1.h"
#include "editor/frameGrid.h"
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
    if (position < 0)
        return false;
    // A name or time still being typed joins the project first.
    CommitCellEdit();
    document_.NotifyAboutToChange();
    const TImportResult imported = ImportAnimation(document_.project(), position, fileName, defaultTime);
    if (!imported.error.empty()) {
        setup_.prompts.ShowMessage(this, QString::fromStdString(imported.error));
        return false;
    }
    std::vector<TmyFrame> frames(curAnim->frames.begin() + imported.firstFrame, curAnim->frames.end());
    document_.Push(new TAppendFramesCommand(document_, position, imported.firstFrame, std::move(frames),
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
    if (proposal.fileName.isEmpty() && !document_.fileName().isEmpty()) {
        const QFileInfo file(document_.fileName());
        proposal.fileName = file.dir().filePath(
            QStringLiteral("%1_%2.gif").arg(file.completeBaseName()).arg(position, 2, 10, QLatin1Char('0')));
    }
    const std::optional<TExportChoice> choice = setup_.prompts.AskExport(this, proposal);
    if (!choice)
        return;
    exportChoice_ = *choice;
    const TExportResult written = ExportAnimation(*curAnim, choice->fileName, choice->options);
    if (!written.error.empty())
        setup_.prompts.ShowMessage(this, QString::fromStdString(written.error));
}

}  // namespace lumivane
