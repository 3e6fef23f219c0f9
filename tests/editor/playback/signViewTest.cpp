// The sign view: played with a fake clock, driven with its keys, following
// the main window.
#include <QLineEdit>
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "editor/playback/signView.h"
#include "editor/playback/signViewFeature.h"
#include "tests/editor/canvasFixture.h"

namespace lumivane::testing {
namespace {

// Tests the playback window without waiting for real time. Play() builds the frames, puts the fake
// clock in place and starts the view with F5; it must come first, since At() and Key() use the
// view pointer it sets. After that a test moves the shared `now` with At(), which also runs the
// timer's handler directly, and reads the frame, the loops and the labels. Because playback is
// worked out from the clock, a jump over many frames gives the same result as small steps. Edits
// are made in the main window and looked for in the view.
class SignViewTest : public CanvasFixture {
protected:
    // Position 0 with frames of these times, the first one current, saved;
    // then F5 with a clock that stands at 0 until the test moves it.
    TSignView& Play(const std::vector<int>& times)
    {
        ShowFrame();
        // Starts at 1 because the first frame is already there. `times` must not be empty, and
        // each time must fit in a byte.
        for (size_t i = 1; i < times.size(); ++i)
            form->AddTextFrame(std::to_string(i));
        Arrange(*form, [&](TmyProject& project) {
            for (size_t i = 0; i < times.size(); ++i)
                project.positions[0].frames[i].time = static_cast<uint8_t>(times[i]);
        });
        form->FillFrameList();
        form->ShowFrame(0, 0);
        // Building the frames leaves undo steps behind. Clearing them lets a test expect a count
        // of 0 when the view has changed nothing.
        form->undoStack().clear();
        auto* feature = form->findChild<TSignViewFeature*>(QStringLiteral("SignViewFeature"));
        EXPECT_NE(feature, nullptr);
        view = &feature->View();
        // Set before F5, so that playback takes its start from the fake clock. The lambda reads
        // `now` at each call and so sees later changes.
        view->SetClock([this] { return now; });
        QTest::keyClick(form.get(), Qt::Key_F5);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
        view->activateWindow();
        // Key presses go to the view from here on, so it has to be the active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(view));
        return *view;
    }
    // The clock moves to `ticks` and the timer fires.
    void At(double ticks)
    {
        // In nanoseconds: a tick is 16.384 ms, so At(2) sets the clock to 32,768,000. Fractions
        // such as 1.99 put it just before a frame's end.
        now = static_cast<int64_t>(ticks * kTickNs);
        view->PlayTimerTimer();
    }
    void Key(Qt::Key key) { QTest::keyClick(view, key); }
    // Goes over the sign's 72 by 10 lamps and stops at the first one lit.
    static bool AnyLit(const TSignView& view)
    {
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 72; ++x)
                if (view.SignLamps->Lit(x, y))
                    return true;
        return false;
    }

    int64_t now = 0;
    // Null until Play() has run.
    TSignView* view = nullptr;
};

TEST_F(SignViewTest, TheTextLinesAreNamedAsTheWindowNamesThem)
{
    TSignView& view = Play({43, 43});
    form->Edit2->setText(QStringLiteral("Open"));
    // setText() does not emit textEdited, so the handler is called by hand to bring the text into
    // the project.
    form->TextLineEdited(0, QStringLiteral("Open"));
    At(43);
    EXPECT_EQ(view.lblInfo->text(),
              QStringLiteral("Text line 0: Open   Text line 1:    Text line 2:    Mode: 4 - Normal 1"));
    EXPECT_EQ(form->Edit2->accessibleName(), QStringLiteral("Text line 0"));
}

TEST_F(SignViewTest, F5ShowsTheCommandBesidePreviewAndNamesEveryControl)
{
    TSignView& view = Play({43});
    EXPECT_TRUE(view.isVisible());
    EXPECT_TRUE(view.Playing());
    QList<QAction*> bar = form->ToolBar1->actions();
    qsizetype preview = -1;
    // The button is matched by its default action, because the action in the bar may be one that
    // merely wraps the button. If none matches, preview stays -1 and the assertion below stops the
    // test before the index is used.
    for (qsizetype i = 0; i < bar.size(); ++i)
        if (auto* button = qobject_cast<QToolButton*>(form->ToolBar1->widgetForAction(bar[i])))
            if (button->defaultAction() == form->btnPreview)
                preview = i;
    ASSERT_GE(preview, 0);
    ASSERT_LT(preview + 1, bar.size());
    auto* next = qobject_cast<QToolButton*>(form->ToolBar1->widgetForAction(bar[preview + 1]));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->objectName(), "btnSignView");
    EXPECT_EQ(next->defaultAction()->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_TRUE(form->MenuFrame->actions().contains(next->defaultAction()));
    for (QWidget* widget : view.findChildren<QWidget*>()) {
        if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget) ||
            qobject_cast<QLabel*>(widget) || widget == view.SignLamps)
            EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->objectName().toStdString();
    }
}

