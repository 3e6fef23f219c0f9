/*
 * Plays the animation of one position as lamps in a window of its own. Everything rests on time:
 * PlayTime gives the moment in the animation, and Refresh turns it into step_, the frame due now.
 * ShowStep then displays that step, and ScheduleEnd sets the timer that calls Refresh again at its
 * end. Project changes, stepping by hand and showing the window lead into the same Refresh, which
 * does nothing while the window is hidden. The project is read afresh each time, so edits and a
 * replaced project need no handling of their own.
 */
#include "editor/playback/signView.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "devicelink/settingsStore.h"
#include "editor/document/projectDocument.h"
#include "editor/widgets/actionRegistry.h"
#include "editor/widgets/editorView.h"
#include "editor/widgets/formPlacement.h"
#include "editor/widgets/oneByteValidator.h"

namespace lumivane {

// ---- the window ----

TSignView::TSignView(TProjectDocument& document, TEditorView& view, QWidget* parent)
    : QWidget(parent, Qt::Window),
      document_(document),
      view_(view),
      store_(view.Store()),
      clock_(MonotonicClock())
{
    setObjectName(QStringLiteral("SignView"));
    setWindowTitle(QStringLiteral("Sign view"));
    setAccessibleName(QStringLiteral("Sign view"));
    resize(640, 200);
    // The widgets come first because ReadColour sets both the colour box and the lamps.
    BuildWidgets();
    ReadColour();
    // An end is due at a precise moment: a coarse timer may fire 5% late.
    PlayTimer = new QTimer(this);
    PlayTimer->setObjectName(QStringLiteral("PlayTimer"));
    // Single shot because frames differ in length: ScheduleEnd starts it afresh for each step.
    PlayTimer->setSingleShot(true);
    PlayTimer->setTimerType(Qt::PreciseTimer);
    connect(PlayTimer, &QTimer::timeout, this, &TSignView::PlayTimerTimer);
    // Whatever changed the project shows at once; between changes the view
    // holds no pointer into it.
    connect(&document_.undoStack(), &QUndoStack::indexChanged, this, &TSignView::Refresh);
    connect(&document_, &TProjectDocument::replaced, this, &TSignView::Refresh);
    connect(&document_, &TProjectDocument::applied, this, &TSignView::Refresh);
}

TSignView::~TSignView()
{
    // The program ends with the window open: it comes back where it was.
    // The main window and its document may be gone already (this window is
    // one of its children); the store outlives them.
    if (isVisible())
        SaveFormPlacement(*this, store_);
}

QAction* TSignView::AddCommand(const QString& objectName, const QString& text, const QKeySequence& key)
{
    QAction* action = view_.Actions().Add(
        this, {"", text, nullptr, QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText)), key});
    action->setObjectName(objectName);
    // The window holds the action itself, so its key also works when no button shows the command,
    // or when full screen hides the panel with the buttons.
    addAction(action);
    return action;
}

