// The widgets of the Line, Box and Fill tools, the transforms and the onion
// skin: their commands, tool bar buttons and menu entries.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <iterator>

#include "devicelink/settingsStore.h"
#include "editor/Unit1.h"
#include "editor/toolBarActions.h"
#include "model/transformScreen.h"

namespace lumivane {

namespace {

// Both names hold 0 or 1 in the settings store. BuildDrawingActions reads them, and the onion skin
// click handlers write them.
constexpr const char* kOnionSkinSetting = "ONION_SKIN";
constexpr const char* kOnionNextSetting = "ONION_SKIN_NEXT";

// Row i of the table becomes transformActions[i] and allFramesActions[i], so both arrays need room
// for as many entries as the table has rows.
struct Transform {
    const char* name;     // object name of the current-screen command
    const char* caption;  // UTF-8
    // A default-constructed combination means no shortcut. It goes to the current-screen command
    // alone; the all-frames twin gets none.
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

// Runs parallel to the table above: entry i carries out row i, so a change of order has to be made
// in both. It is one entry shorter, because the last row goes through ShiftByClick instead of a
// plain function.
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

// Has to run before the three methods below, which use the actions through the pointers set here.
// The stored onion skin choices are put back here too, while nothing is connected yet, so
// restoring them neither writes the settings again nor repaints.
void TForm1::BuildDrawingActions()
{
    actLine = MakeAction(this, QStringLiteral("actLine"), QStringLiteral("Line"), "line",
                         QStringLiteral("Tool: Line"));
    actBox =
        MakeAction(this, QStringLiteral("actBox"), QStringLiteral("Box"), "box", QStringLiteral("Tool: Box"));
    actFill = MakeAction(this, QStringLiteral("actFill"), QStringLiteral("Fill"), "fill",
                         QStringLiteral("Tool: Fill"));

    for (size_t i = 0; i < std::size(kTransforms); ++i) {
        const Transform& t = kTransforms[i];
        // The captions hold characters outside ASCII, such as ° and …, so they are decoded as
        // UTF-8; the object names are plain ASCII and go through QLatin1String.
        const QString caption = QString::fromUtf8(t.caption);
        transformActions[i] = new QAction(caption, this);
        transformActions[i]->setObjectName(QLatin1String(t.name));
        transformActions[i]->setToolTip(caption);
        transformActions[i]->setStatusTip(caption);
        if (t.shortcut != QKeyCombination())
            transformActions[i]->setShortcut(QKeySequence(t.shortcut));
        // The twin has the same caption, since the submenu it sits in already says that it means
        // all frames. Its tool tip has to spell that out, and its object name gets a suffix:
        // actInvert becomes actInvertAllFrames.
        allFramesActions[i] = new QAction(caption, this);
        allFramesActions[i]->setObjectName(QLatin1String(t.name) + QStringLiteral("AllFrames"));
        allFramesActions[i]->setToolTip(caption + QStringLiteral(": all frames of this position"));
        allFramesActions[i]->setStatusTip(allFramesActions[i]->toolTip());
    }

    actOnionSkin =
        MakeAction(this, QStringLiteral("actOnionSkin"), QStringLiteral("Onion skin"), "onion-skin",
                   QStringLiteral("Onion skin: the previous frame's lamps as rings"));
    actOnionSkin->setCheckable(true);
    actOnionSkin->setShortcut(QKeySequence(Qt::Key_F3));
    actOnionNext = new QAction(QStringLiteral("Onion skin shows the next frame too"), this);
    actOnionNext->setObjectName(QStringLiteral("actOnionNext"));
    actOnionNext->setCheckable(true);
    // Any value but 0 counts as on.
    actOnionSkin->setChecked(setup_.store.ReadIntegerSetting(QLatin1String(kOnionSkinSetting)) != 0);
    actOnionNext->setChecked(setup_.store.ReadIntegerSetting(QLatin1String(kOnionNextSetting)) != 0);
}

// Needs the tool bar and the tool group to exist already, besides the actions.
void TForm1::AddDrawingButtons()
{
    // QActionGroup keeps its exclusive choice among checkable actions only, so the tools are made
    // checkable here.
    for (QAction* action : {actLine, actBox, actFill}) {
        action->setCheckable(true);
        toolGroup->addAction(action);
    }
    AddButton(ToolBar1, actLine, QStringLiteral("ToolButtonLine"));
    AddButton(ToolBar1, actBox, QStringLiteral("ToolButtonBox"));
    AddButton(ToolBar1, actFill, QStringLiteral("ToolButtonFill"));
    ToolBar1->addSeparator();

    auto* transforms = new QMenu(ToolBar1);
    transforms->setObjectName(QStringLiteral("PopupTransform"));
    // The very same action objects also go into the Frame menu, so one connection, one enabled
    // state and one caption serve both places.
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
    // The button has no action of its own to trigger, so a press anywhere on it opens the menu.
    ToolButtonTransform->setPopupMode(QToolButton::InstantPopup);
    ToolButtonTransform->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolButtonTransform->setIconSize(QSize(32, 32));
    ToolButtonTransform->setMinimumSize(48, 64);
    ToolBar1->addWidget(ToolButtonTransform);

    QToolButton* onion = AddButton(ToolBar1, actOnionSkin, QStringLiteral("ToolButtonOnion"));
    auto* onionMenu = new QMenu(onion);
    onionMenu->addAction(actOnionNext);
    onion->setMenu(onionMenu);
    // Here the button does have an action: its main part toggles the onion skin, and only the
    // arrow beside it opens the menu with the next-frame choice.
    onion->setPopupMode(QToolButton::MenuButtonPopup);
}

// The submenu made here is a second one beside that of the tool bar's drop-down; the two share
// their actions but not the QMenu.
void TForm1::AddDrawingMenus()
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

void TForm1::ConnectDrawingActions()
{
    connect(actLine, &QAction::triggered, this, &TForm1::ToolButtonLineClick);
    connect(actBox, &QAction::triggered, this, &TForm1::ToolButtonBoxClick);
    connect(actFill, &QAction::triggered, this, &TForm1::ToolButtonFillClick);
    // Runs over the functions, not the table: four passes connect indexes 0 to 3. The pair at the
    // end of the arrays is left for the two ShiftByClick connections below, which rely on "Shift
    // by…" being last.
    for (size_t i = 0; i < std::size(kTransformFunctions); ++i) {
        // The caption is read once, now, and handed on with each click; a later change of the
        // action's text would not reach TransformClick.
        const QString text = transformActions[i]->text();
        const auto& transform = kTransformFunctions[i];
        connect(transformActions[i], &QAction::triggered, this,
                [this, transform, text] { TransformClick(transform, text, false); });
        connect(allFramesActions[i], &QAction::triggered, this,
                [this, transform, text] { TransformClick(transform, text, true); });
    }
    connect(transformActions.back(), &QAction::triggered, this, [this] { ShiftByClick(false); });
    connect(allFramesActions.back(), &QAction::triggered, this, [this] { ShiftByClick(true); });
    // toggled also fires when code changes the check mark, so the stored setting follows every
    // change of state; the tools above use triggered, which setChecked does not emit.
    connect(actOnionSkin, &QAction::toggled, this, &TForm1::OnionSkinClick);
    connect(actOnionNext, &QAction::toggled, this, &TForm1::OnionNextClick);
}

void TForm1::OnionSkinClick(bool on)
{
    // StoreFlag swallows a SettingsError, so the repaint happens even when the choice could not be
    // stored.
    StoreFlag(setup_.store, kOnionSkinSetting, on);
    RepaintGrid();
}

void TForm1::OnionNextClick(bool on)
{
    StoreFlag(setup_.store, kOnionNextSetting, on);
    RepaintGrid();
}

}  // namespace lumivane
