// Importing a picture's frames into the current position, and exporting its
// animation as pictures.
#include "editor/content/pictureFeature.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

#include "editor/content/pictureImportDialog.h"
#include "editor/content/pictureJob.h"
#include "editor/document/projectDocument.h"
#include "editor/document/undoCommands.h"
#include "editor/widgets/actionRegistry.h"
#include "editor/widgets/editorView.h"
#include "editor/widgets/longWork.h"
#include "editor/widgets/statusLine.h"
#include "editor/widgets/toolBarActions.h"
#include "formats/pictureImport.h"

namespace lumivane {

namespace {

// It holds until the first accepted export, whose own scale is then proposed instead.
constexpr int kProposedExportScale = 4;

// "Exported show.gif", "Exported 12 pictures".
QString ExportedText(const QStringList& files)
{
    // One file is named without its folder; several are told by their number.
    if (files.size() == 1)
        return QStringLiteral("Exported %1").arg(QFileInfo(files.constFirst()).fileName());
    return QStringLiteral("Exported %1 pictures").arg(files.size());
}

}  // namespace

TPictureFeature::TPictureFeature(TProjectDocument& document, TEditorView& view, QObject* parent)
    : QObject(parent), document_(document), view_(view)
{
    // A picture a lamp wide is too small to see: the first export proposes
    // lamps of a size that shows them.
    exportChoice_.options.scale = kProposedExportScale;
    actImportAnimation = view_.Actions().Add(
        view_.Window(), {"actImportAnimation", QStringLiteral("Import picture…"), "open",
                         QStringLiteral("Append pictures or a video to the position as frames, fitted and "
                                        "dithered in a preview")});
    actExportAnimation = view_.Actions().Add(
        view_.Window(), {"actExportAnimation", QStringLiteral("Export animation…"), "save",
                         QStringLiteral("Write the position's animation as a GIF or PNG pictures")});
    connect(actImportAnimation, &QAction::triggered, this, &TPictureFeature::ImportAnimationClick);
    connect(actExportAnimation, &QAction::triggered, this, &TPictureFeature::ExportAnimationClick);
}

// The dialog gets the name imported last, and an empty list means that nothing was chosen.
void TPictureFeature::ImportAnimationClick()
{
    const QStringList names = view_.Prompts().PictureFileNames(view_.Window(), pictureName_);
    if (names.isEmpty())
        return;
    ImportPictures(names);
}

// The steps run in a fixed order: expand the names, let the dialog or a worker make the frames,
// then add them to the project through one undoable command. Each early return gives false with no
// frames added; true means that the frames are in and the first of them is shown.
bool TPictureFeature::ImportPictures(const QStringList& fileNames)
{
    if (fileNames.isEmpty())
        return false;
    // Kept before anything can fail, so the next file dialog gets this name even after an import
    // that was cancelled or refused.
    pictureName_ = fileNames.front();
    const int position = view_.CurrentPosition();
    if (position < 0)
        return false;
    // A name or time still being typed joins the project first.
    view_.CommitCellEdit();
    document_.NotifyAboutToChange();
    std::string problem;
    // A problem found while expanding the names ends the import here, before a dialog opens.
    const QStringList files = ExpandPictureNames(fileNames, problem);
    if (!problem.empty()) {
        view_.Prompts().ShowMessage(view_.Window(), QString::fromStdString(problem));
        return false;
    }
    // The values of the last accepted import, except the frame time, which is taken from the view
    // anew for each import.
    TImportOptions options = importOptions_;
    options.defaultTime = view_.DefaultFrameTime();
    TImportedFrames read;
    bool made = false;
    // The dialog makes the frames while the user chooses; a run nobody
    // watches takes the values used last.
    if (!view_.Prompts().Unattended()) {
        // The dialog lives only in this block, and its destructor waits for its worker, so the
        // options and frames wanted later are copied out before it ends.
        TPictureImportDialog dialog(document_.project(), position, files, options, view_.Window());
        if (!view_.Prompts().AskPictureImport(view_.Window(), dialog))
            return false;
        // Reached only when the dialog was accepted, so cancelling leaves the remembered options
        // as they were.
        options = importOptions_ = dialog.Options();
        made = dialog.Ready() && dialog.Result().error.empty();
        if (made)
            read = dialog.Result();
    }
    // Otherwise the frames are read on a thread of their own and join the
    // project here.
    if (!made) {
        // Room and display size are taken from the project before the work starts; the worker
        // reads these locals and does not touch the document.
        const TImportRoom room = RoomFor(document_.project(), position);
        const int width = document_.project().dispWidth;
        const int height = document_.project().dispHeight;
        RunLongWork(view_.Window(), QStringLiteral("Importing %1").arg(QFileInfo(files.front()).fileName()),
                      !view_.Prompts().Unattended(), [&](const TWorkProgress& progress) {
                          read = ReadImport(files, width, height, options, room, progress);
                      });
    }
    // Cancelling is the user's own choice and ends without a message, so it is tested before the
    // error.
    if (read.cancelled)
        return false;
    if (!read.error.empty()) {
        view_.Prompts().ShowMessage(view_.Window(), QString::fromStdString(read.error));
        return false;
    }
    // What the thread read joins the project now: a gesture begun meanwhile
    // ends first.
    TImportResult imported;
    // AddImportedFrames puts the frames into the project first, and the command then gets its own
    // copy of everything from firstFrame on. With firstFrame 5 and 8 frames in the position
    // afterwards, it holds frames 5, 6 and 7.
    document_.Push([&](TmyProject& project) -> QUndoCommand* {
        imported = AddImportedFrames(project, position, read);
        // No command is made for a failed addition; the error leaves the lambda in imported and is
        // shown once Push has returned.
        if (!imported.error.empty())
            return nullptr;
        const TmyAnim& anim = project.positions[static_cast<size_t>(position)];
        std::vector<TmyFrame> frames(anim.frames.begin() + imported.firstFrame, anim.frames.end());
        return new TAppendFramesCommand(document_, position, imported.firstFrame, std::move(frames),
                                        QStringLiteral("Import picture"));
    });
    if (!imported.error.empty()) {
        view_.Prompts().ShowMessage(view_.Window(), QString::fromStdString(imported.error));
        return false;
    }
    document_.NotifyApplied(position);
    // The first new frame is the one shown.
    view_.ShowFrame(position, imported.firstFrame);
    // A warning does not undo anything: the frames are already in, so the result is still true.
    if (!imported.warning.empty())
        view_.Prompts().ShowMessage(view_.Window(), QString::fromStdString(imported.warning));
    return true;
}

// Everything that can stop the export, from an empty position to a refused replacement, is settled
// before the worker starts to write.
void TPictureFeature::ExportAnimationClick()
{
    // Frame times still being typed must be in the project before its frames are looked at.
    view_.CommitCellEdit();
    const int current = view_.CurrentPosition();
    if (current < 0)
        return;
    // Used for the position shown and again for the one chosen in the dialog. The number is padded
    // to two digits, so 3 reads 03.
    const auto noFrames = [this](int position) {
        view_.Prompts().ShowMessage(
            view_.Window(),
            QStringLiteral("Position %1 has no frames to export.").arg(position, 2, 10, QLatin1Char('0')));
    };
    if (document_.project().positions[static_cast<size_t>(current)].frames.empty()) {
        noFrames(current);
        return;
    }
    // The last export is proposed again, but its position and frame counts are replaced with those
    // of the project as it is now.
    TExportChoice proposal = exportChoice_;
    // The position shown, or another that has frames.
    proposal.position = current;
    proposal.frameCounts.clear();
    for (const TmyAnim& anim : document_.project().positions)
        proposal.frameCounts.push_back(anim.Count());
    const int position = current;
    // The first export is proposed beside the display file, named after it
    // and the position.
    if (proposal.fileName.isEmpty() && !document_.fileName().isEmpty()) {
        // For a display file show.abc and position 3 this proposes show_03.gif in the same folder.
        // completeBaseName drops just the last suffix, so a.b.abc gives a.b.
        const QFileInfo file(document_.fileName());
        proposal.fileName = file.dir().filePath(
            QStringLiteral("%1_%2.gif").arg(file.completeBaseName()).arg(position, 2, 10, QLatin1Char('0')));
    }
    const std::optional<TExportChoice> choice = view_.Prompts().AskExport(view_.Window(), proposal);
    if (!choice)
        return;
    // Remembered before the checks below, so a user who refuses to replace files finds the same
    // choice next time.
    exportChoice_ = *choice;
    // A position outside 0 to kPositionCount - 1 falls back to the one shown, which keeps the
    // index below in range.
    const int chosen = choice->position >= 0 && choice->position < kPositionCount ? choice->position : current;
    const TmyAnim& anim = document_.project().positions[static_cast<size_t>(chosen)];
    if (anim.frames.empty()) {
        noFrames(chosen);
        return;
    }
    // Asked once for every file the export would replace.
    if (!ConfirmReplacing(view_.Prompts(), view_.Window(),
                          ExistingFiles(ExportFileNames(choice->fileName, anim.Count(), choice->options))))
        return;
    // The worker writes from this copy, while anim is a reference into the project.
    const TAnimationCopy frames(anim);
    TExportResult written;
    RunLongWork(view_.Window(), QStringLiteral("Exporting %1 frames").arg(frames.Anim().Count()),
                !view_.Prompts().Unattended(), [&](const TWorkProgress& progress) {
                      written = ExportAnimation(frames.Anim(), choice->fileName, choice->options, progress);
                  });
    // The notice for written files needs both no error and no cancel; an error is shown even when
    // the export was also cancelled.
    if (written.cancelled)
        view_.ShowNotice(QStringLiteral("%1: export cancelled; no file was written").arg(choice->fileName));
    if (!written.error.empty())
        view_.Prompts().ShowMessage(view_.Window(), QString::fromStdString(written.error));
    else if (!written.cancelled)
        view_.ShowNotice(ExportedText(written.files));
}

}  // namespace lumivane