void TSignView::BuildWidgets()
{
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    SignLamps = new TLampView(this);
    SignLamps->setObjectName(QStringLiteral("SignLamps"));
    SignLamps->setAccessibleName(QStringLiteral("Sign lamps"));
    rows->addWidget(SignLamps, 1);
    connect(SignLamps, &TLampView::doubleClicked, this, &TSignView::ToggleFullScreen);

    PanelControls = new QWidget(this);
    PanelControls->setObjectName(QStringLiteral("PanelControls"));
    auto* panel = new QVBoxLayout(PanelControls);
    panel->setContentsMargins(6, 4, 6, 4);
    lblInfo = new TLiveLabel(QStringLiteral("lblInfo"), QStringLiteral("Text lines and mode"), PanelControls);
    panel->addWidget(lblInfo);
    auto* controls = new QHBoxLayout;
    panel->addLayout(controls);
    rows->addWidget(PanelControls);

    const auto button = [&](QToolButton*& widget, const QString& name, QAction* action) {
        widget = new QToolButton(PanelControls);
        widget->setObjectName(name);
        widget->setDefaultAction(action);
        widget->setAccessibleName(action->text());
        // A click on a button leaves the keyboard focus where it was.
        widget->setFocusPolicy(Qt::NoFocus);
        controls->addWidget(widget);
    };
    QAction* previous =
        AddCommand(QStringLiteral("actPrevious"), QStringLiteral("Previous frame"), Qt::Key_Left);
    connect(previous, &QAction::triggered, this, &TSignView::btnPreviousClick);
    button(btnPrevious, QStringLiteral("btnPrevious"), previous);
    actPlay = AddCommand(QStringLiteral("actPlay"), QStringLiteral("Play"), Qt::Key_Space);
    actPlay->setCheckable(true);
    connect(actPlay, &QAction::triggered, this, &TSignView::btnPlayClick);
    button(btnPlay, QStringLiteral("btnPlay"), actPlay);
    QAction* next = AddCommand(QStringLiteral("actNext"), QStringLiteral("Next frame"), Qt::Key_Right);
    connect(next, &QAction::triggered, this, &TSignView::btnNextClick);
    button(btnNext, QStringLiteral("btnNext"), next);
    QAction* restart = AddCommand(QStringLiteral("actRestart"), QStringLiteral("Restart"), Qt::Key_Home);
    connect(restart, &QAction::triggered, this, &TSignView::btnRestartClick);
    button(btnRestart, QStringLiteral("btnRestart"), restart);

    cbPosition = new QComboBox(PanelControls);
    cbPosition->setObjectName(QStringLiteral("cbPosition"));
    cbPosition->setAccessibleName(QStringLiteral("Position"));
    cbPosition->setToolTip(QStringLiteral("Position"));
    for (int p = 0; p < kPositionCount; ++p)
        cbPosition->addItem(QString::asprintf("%2.2d", p));
    // activated is sent only for the user's own choice. The setCurrentIndex in ShowStep does not
    // send it, so showing a step does not restart the position.
    connect(cbPosition, &QComboBox::activated, this, &TSignView::cbPositionChange);
    controls->addWidget(cbPosition);
    cbColour = new QComboBox(PanelControls);
    cbColour->setObjectName(QStringLiteral("cbColour"));
    cbColour->setAccessibleName(QStringLiteral("Lamp colour"));
    cbColour->setToolTip(QStringLiteral("Lamp colour"));
    // The index is cast to TSignColour and back, so the items must stand in the order of that
    // enumeration.
    cbColour->addItems({QStringLiteral("Red"), QStringLiteral("Amber"), QStringLiteral("Green"),
                        QStringLiteral("White"), QStringLiteral("Blue")});
    connect(cbColour, &QComboBox::activated, this, &TSignView::cbColourChange);
    controls->addWidget(cbColour);
    lblStatus = new TLiveLabel(QStringLiteral("lblStatus"), QStringLiteral("Playback status"), PanelControls);
    controls->addWidget(lblStatus, 1);

    actFullScreen = AddCommand(QStringLiteral("actFullScreen"), QStringLiteral("Full screen"), Qt::Key_F11);
    connect(actFullScreen, &QAction::triggered, this, &TSignView::ToggleFullScreen);
    QAction* leave =
        AddCommand(QStringLiteral("actLeaveFullScreen"), QStringLiteral("Leave full screen"), Qt::Key_Escape);
    connect(leave, &QAction::triggered, this, [this] {
        if (isFullScreen())
            ToggleFullScreen();
    });
}

void TSignView::ReadColour()
{
    TSignColour colour = TSignColour::Red;
    try {
        // A stored name that is no known colour gives red too, through value_or.
        colour = SignColourFromName(store_.ReadSetting(QString::fromLatin1(kColourSetting)))
                     .value_or(TSignColour::Red);
    } catch (const SettingsError&) {
        // A value of another kind reads as no choice: the lamps stay red.
    }
    cbColour->setCurrentIndex(static_cast<int>(colour));
    SignLamps->SetLook(SignLampLook(colour));
}