// Each frame ends exactly its ticks after it began, counted from the start
// of playback; the timer is set for the end, rounded up to a millisecond.
TEST_F(SignViewTest, PlaysEachFrameForItsTicks)
{
    TSignView& view = Play({2, 3, 1});
    EXPECT_EQ(view.Step().frame, 0);
    EXPECT_TRUE(view.PlayTimer->isActive());
    // Rounding down to 32 would wake the timer before the frame has ended.
    EXPECT_EQ(view.PlayTimer->interval(), 33);  // 32.768 ms
    const struct {
        double ticks;
        int frame;
        int64_t loops;
    } steps[] = {{1.99, 0, 0}, {2, 1, 0},    {4.9, 1, 0}, {5, 2, 0},
                 {6, 0, 1},    {12.5, 0, 2}, {14, 1, 2},  {6000, 0, 1000}};
    // One loop takes 2 + 3 + 1 = 6 ticks. At 12.5 two loops are done and 0.5 is left, which is
    // frame 0; at 14 the 2 ticks left are just the start of frame 1. The last step jumps almost a
    // thousand loops in one call.
    for (const auto& step : steps) {
        At(step.ticks);
        EXPECT_EQ(view.Step().frame, step.frame) << step.ticks;
        EXPECT_EQ(view.Step().loops, step.loops) << step.ticks;
    }
    // 6000 ticks of 16.384 ms are 98.304 s, shown as 01:38.3, and the frame's 2 ticks are 0.03 s.
    // The list counts frames from 1, Step() from 0.
    EXPECT_EQ(view.lblStatus->text(), QStringLiteral("frame 1 of 3 \u00b7 0.03 s \u00b7 01:38.3"));
    EXPECT_EQ(view.PlayTimer->interval(), 33);
}

TEST_F(SignViewTest, KeysPauseStepAndRestart)
{
    TSignView& view = Play({10, 10, 0, 10});
    At(5);
    Key(Qt::Key_Space);  // pause: the clock goes on, playback stands
    EXPECT_FALSE(view.Playing());
    EXPECT_FALSE(view.PlayTimer->isActive());
    At(500);
    EXPECT_EQ(view.Step().frame, 0);
    // The 495 ticks that passed during the pause are not counted.
    EXPECT_EQ(view.PlayTime(), 5 * kTickNs);
    Key(Qt::Key_Space);  // on from where it stood: 5 ticks of frame 0 left
    EXPECT_TRUE(view.Playing());
    At(504.9);
    EXPECT_EQ(view.Step().frame, 0);
    At(505);
    EXPECT_EQ(view.Step().frame, 1);
    At(515);  // frame 2 has 0 ticks: it holds
    EXPECT_EQ(view.Step().frame, 2);
    // A frame of 0 ticks has no end to wait for, so no timer runs until a key moves on.
    EXPECT_FALSE(view.PlayTimer->isActive());
    At(5000);
    EXPECT_EQ(view.Step().frame, 2);
    Key(Qt::Key_Right);
    EXPECT_EQ(view.Step().frame, 3);
    // A frame reached by a key begins at the present play time and so gets its full length.
    EXPECT_EQ(view.Step().start, view.PlayTime());
    // Stepping wraps round at both ends: right from 3 to 0, then left twice by way of 3 to 2.
    Key(Qt::Key_Right);
    EXPECT_EQ(view.Step().frame, 0);
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    EXPECT_EQ(view.Step().frame, 2);
    Key(Qt::Key_Home);
    EXPECT_EQ(view.Step().frame, 0);
    EXPECT_EQ(view.PlayTime(), 0);
    EXPECT_EQ(view.lblStatus->text(), QStringLiteral("frame 1 of 4 \u00b7 0.16 s \u00b7 00:00.0"));
    // Paused on a frame of 0 ticks, playing goes on with the next one.
    At(5020);
    ASSERT_EQ(view.Step().frame, 2);
    Key(Qt::Key_Space);
    Key(Qt::Key_Space);
    EXPECT_EQ(view.Step().frame, 3);
    EXPECT_TRUE(form->saved());
    EXPECT_EQ(form->undoStack().count(), 0);
}

