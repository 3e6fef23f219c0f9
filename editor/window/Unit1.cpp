// The main window's start, show and close, its title, and how it follows the
// undo stack.
#include "editor/window/Unit1.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

#include "editor/recovery/autosaveFeature.h"
#include "editor/window/commandLineRun.h"
#include "editor/widgets/formPlacement.h"
#include "editor/widgets/toolBarActions.h"
#include "editor/widgets/toolBarRows.h"
#include "editor/frames/frameGrid.h"
#include "editor/widgets/oneByteValidator.h"
#include "editor/canvas/pixelGrid.h"
#include "editor/playback/signViewFeature.h"
#include "editor/widgets/userPrompts.h"
#include "text/fontFolder.h"

namespace lumivane {

TForm1::TForm1(TEditorSetup setup, QWidget* parent) : QMainWindow(parent), setup_(std::move(setup))
{
    setObjectName(QStringLiteral("Form1"));
    setAcceptDrops(true);
    BuildWidgets();
    auto* signView = new TSignViewFeature(document_, *this, this);
    signView->AddTo(*ToolBar1, btnPreview, *MenuFrame);
    // A gesture in progress ends before the project or the screen shown
    // changes; the views follow what the document did.
    connect(&document_, &TProjectDocument::replaced, this, &TForm1::ProjectReplaced);
    connect(&document_, &TProjectDocument::applied, this, &TForm1::CommandApplied);
    FormCreate();
    ConnectSignals();
    BuildFeatures();
    // The design's size, on a screen with room for it; the tool bars take
    // as many rows as that width needs.
    ResizeOntoScreen(*this, QSize(kDesignWidth, kDesignHeight));
    toolBarRows_->Arrange();
}

TForm1::~TForm1()
{
    // The widgets outlive this body: an open cell editor must not commit into
    // the members that go before them, nor may the document, closing, call
    // back into a half-destroyed window.
    pgm->Detach();
    Timer1->stop();
    disconnect(&document_, nullptr, this, nullptr);
    // Dropping the commands below saves nothing: the autosave stays.
    delete autosave_;
    autosave_ = nullptr;
    // The commands refer to the project; they go first.
    document_.Close();
}

void TForm1::FormCreate()
{
    pasteBitmap = QImage();
    defaultTime = kDefaultTime;
    LoadFontFolders(fontLib, setup_.fontFolders);
    {
        const QSignalBlocker blocker(ComboBox1);
        ComboBox1->clear();
        for (int i = 0; i < fontLib.Count(); ++i)
            ComboBox1->addItem(QString::fromStdString(fontLib.FontName(i)));
        ComboBox1->setCurrentIndex(fontLib.Count() > 0 ? 0 : -1);
        // The design's 112 pixels, or what the fonts' names need.
        FitComboBox(*ComboBox1, 112, 220);
    }
    fontIndex = 0;
    // The format selects position 0 and brings the memory gauge up to date.
    SetDisplayFormat(72, 10);
    actDefault->setChecked(true);
    ToolButton3Click();
}

bool TForm1::event(QEvent* event)
{
    // A box or a dialog that opens while a button is held takes the mouse:
    // the grid never hears the release, so the gesture ends here.
    if (event->type() == QEvent::WindowBlocked)
        document_.NotifyAboutToChange();
    return QMainWindow::event(event);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TForm1::FormShow()
{
    // The frame is known now: the first size still fits the screen with it.
    KeepOnScreen(*this);
    RestoreFormPlacement(*this, setup_.store);
    pgm->setFocus();
    // The command line runs once the window is on the screen; then the work
    // of editors that ended unsaved is offered, unless "-q" ended the run.
    QTimer::singleShot(0, this, [this] {
        commandLine_->Run();
        if (!commandLine_->Quitting())
            autosave_->OfferRecovery();
    });
}

void TForm1::closeEvent(QCloseEvent* event)
{
    CommitCellEdit();
    document_.NotifyAboutToChange();
    if (!commandLine_->Quitting() && !AskToSave()) {
        event->ignore();
        return;
    }
    autosave_->Closing(commandLine_->Quitting());
    FormClose();
    event->accept();
}

void TForm1::FormClose()
{
    SaveFormPlacement(*this, setup_.store);
}

void TForm1::ProjectReplaced()
{
    // The screen shown went with the old project: nothing that the grid's
    // new size sets off may read it.
    curScreen = nullptr;
    SizeFrameList();
    DrawGrid1->SetGridSize(document_.project().dispWidth, document_.project().dispHeight);
    {
        const QSignalBlocker blocker(pozicia);
        pozicia->clear();
        for (int p = 0; p < kPositionCount; ++p)
            pozicia->addItem(QString::asprintf("%2.2d", p));
        pozicia->setCurrentRow(0);
    }
    DrawGrid1->setEnabled(false);
    ShowScreen(document_.project().workScreen.get());
    poziciaClick();
    FillControls();
    RefreshGauge();
    RepaintGrid();
    UpdateTitle();
}

void TForm1::FillControls()
{
    const QSignalBlocker blockMode(ComboBox2);
    const int mode = document_.project().mode;
    // A mode the sign does not know shows no selection, as mode 0 does.
    ComboBox2->setCurrentIndex(mode >= 1 && mode <= kModeCount ? mode - 1 : -1);
    QLineEdit* const edits[kTextLineCount] = {Edit2, Edit3, Edit4};
    for (int i = 0; i < kTextLineCount; ++i) {
        const QSignalBlocker blockLine(edits[i]);
        const QString text = FromOneByteBytes(document_.project().lines[static_cast<size_t>(i)]);
        if (edits[i]->text() != text)
            edits[i]->setText(text);
    }
}

void TForm1::UpdateTitle()
{
    QString title = QString::fromLatin1(kCaption);
    if (!document_.shownFile().isEmpty())
        title += QStringLiteral(" - ") + QFileInfo(document_.shownFile()).fileName();
    setWindowTitle(title + QStringLiteral("[*]"));
    setWindowModified(!document_.project().saved);
}

int TForm1::PositionOf(const TmyAnim* anim) const
{
    for (int p = 0; p < kPositionCount; ++p)
        if (&document_.project().positions[static_cast<size_t>(p)] == anim)
            return p;
    return -1;
}

void TForm1::UndoStep(bool redo)
{
    // A stroke or a drag in progress is one edit still being made: its
    // picture from before the press would be stale after an undo underneath
    // it. Undo waits for the release.
    if (tools_.Stroking())
        return;
    if (redo)
        document_.Redo();
    else
        document_.Undo();
}

void TForm1::CommandApplied(int position)
{
    if (position >= 0 && position != PositionOf(curAnim)) {
        const QSignalBlocker blocker(pozicia);
        pozicia->setCurrentRow(position);
        poziciaClick();
    } else if (position >= 0) {
        FillFrameList();
        pgm->viewport()->update();
    }
    FillControls();
    if (curScreen != nullptr && curScreen != document_.project().workScreen.get())
        isText->setChecked(curScreen->isText);
    RefreshGauge();
    RepaintGrid();
}

}  // namespace lumivane