void TSignView::cbColourChange(int index)
{
    // Keeps the cast below within the enumeration; a combo box uses -1 for no item.
    if (index < 0 || index >= kSignColourCount)
        return;
    const auto colour = static_cast<TSignColour>(index);
    SignLamps->SetLook(SignLampLook(colour));
    try {
        store_.WriteSetting(QString::fromLatin1(kColourSetting), SignColourName(colour));
    } catch (const SettingsError&) {
        // The colour is a matter of this window's looks: one that cannot be
        // stored still shows, and the next start shows red.
    }
}

// Changes the source of time. Origin, pause and step were measured on the old clock and mean
// nothing on the new one, so all are reset before Refresh reads it.
void TSignView::SetClock(TPlayClock clock)
{
    clock_ = std::move(clock);
    origin_ = clock_();
    pausedAt_ = 0;
    step_ = TPlayStep{0, 0, kHoldForever, 0};
    Refresh();
}

// The time since the position's start, in nanoseconds. With the origin at 7 s and the clock at 12
// s it is 5 s; paused, it stands still at pausedAt_.
int64_t TSignView::PlayTime() const
{
    return playing_ ? clock_() - origin_ : pausedAt_;
}

std::vector<uint8_t> TSignView::Ticks() const
{
    return FrameTicks(document_.project().positions[static_cast<size_t>(position_)]);
}

void TSignView::StartPosition(int position)
{
    // A number out of range is brought to the nearest position, -1 becoming 0. playing_ is left
    // alone, so a paused view stays paused at the new start.
    position_ = std::clamp(position, 0, kPositionCount - 1);
    origin_ = clock_();
    pausedAt_ = 0;
    step_ = TPlayStep{0, 0, kHoldForever, 0};
    Refresh();
}

void TSignView::Refresh()
{
    if (!isVisible())
        return;
    // A position chosen in the main window is played from its start.
    const int shown = view_.CurrentPosition();
    // followed_ is the main window's last position, position_ the one played here, and they may
    // differ. With 3 chosen there and 7 chosen here, edits keep 7 playing; when the main window
    // moves to 4, this view follows.
    if (shown >= 0 && shown != followed_) {
        // Set before StartPosition, which calls Refresh again: otherwise that call would see the
        // same difference and recurse without end.
        followed_ = shown;
        StartPosition(shown);
        return;
    }
    const std::vector<uint8_t> ticks = Ticks();
    // Paused, the frame stays, whatever its time has become.
    step_ = PlayStepAt(ticks, step_, playing_ ? PlayTime() : step_.start);
    ShowStep();
    ScheduleEnd();
}

void TSignView::ShowStep()
{
    const TmyProject& project = document_.project();
    const TmyAnim& anim = project.positions[static_cast<size_t>(position_)];
    // An edit may have removed the frame, and an empty position has none; the lamps then get a
    // null screen and the status 0 ticks.
    const TmyScreen* screen = step_.frame >= 0 && step_.frame < anim.Count()
                                  ? anim.frames[static_cast<size_t>(step_.frame)].screen
                                  : nullptr;
    SignLamps->Show(screen, project.dispWidth, project.dispHeight);
    const int ticks = screen != nullptr ? anim.frames[static_cast<size_t>(step_.frame)].time : 0;
    lblStatus->SetText(QString::fromStdString(PlayStatus(step_.frame, anim.Count(), ticks, PlayTime())));
    QStringList info;
    for (int i = 0; i < kTextLineCount; ++i) {
        info << QStringLiteral("Text line %1: %2")
                    .arg(i)
                    .arg(FromOneByteBytes(project.lines[static_cast<size_t>(i)]));
    }
    // Modes count from 1 and the names from 0, so mode 1 shows kModeNames[0]. Mode 0 or one above
    // kModeCount shows "none".
    const bool known = project.mode >= 1 && project.mode <= kModeCount;
    info << QStringLiteral("Mode: %1")
                .arg(known ? QString::fromLatin1(kModeNames[project.mode - 1]) : QStringLiteral("none"));
    lblInfo->SetText(info.join(QStringLiteral("   ")));
    cbPosition->setCurrentIndex(position_);
    // setChecked does not send triggered, so this does not call btnPlayClick again.
    actPlay->setChecked(playing_);
    actPlay->setText(playing_ ? QStringLiteral("Pause") : QStringLiteral("Play"));
    // BuildWidgets set this name once from the action; it does not follow the action's text by
    // itself.
    btnPlay->setAccessibleName(actPlay->text());
}

