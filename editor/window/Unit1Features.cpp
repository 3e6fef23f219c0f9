// The main window's features of classes of their own: how they are made and
// the names under which the window still answers for them.
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>

#include "editor/window/Unit1.h"
#include "editor/recovery/autosaveFeature.h"
#include "editor/window/commandLineRun.h"
#include "editor/canvas/drawingActions.h"
#include "editor/frames/frameCommands.h"
#include "editor/canvas/emptyGridHint.h"
#include "editor/canvas/keyboardDrawing.h"
#include "editor/canvas/lampSelection.h"
#include "editor/content/pictureFeature.h"
#include "editor/recovery/recentMenu.h"
#include "editor/content/textEffectFeature.h"
#include "editor/canvas/zoomToFit.h"
#include "editor/help/helpFeature.h"
#include "editor/widgets/accessLetters.h"
#include "editor/widgets/toolBarRows.h"
#include "editor/window/positionTips.h"
#include "editor/window/windowStatusBar.h"

namespace lumivane {

void TForm1::BuildFeatures()
{
    recentMenu_ = new TRecentMenu(document_, *this, MenuFile, actSave, this);
    autosave_ = new TAutosaveFeature(document_, *this, setup_.autosaveFolder, this);
    commandLine_ = new TCommandLineRun(
        document_, *this, {[this] { return SpeedButton1Click(); }, [this] { return DoesNotFitMessage(); }},
        this);
    // "Text effect…", in the Frame menu.
    (new TTextEffectFeature(document_, *this, this))->AddToMenu(MenuFrame);
    // "Select", after Fill; the transforms act on what it selects.
    auto* selection = new TLampSelection(document_, *this, *DrawGrid1, tools_);
    selection->AddTo(ToolBar1, toolGroup, drawing_->actFill);
    MenuEdit->addSeparator();
    selection->AddToMenu(MenuEdit);
    canvas_->SetSelection(selection);
    drawing_->SetSelection(selection);
    new TKeyboardDrawing(document_, *this, *DrawGrid1, tools_);
    // "Zoom to fit", in the zoom buttons' menus.
    auto* zoom = new TZoomToFit(*Panel5, *DrawGrid1, actions_, kMinCellSize, kMaxCellSize);
    zoom->AddTo(this, {qobject_cast<QToolButton*>(ToolBar2->widgetForAction(actZoomIn)),
                       qobject_cast<QToolButton*>(ToolBar2->widgetForAction(actZoomOut))});
    // The tool bars in as many rows as the window's width needs; the
    // buttons beyond the design lose their captions first.
    QSet<QWidget*> designed;
    for (const char* name : {"ToolButton14", "ToolButton10", "ToolButton11", "ToolButton3", "ToolButton1",
                             "ToolButton5", "ToolButton2", "btnPreviewButton", "ToolButton9", "ToolButton8",
                             "ToolButton16", "ToolButton13"})
        designed.insert(findChild<QToolButton*>(QLatin1String(name)));
    toolBarRows_ = new TToolBarRows(*this, {ToolBar1, ToolBar2}, designed);
    new TEmptyGridHint(*Panel5, *DrawGrid1);
    new TPositionTips(*pozicia, document_);
    // The lamp, the zoom, the position and the memory, and what the last
    // command did.
    statusBar_ = new TWindowStatusBar(*this, document_, *DrawGrid1, [this] { return CurrentPosition(); });
    connect(pozicia, &QListWidget::currentRowChanged, statusBar_, &TWindowStatusBar::Refresh);
    connect(pozicia, &QListWidget::currentRowChanged, frameCommands_, &TFrameCommands::RefreshLinkLegend);
    // Help, the last menu; then every menu's entries get their access
    // letters, the sign's formats keeping their captions.
    new THelpFeature(*this, *menuBar(), QString::fromLatin1(kCaption));
    KeepAccessLetters(*menuBar(), {PopupDisplay});
}

TAutosave* TForm1::autosave()
{
    return autosave_->Writer();
}

void TForm1::OpenRecent(const QString& fileName)
{
    recentMenu_->OpenRecent(fileName);
}

QStringList TForm1::RecentFiles() const
{
    return recentMenu_->RecentFiles();
}

bool TForm1::ImportPicture(const QString& fileName)
{
    return pictures_->ImportPicture(fileName);
}

void TForm1::SetCommandLine(const QStringList& arguments)
{
    commandLine_->SetArguments(arguments);
}

int TForm1::CommandLineStatus() const
{
    return commandLine_->Status();
}

void TForm1::ShowNotice(const QString& text)
{
    statusBar_->ShowNotice(text);
}

}  // namespace lumivane