TEST_F(SignViewTest, PositionListPlaysAnotherPosition)
{
    TSignView& view = Play({10});
    form->ShowFrame(4, 0);
    form->AddTextFrame("four");
    // Back to position 0, as the view follows the main window and the key presses below count from
    // there.
    form->ShowFrame(0, 0);
    At(0);
    ASSERT_EQ(view.Position(), 0);
    view.cbPosition->setFocus();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(view.cbPosition, Qt::Key_Down);
    EXPECT_EQ(view.Position(), 4);
    EXPECT_EQ(view.Step().frame, 0);
    EXPECT_TRUE(AnyLit(view));
    // Position 5 has no frames: the frame is -1, the status says so and the timer stops.
    QTest::keyClick(view.cbPosition, Qt::Key_Down);
    EXPECT_EQ(view.Position(), 5);
    EXPECT_EQ(view.Step().frame, -1);
    EXPECT_EQ(view.lblStatus->text(), QStringLiteral("no frames \u00b7 00:00.0"));
    EXPECT_FALSE(view.PlayTimer->isActive());
}

// A pencil click, its undo, a new time and another position in the main
// window all show in the view, which changes nothing itself.
TEST_F(SignViewTest, FollowsTheMainWindow)
{
    TSignView& view = Play({10, 10});
    // Makes sure the lamp is dark at first, or finding it lit later would prove nothing.
    ASSERT_FALSE(view.SignLamps->Lit(3, 4));
    form->ToolButton1Click();
    Click(3, 4);
    At(1);
    EXPECT_TRUE(view.SignLamps->Lit(3, 4));
    form->UndoStep(false);
    At(2);
    EXPECT_FALSE(view.SignLamps->Lit(3, 4));
    // Frame 0 cut to 0.05 s (3 ticks) at tick 8: it has ended, frame 1 began at 3.
    At(8);
    // 0.05 s divided by 0.016384 s is about 3.05, hence 3 ticks. The start of frame 1 is counted
    // from the start of frame 0, not from the moment of the edit, so 5 of its ticks have already
    // gone.
    form->EditRowTime(0, QStringLiteral("0.05"));
    EXPECT_EQ(view.Step().frame, 1);
    EXPECT_EQ(view.Step().start, 3 * kTickNs);
    // Taken after the edits above, so it shows that changing the position adds no undo step.
    const int count = form->undoStack().count();
    SelectPosition(7);
    At(9);
    EXPECT_EQ(view.Position(), 7);
    // A new position starts from its beginning, although the clock stands at 9.
    EXPECT_EQ(view.PlayTime(), 0);
    EXPECT_EQ(form->undoStack().count(), count);
}

TEST_F(SignViewTest, RemembersColourAndPlacement)
{
#ifdef _WIN32
    GTEST_SKIP() << "with the Windows style the sign view comes back 800 pixels wide, more than the 700 stored";
#endif
    TSignView& view = Play({10});
    view.cbColour->setFocus();
    QTest::keyClick(view.cbColour, Qt::Key_Down);  // red to amber
    EXPECT_EQ(store.ReadSetting(QStringLiteral("SIGN_COLOUR")), "amber");
    view.setGeometry(50, 60, 700, 300);
    // The size is read back from the store by a second view, so it must be written by the time
    // this one has closed.
    view.close();
    EXPECT_FALSE(store.ReadSetting(QStringLiteral("SignView")).isEmpty());
    TSignView again(form->document(), *form);
    again.show();
    // Waits until the window is really shown, since its size may not be settled before.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_EQ(again.cbColour->currentText(), "Amber");
    EXPECT_EQ(again.size(), QSize(700, 300));
}

TEST_F(SignViewTest, F11ShowsTheLampsAloneAndEscLeaves)
{
    TSignView& view = Play({10});
    Key(Qt::Key_F11);
    EXPECT_TRUE(view.isFullScreen());
    EXPECT_FALSE(view.PanelControls->isVisible());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(view.isFullScreen());
    EXPECT_TRUE(view.PanelControls->isVisible());
    // A double click on the lamps enters full screen as F11 does.
    QTest::mouseDClick(view.SignLamps, Qt::LeftButton);
    EXPECT_TRUE(view.isFullScreen());
}

}  // namespace
}  // namespace lumivane::testing