void TSignView::ScheduleEnd()
{
    // Paused, or on a step that holds, there is no end to wait for.
    if (!playing_ || step_.Holds()) {
        PlayTimer->stop();
        return;
    }
    // Whole milliseconds, rounded up: the timer never fires before the end,
    // and a frame's end is worked out from the clock, not from the timer.
    const int64_t remaining = std::max<int64_t>(step_.end - PlayTime(), 0);
    // 1,500,000 ns left become 2 ms. One wait is at most 60 s, which also keeps the number within
    // an int: with 90 s left the timer fires after 60, and Refresh then schedules the last 30.
    PlayTimer->start(static_cast<int>(std::min<int64_t>((remaining + 999'999) / 1'000'000, 60'000)));
}

void TSignView::PlayTimerTimer()
{
    Refresh();
}

void TSignView::GoToFrame(int frame)
{
    const int count = static_cast<int>(Ticks().size());
    if (count == 0)
        return;
    // Wraps round at both ends: of 5 frames, -1 gives (-1 + 5) % 5 = 4, and 5 gives 0. The second
    // addition is needed because % keeps the minus sign in C++. The frame starts at the present
    // moment and the loop count stays.
    step_ = TPlayStep{(frame % count + count) % count, PlayTime(), kHoldForever, step_.loops};
    Refresh();
}

void TSignView::btnPlayClick(bool play)
{
    // Nothing to switch, but the action may have toggled its own check mark; ShowStep sets it to
    // match playing_.
    if (play == playing_) {
        ShowStep();
        return;
    }
    // Read before playing_ changes, since PlayTime chooses its source by that flag.
    const int64_t now = PlayTime();
    playing_ = play;
    if (play) {
        // Moves the origin so that the pause does not count: paused at 3 s with the clock now at
        // 10 s, the origin becomes 7 s and play goes on from 3 s.
        origin_ = clock_() - now;
        // A frame of 0 ticks ended playback on it; playing again goes on
        // with the next frame.
        if (step_.Holds() && step_.frame >= 0) {
            GoToFrame(step_.frame + 1);
            return;
        }
    } else {
        pausedAt_ = now;
    }
    Refresh();
}

void TSignView::btnPreviousClick()
{
    GoToFrame(step_.frame - 1);
}

void TSignView::btnNextClick()
{
    GoToFrame(step_.frame + 1);
}

void TSignView::btnRestartClick()
{
    StartPosition(position_);
}

void TSignView::cbPositionChange(int position)
{
    StartPosition(position);
}

void TSignView::ToggleFullScreen()
{
    // Flips the full-screen bit alone, so a maximized window is maximized again afterwards.
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void TSignView::changeEvent(QEvent* event)
{
    // Full screen shows the lamps alone.
    if (event->type() == QEvent::WindowStateChange)
        PanelControls->setVisible(!isFullScreen());
    QWidget::changeEvent(event);
}

void TSignView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The stored placement is applied at the first showing only; later the window keeps the place
    // it has.
    if (!placed_) {
        placed_ = true;
        RestoreFormPlacement(*this, store_);
    }
    // Back from being minimized, playback goes on; each other showing plays
    // the main window's position from its start.
    if (event->spontaneous()) {
        Refresh();
        return;
    }
    // Set before StartPosition, so that its Refresh already schedules the first frame's end. When
    // the main window has no position, the last one played here starts again.
    playing_ = true;
    followed_ = view_.CurrentPosition();
    StartPosition(followed_ >= 0 ? followed_ : position_);
}

void TSignView::hideEvent(QHideEvent* event)
{
    // playing_ and the origin stay as they are. After 10 s minimized, a playing view therefore
    // goes on with the frame due by then, not with the one it left.
    PlayTimer->stop();
    QWidget::hideEvent(event);
}

void TSignView::closeEvent(QCloseEvent* event)
{
    // Saved here while the window is still visible; once it is hidden, the destructor does not
    // save again.
    SaveFormPlacement(*this, store_);
    QWidget::closeEvent(event);
}

}  // namespace lumivane
