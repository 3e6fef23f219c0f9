// Saving and opening display files, and files dropped on the window.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include "editor/Unit1.h"
#include "editor/userPrompts.h"
#include "model/displayFile.h"

namespace lumivane {

namespace {

// encodeName gives the bytes Qt itself uses for file names, so the model opens the same file the
// dialog or the drop named.
std::filesystem::path NativePath(const QString& fileName)
{
    return std::filesystem::path(QFile::encodeName(fileName).toStdString());
}

// The one display file among dropped URLs, or nothing.
QString DroppedDisplayFile(const QMimeData* data)
{
    // Two files dropped together are refused as a whole; neither is picked.
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile() || !url.toLocalFile().endsWith(QStringLiteral(".gdf"), Qt::CaseInsensitive))
        return {};
    return url.toLocalFile();
}

}  // namespace

// The image is compiled before a name is asked for, so a project that does not fit never reaches
// the dialog. The file name, the clean state and the recent list change only once the file is
// written.
void TForm1::ToolButton10Click()
{
    // An open cell editor still holds what was typed; without this the image would lack it.
    CommitCellEdit();
    TMemImage image{};
    const int lastOffset = CompileImage(project_, image);
    RefreshGauge();
    if (lastOffset < 0) {
        setup_.prompts.ShowMessage(this, DoesNotFitMessage());
        return;
    }
    const QString name = setup_.prompts.SaveFileName(this, fileName_);
    if (name.isEmpty())
        return;
    const std::string error = WriteDisplayFile(NativePath(name), image, lastOffset);
    if (!error.empty()) {
        setup_.prompts.ShowMessage(this, QString::fromStdString(error));
        return;
    }
    fileName_ = name;
    shownFile_ = name;
    undoStack_.setClean();
    UpdateTitle();
    RememberFile(name);
}

void TForm1::ToolButton11Click()
{
    if (!AskToSave())
        return;
    const QString name = setup_.prompts.OpenFileName(this, fileName_);
    if (name.isEmpty())
        return;
    LoadFromFile(name);
    fileName_ = name;
    UpdateTitle();
}

bool TForm1::LoadFromFile(const QString& fileName)
{
    std::string message;
    // Qualified, because inside the member the plain name would find this method and not the
    // model's function.
    if (!lumivane::LoadFromFile(NativePath(fileName), project_, message)) {
        setup_.prompts.ShowMessage(this, QString::fromStdString(message));
        return false;
    }
    ProjectReplaced();
    shownFile_ = fileName;
    UpdateTitle();
    RememberFile(fileName);
    return true;
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt sends the drop only to a widget that accepted the drag, so anything but one display file
    // is turned away here.
    if (!DroppedDisplayFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    const QString name = DroppedDisplayFile(event->mimeData());
    if (name.isEmpty())
        return;
    event->acceptProposedAction();
    if (!AskToSave())
        return;
    LoadFromFile(name);
    fileName_ = name;
    UpdateTitle();
}

}  // namespace lumivane
