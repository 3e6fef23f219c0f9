// The commands of the Line, Box and Fill tools, the transforms and the
// onion skin: their actions, tool bar buttons and menu entries, and the
// transforms themselves.
#include "editor/canvas/drawingActions.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <iterator>

#include "devicelink/settingsStore.h"
#include "editor/document/projectDocument.h"
#include "editor/widgets/actionRegistry.h"
#include "editor/widgets/editorView.h"
#include "editor/canvas/gridCanvas.h"
#include "editor/canvas/lampSelection.h"
#include "editor/widgets/toolBarActions.h"
#include "editor/document/undoCommands.h"
#include "editor/widgets/userPrompts.h"
#include "model/transformScreen.h"

namespace lumivane {

namespace {

// Keys under which the two onion skin choices are stored as 1 or 0. The constructor reads them and
// the click handlers write them through StoreFlag, so changing a key makes an existing choice
// unreadable.
constexpr const char* kOnionSkinSetting = "ONION_SKIN";
constexpr const char* kOnionNextSetting = "ONION_SKIN_NEXT";

// One row of the table from which the constructor makes two actions: one for the current screen
// and one for all frames of the position.
struct Transform {
    const char* name;     // object name of the current-screen command
    const char* caption;  // UTF-8
    // An empty combination means no shortcut. Only the current-screen action gets it; the
    // all-frames action has none.
    QKeyCombination shortcut;
};

// The last one, "Shift by…", asks for its amounts first.
const Transform kTransforms[] = {
    {"actFlipHorizontally", "Flip horizontally", Qt::CTRL | Qt::SHIFT | Qt::Key_H},
    {"actFlipVertically", "Flip vertically", Qt::CTRL | Qt::SHIFT | Qt::Key_V},
    {"actInvert", "Invert", Qt::CTRL | Qt::Key_I},
    {"actRotate180", "Rotate 180°", Qt::CTRL | Qt::SHIFT | Qt::Key_R},
    {"actShiftBy", "Shift by…", QKeyCombination()},
};

// Matched to kTransforms by index, so both tables must keep the same order. It has four entries
// against five rows: the last row has no function here, because Connect sends it to ShiftByClick.
// A new transform therefore goes before "Shift by…" in the other table and at the same index here.
const std::function<void(TmyScreen&)> kTransformFunctions[] = {FlipHorizontally, FlipVertically, InvertScreen,
                                                               RotateScreen180};

// A setting that cannot be stored leaves the choice for this run only.
void StoreFlag(TSettingsStore& store, const char* name, bool on)
{
    try {
        store.WriteIntegerSetting(QLatin1String(name), on ? 1 : 0);
    } catch (const SettingsError&) {
    }
}

}  // namespace

// Makes the actions and restores their stored state; AddButtons and AddMenus place them, and
// Connect gives them their effect. The window is the QObject parent and so deletes this object
// with itself. The document and the view are held by reference and must outlive it.
TDrawingActions::TDrawingActions(TProjectDocument& document, TEditorView& view)
    : QObject(view.Window()), document_(document), view_(view)
{
    QWidget* const window = view.Window();
    actLine = view.Actions().Add(window, {"actLine", QStringLiteral("Line"), "line", QStringLiteral("Tool: Line")});
    actBox = view.Actions().Add(window, {"actBox", QStringLiteral("Box"), "box", QStringLiteral("Tool: Box")});
    actFill = view.Actions().Add(window, {"actFill", QStringLiteral("Fill"), "fill", QStringLiteral("Tool: Fill")});

    for (size_t i = 0; i < std::size(kTransforms); ++i) {
        const Transform& t = kTransforms[i];
        const QString caption = QString::fromUtf8(t.caption);
        // "actInvert" gives "actInvertAllFrames". The pointer from constData() is good only until
        // this pass of the loop ends.
        const QByteArray allFrames = QByteArray(t.name) + "AllFrames";
        transformActions[i] = view.Actions().Add(
            window, {t.name, caption, nullptr, {},
                     t.shortcut != QKeyCombination() ? QKeySequence(t.shortcut) : QKeySequence()});
        // The caption is the same as that of the current-screen action, so the tip and the
        // submenu's title are what tell the two apart.
        allFramesActions[i] = view.Actions().Add(
            window, {allFrames.constData(), caption, nullptr, caption + QStringLiteral(": all frames of this position")});
    }

    actOnionSkin =
        view.Actions().Add(window, {"actOnionSkin", QStringLiteral("Onion skin"), "onion-skin", QStringLiteral("Onion skin: the previous frame's lamps as rings")});
    actOnionSkin->setCheckable(true);
    actOnionSkin->setShortcut(QKeySequence(Qt::Key_F3));
    actOnionNext = view.Actions().Add(
        window, {"actOnionNext", QStringLiteral("Onion skin shows the next frame too"), nullptr, {}, {}, true});
    // Restored before Connect hooks up the toggled signals, so setting the state here neither
    // writes the setting back nor repaints the grid. Any value but 0 counts as on.
    actOnionSkin->setChecked(view.Store().ReadIntegerSetting(QLatin1String(kOnionSkinSetting)) != 0);
    actOnionNext->setChecked(view.Store().ReadIntegerSetting(QLatin1String(kOnionNextSetting)) != 0);
}

void TDrawingActions::AddButtons(QToolBar* ToolBar1, QActionGroup* toolGroup)
{
    // In an exclusive group, which is Qt's default, checking one of these unchecks the group's
    // other tools.
    for (QAction* action : {actLine, actBox, actFill}) {
        action->setCheckable(true);
        toolGroup->addAction(action);
    }
    AddButton(ToolBar1, actLine, QStringLiteral("ToolButtonLine"));
    AddButton(ToolBar1, actBox, QStringLiteral("ToolButtonBox"));
    AddButton(ToolBar1, actFill, QStringLiteral("ToolButtonFill"));
    ToolBar1->addSeparator();

    // QToolButton::setMenu does not take ownership, so the tool bar is made the parent that frees
    // this menu.
    auto* transforms = new QMenu(ToolBar1);
    transforms->setObjectName(QStringLiteral("PopupTransform"));
    for (QAction* action : transformActions)
        transforms->addAction(action);
    QMenu* allFrames = transforms->addMenu(QStringLiteral("All frames of this position"));
    for (QAction* action : allFramesActions)
        allFrames->addAction(action);
    ToolButtonTransform = new QToolButton(ToolBar1);
    ToolButtonTransform->setObjectName(QStringLiteral("ToolButtonTransform"));
    ToolButtonTransform->setText(QStringLiteral("Transform"));
    ToolButtonTransform->setIcon(Icon("transform"));
    ToolButtonTransform->setToolTip(QStringLiteral("Flip, invert, rotate or shift the frame"));
    ToolButtonTransform->setAccessibleName(QStringLiteral("Transform"));
    ToolButtonTransform->setMenu(transforms);
    // The button has no action of its own, so a press anywhere on it opens the menu. The onion
    // button below differs: its main part toggles the onion skin and only its arrow opens the
    // menu.
    ToolButtonTransform->setPopupMode(QToolButton::InstantPopup);
    ToolButtonTransform->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolButtonTransform->setIconSize(QSize(32, 32));
    ToolButtonTransform->setMinimumSize(48, 64);
    ToolBar1->addWidget(ToolButtonTransform);

    QToolButton* onion = AddButton(ToolBar1, actOnionSkin, QStringLiteral("ToolButtonOnion"));
    auto* onionMenu = new QMenu(onion);
    onionMenu->addAction(actOnionNext);
    onion->setMenu(onionMenu);
    onion->setPopupMode(QToolButton::MenuButtonPopup);
}

// Adds the same QAction objects the tool bar uses, so check marks, shortcuts and enabled state
// stay in step without further code.
void TDrawingActions::AddMenus(QMenu* MenuFrame)
{
    for (QAction* action : transformActions)
        MenuFrame->addAction(action);
    MenuAllFrames = MenuFrame->addMenu(QStringLiteral("All frames of this position"));
    MenuAllFrames->setObjectName(QStringLiteral("MenuAllFrames"));
    for (QAction* action : allFramesActions)
        MenuAllFrames->addAction(action);
    MenuFrame->addSeparator();
    MenuFrame->addAction(actOnionSkin);
    MenuFrame->addAction(actOnionNext);
}

// To be called once: a second call would connect every lambda again and run each transform twice
// per click. The canvas is captured by reference and must live as long as these connections.
void TDrawingActions::Connect(TGridCanvas& canvas)
{
    // The signal is triggered, not toggled, so checking a tool's action from code does not choose
    // the tool.
    connect(actLine, &QAction::triggered, this, [&canvas] { canvas.ChooseGridTool(TGridCanvas::kToolLine); });
    connect(actBox, &QAction::triggered, this, [&canvas] { canvas.ChooseGridTool(TGridCanvas::kToolBox); });
    connect(actFill, &QAction::triggered, this, [&canvas] { canvas.ChooseGridTool(TGridCanvas::kToolFill); });
    canvas.SetOnionActions(actOnionSkin, actOnionNext);
    for (size_t i = 0; i < std::size(kTransformFunctions); ++i) {
        // The caption doubles as the undo text, such as "Invert", or "Invert (all frames)" for the
        // second action.
        const QString text = transformActions[i]->text();
        const auto& transform = kTransformFunctions[i];
        connect(transformActions[i], &QAction::triggered, this,
                [this, transform, text] { TransformClick(transform, text, false); });
        connect(allFramesActions[i], &QAction::triggered, this,
                [this, transform, text] { TransformClick(transform, text, true); });
    }
    connect(transformActions.back(), &QAction::triggered, this, [this] { ShiftByClick(false); });
    connect(allFramesActions.back(), &QAction::triggered, this, [this] { ShiftByClick(true); });
    // Here toggled is used, so a change of the check mark made from code is stored and shown as
    // well.
    connect(actOnionSkin, &QAction::toggled, this, &TDrawingActions::OnionSkinClick);
    connect(actOnionNext, &QAction::toggled, this, &TDrawingActions::OnionNextClick);
}

void TDrawingActions::OnionSkinClick(bool on)
{
    // The repaint follows even when storing fails, since the action itself holds the current
    // state.
    StoreFlag(view_.Store(), kOnionSkinSetting, on);
    view_.RepaintGrid();
}

void TDrawingActions::OnionNextClick(bool on)
{
    StoreFlag(view_.Store(), kOnionNextSetting, on);
    view_.RepaintGrid();
}

// No value means that a transform acts on the whole screen.
std::optional<TLampArea> TDrawingActions::SelectedArea()
{
    return selection_ != nullptr ? selection_->TransformArea() : std::nullopt;
}

void TDrawingActions::TransformClick(const std::function<void(TmyScreen&)>& transform, const QString& text,
                                     bool allFrames)
{
    ApplyTransform(transform, text, allFrames, SelectedArea());
}

void TDrawingActions::ApplyTransform(const std::function<void(TmyScreen&)>& transform, const QString& text,
                                     bool allFrames, const std::optional<TLampArea>& area)
{
    // A stroke in progress holds the picture from before its press: it ends
    // first, so the transform is a step of its own.
    document_.NotifyAboutToChange();
    // The lambda refers to this call's parameters, so neither it nor the callbacks below may be
    // kept after ApplyTransform returns.
    const std::function<void(TmyScreen&)> apply =
        area ? [&transform, &area](TmyScreen& screen) { TransformLamps(screen, *area, transform); }
             : transform;
    if (!allFrames) {
        TmyScreen* screen = view_.CurrentScreen();
        if (screen == nullptr)
            return;
        document_.Push([&](TmyProject&) {
            // Copied before the transform runs, as this is the picture undo goes back to; the
            // command is built afterwards from the changed screen and this copy.
            TmyScreen before = *screen;
            apply(*screen);
            return new TScreenCommand(document_, view_.CurrentPosition(), *screen, std::move(before), text);
        });
    } else {
        // The range is checked before the cast to size_t, which would turn -1 into a huge index.
        const int position = view_.CurrentPosition();
        if (position < 0 || position >= kPositionCount)
            return;
        // With no frames there is nothing to transform, and returning here keeps an empty step off
        // the undo stack.
        if (document_.project().positions[static_cast<size_t>(position)].frames.empty())
            return;
        document_.Push([&](TmyProject& project) {
            // A screen that several frames show is transformed once.
            std::vector<std::pair<TmyScreen*, TmyScreen>> before;
            // With frames showing A, B and A, going frame by frame would flip A twice and leave it
            // as it was.
            for (TmyScreen* screen : DistinctScreens(project.positions[static_cast<size_t>(position)])) {
                before.emplace_back(screen, *screen);
                apply(*screen);
            }
            return new TScreensCommand(document_, position, std::move(before), text + QStringLiteral(" (all frames)"));
        });
    }
    view_.ScreenEdited();
    // An area comes only from SelectedArea, which needs selection_ to give one, so the pointer
    // needs no check of its own here.
    if (area)
        selection_->Reselect(*area);
}

void TDrawingActions::ShiftByClick(bool allFrames)
{
    // Read once and handed on to ApplyTransform, so the size given to the prompt and the lamps
    // shifted belong to the same area, whatever happens to the selection in between.
    const std::optional<TLampArea> area = SelectedArea();
    document_.NotifyAboutToChange();
    // The prompt gets the size of what will move: a selection 10 wide and 4 high passes 10 and 4,
    // no selection the size of the display.
    const std::optional<std::pair<int, int>> amount =
        view_.Prompts().AskShift(view_.Window(), area ? area->width : document_.project().dispWidth,
                                 area ? area->height : document_.project().dispHeight);
    if (!amount)
        return;
    const int columns = amount->first;
    const int rows = amount->second;
    // Columns 3 and rows -1 give the undo text "Shift by 3, -1". The amounts are captured by
    // value, so the function does not depend on the prompt's result.
    ApplyTransform([columns, rows](TmyScreen& screen) { ShiftScreen(screen, columns, rows); },
                   QStringLiteral("Shift by %1, %2").arg(columns).arg(rows), allFrames, area);
}

}  // namespace lumivane
