// Saving and opening display files, and files dropped on the window.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QUrl>

#include "editor/window/Unit1.h"
#include "editor/content/pictureFeature.h"
#include "editor/recovery/recentMenu.h"
#include "editor/widgets/userPrompts.h"
#include "formats/nativePath.h"
#include "model/displayFile.h"

namespace lumivane {

namespace {

enum class DroppedKind { None, DisplayFile, Picture };

// What a single dropped local file is by its name: a display file, a
// picture of a kind the toolkit reads or a video, or neither.
DroppedKind KindOfDrop(const QMimeData* data, QString& fileName)
{
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1)
        return DroppedKind::None;
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile())
        return DroppedKind::None;
    fileName = url.toLocalFile();
    const QByteArray suffix = QFileInfo(fileName).suffix().toLower().toLatin1();
    if (suffix == "gdf")
        return DroppedKind::DisplayFile;
    static const QList<QByteArray> videos = {"mp4", "webm", "mkv", "avi", "mov", "m4v"};
    if (!suffix.isEmpty() &&
        (QImageReader::supportedImageFormats().contains(suffix) || videos.contains(suffix)))
        return DroppedKind::Picture;
    return DroppedKind::None;
}

}  // namespace

std::optional<TForm1::TCompiled> TForm1::CompileForOutput()
{
    CommitCellEdit();
    // Lamps still floating, a stroke or a drag are part of what the user
    // saves or sends: they are put down first, not when a dialog opens
    // after the compiling.
    document_.NotifyAboutToChange();
    TCompiled compiled;
    compiled.lastOffset = CompileImage(document_.project(), compiled.image);
    RefreshGauge();
    if (compiled.lastOffset < 0) {
        setup_.prompts.ShowMessage(this, DoesNotFitMessage());
        return std::nullopt;
    }
    return compiled;
}

void TForm1::ToolButton10Click()
{
    const std::optional<TCompiled> compiled = CompileForOutput();
    if (!compiled)
        return;
    const TMemImage& image = compiled->image;
    const int lastOffset = compiled->lastOffset;
    const QString name = setup_.prompts.SaveFileName(this, document_.fileName());
    if (name.isEmpty())
        return;
    const std::string error = WriteDisplayFile(NativePath(name), image, lastOffset);
    if (!error.empty()) {
        setup_.prompts.ShowMessage(this, QString::fromStdString(error));
        return;
    }
    document_.SetFileName(name);
    document_.SetShownFile(name);
    // Said first: what the clean state sets off (an autosave that cannot
    // be removed) is said after it, and stays in view.
    ShowNotice(QStringLiteral("Saved %1").arg(QFileInfo(name).fileName()));
    document_.undoStack().setClean();
    UpdateTitle();
    recentMenu_->RememberFile(name);
}

void TForm1::ToolButton11Click()
{
    if (!AskToSave())
        return;
    const QString name = setup_.prompts.OpenFileName(this, document_.fileName());
    if (name.isEmpty())
        return;
    LoadFromFile(name);
    document_.SetFileName(name);
    UpdateTitle();
}

bool TForm1::LoadFromFile(const QString& fileName)
{
    DisplayFileContent opened = OpenDisplayFile(NativePath(fileName), document_.project().mode);
    if (!opened.project) {
        setup_.prompts.ShowMessage(this, QString::fromStdString(opened.error));
        return false;
    }
    // Said first, so that what replacing sets off is said after it.
    ShowNotice(QStringLiteral("Opened %1").arg(QFileInfo(fileName).fileName()));
    document_.Replace(std::move(*opened.project), fileName);
    UpdateTitle();
    recentMenu_->RememberFile(fileName);
    return true;
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    QString name;
    if (KindOfDrop(event->mimeData(), name) != DroppedKind::None)
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    QString name;
    const DroppedKind kind = KindOfDrop(event->mimeData(), name);
    if (kind == DroppedKind::None)
        return;
    event->acceptProposedAction();
    // A picture joins the current position; a display file replaces the
    // project.
    if (kind == DroppedKind::Picture) {
        pictures_->ImportPicture(name);
        return;
    }
    if (!AskToSave())
        return;
    LoadFromFile(name);
    document_.SetFileName(name);
    UpdateTitle();
}

}  // namespace lumivane
