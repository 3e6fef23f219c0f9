// Flips, invert, rotation and shifts of the current screen and of all frames
// of a position, and the onion skin, on the real window.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "editor/window/dialogPrompts.h"
#include "model/transformScreen.h"
#include "tests/editor/canvasFixture.h"
#include "tests/editor/undoCase.h"

namespace lumivane::testing {
namespace {

// A picture without symmetry, so that every transform changes it.
void Scribble(TmyScreen& screen)
{
    // On a screen of 72 x 10 a half turn takes (0, 0) to (71, 9), which is dark here, so the
    // turned picture cannot equal the first one.
    for (const auto& [x, y] : Cells{{0, 0}, {1, 0}, {5, 1}, {9, 3}, {20, 9}, {71, 4}, {70, 9}})
        screen.SetPixel(x, y, 1);
}

// The expected picture comes from calling the model's function directly. The tests thus check that
// the action, its shortcut and its undo lead to that function's result, not the function itself.
struct TransformCase {
    const char* name;
    const char* shortcut;  // empty for "Shift by…"
    // The same index is used for allFramesActions, so both arrays must keep one order.
    size_t action;         // index in transformActions
    std::function<void(TmyScreen&)> expected;
};

void PrintTo(const TransformCase& c, std::ostream* out)
{
    *out << c.name;
}

// The amounts -5 and 3 in the last row are repeated where the tests queue the answer of the
// prompt; change them together.
const TransformCase kTransformCases[] = {
    {"FlipHorizontally", "Ctrl+Shift+H", 0, FlipHorizontally},
    {"FlipVertically", "Ctrl+Shift+V", 1, FlipVertically},
    {"Invert", "Ctrl+I", 2, InvertScreen},
    {"Rotate180", "Ctrl+Shift+R", 3, RotateScreen180},
    {"ShiftBy", "", 4, [](TmyScreen& s) { ShiftScreen(s, -5, 3); }},
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test beside the one the fixture already has.
class TransformTest : public CanvasFixture, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(TransformTest, ChangesTheCurrentScreenAsOneCommand)
{
    const TransformCase& c = GetParam();
    TForm1& form = ShowFrame();
    Scribble(Screen());
    // The scribbled picture counts as the saved one: the transform must make saved() false, and
    // undoing it must make it true again.
    form.undoStack().setClean();
    // Screen() gives a reference to the live screen, so this copy and the one named before have to
    // be taken ahead of the action.
    TmyScreen expected = Screen();
    c.expected(expected);
    const TmyScreen before = Screen();

    form.DrawGrid1->setFocus();
    if (*c.shortcut != '\0') {
        QTest::keySequence(&form, QKeySequence(QLatin1String(c.shortcut)));
    } else {
        // The answer is queued before the trigger, because the action asks for the amounts while
        // it runs.
        prompts.shifts = {std::pair{-5, 3}};
        form.drawing().transformActions[c.action]->trigger();
        EXPECT_EQ(prompts.shiftLimits, (std::pair{72, 10}));
    }
    EXPECT_TRUE(SamePixels(Screen(), expected));
    // One command for the whole picture, so a single undo below brings back every pixel.
    EXPECT_EQ(form.undoStack().count(), 1);
    EXPECT_FALSE(form.saved());

    form.actUndo->trigger();
    EXPECT_TRUE(SamePixels(Screen(), before));
    EXPECT_TRUE(form.saved());
    form.actRedo->trigger();
    EXPECT_TRUE(SamePixels(Screen(), expected));
}

INSTANTIATE_TEST_SUITE_P(Transforms, TransformTest, ::testing::ValuesIn(kTransformCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasFixture, ACancelledShiftChangesNothing)
{
    TForm1& form = ShowFrame(48, 16);
    Scribble(Screen());
    // nullopt stands for a cancelled box. The recorded limits, 48 and 16, show that the question
    // was really asked, so the empty undo stack is due to the answer.
    prompts.shifts = {std::nullopt};
    form.drawing().transformActions[4]->trigger();
    EXPECT_EQ(prompts.shiftLimits, (std::pair{48, 16}));
    EXPECT_EQ(form.undoStack().count(), 0);
}

// The real box: two amounts, each kept within the screen's size.
TEST(ShiftDialogTest, AsksForColumnsAndRowsWithinTheScreen)
{
    // The real prompts, in place of the fixture's prepared answers.
    TDialogPrompts prompts;
    const auto answer = [](int columns, int rows, bool ok) {
        // AskShift blocks in the dialog's own event loop, so the answer has to be scheduled before
        // the call; the timer then fires inside that loop and finds the open dialog. The values
        // are captured by copy because answer() has returned by then.
        QTimer::singleShot(0, [=] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* columnBox = dialog->findChild<QSpinBox*>(QStringLiteral("ShiftColumns"));
            auto* rowBox = dialog->findChild<QSpinBox*>(QStringLiteral("ShiftRows"));
            ASSERT_NE(columnBox, nullptr);
            ASSERT_NE(rowBox, nullptr);
            EXPECT_EQ(columnBox->accessibleName(), QStringLiteral("Columns"));
            EXPECT_EQ(rowBox->accessibleName(), QStringLiteral("Rows"));
            columnBox->setValue(columns);
            rowBox->setValue(rows);
            // Closing the dialog ends its loop and lets the waiting AskShift return.
            ok ? dialog->accept() : dialog->reject();
        });
    };
    answer(-5, 2, true);
    EXPECT_EQ(prompts.AskShift(nullptr, 72, 10), (std::pair{-5, 2}));
    // Spin boxes clamp what they are given: 100 columns become 72 and -100 rows become -10, so the
    // limits hold in both directions.
    answer(100, -100, true);
    EXPECT_EQ(prompts.AskShift(nullptr, 72, 10), (std::pair{72, -10}));
    // The amounts are valid here, so the missing result can come from the rejection alone.
    answer(1, 1, false);
    EXPECT_EQ(prompts.AskShift(nullptr, 72, 10), std::nullopt);
}

TEST_F(CanvasFixture, ATransformedTextScreenLosesItsTextFlag)
{
    TForm1& form = Show();
    form.AddTextFrame("Hi");
    form.FillFrameList();
    // Guards the check below: the flag has to be set first for its loss to mean anything.
    ASSERT_TRUE(form.isText->isChecked());
    form.drawing().transformActions[0]->trigger();
    EXPECT_FALSE(Screen().isText);
    EXPECT_FALSE(form.isText->isChecked());
    EXPECT_EQ(Screen().text, "Hi") << "the frame keeps its name";
}

// Frames 0 and 2 show one screen, frame 1 another.
class AllFramesTest : public CanvasFixture {
public:
    void MakeFrames()
    {
        Show();
        form->AddTextFrame("shared");
        form->AddTextFrame("own");
        // Adds the screen of frame 0 a second time, by pointer, so frame 2 has no picture of its
        // own.
        Arrange(*form, [](TmyProject& project) { project.positions[0].Add(project.positions[0].frames[0].screen, 43); });
        const TmyAnim& anim = *form->curAnim;
        form->FillFrameList();
        shared = anim.frames[0].screen;
        own = anim.frames[1].screen;
        form->undoStack().clear();
    }
    // These pointers are read again after each transform, undo and redo, so the commands must
    // change the screens in place and not put new ones in the frames.
    TmyScreen* shared = nullptr;
    TmyScreen* own = nullptr;
};

TEST_F(AllFramesTest, ChangeEveryScreenOnceEvenWhenFramesShareIt)
{
    MakeFrames();
    TForm1& form = *this->form;
    // Each round starts from what the redo of the round before left, so the copies are taken anew
    // and the count of commands is compared with the round's own start.
    for (const TransformCase& c : kTransformCases) {
        SCOPED_TRACE(c.name);
        const TmyScreen sharedBefore = *shared;
        const TmyScreen ownBefore = *own;
        TmyScreen sharedAfter = sharedBefore;
        TmyScreen ownAfter = ownBefore;
        c.expected(sharedAfter);
        c.expected(ownAfter);
        const int commands = form.undoStack().count();
        if (c.action == 4)
            prompts.shifts = {std::pair{-5, 3}};
        form.drawing().allFramesActions[c.action]->trigger();
        // Working frame by frame would treat this screen twice: a second invert or flip would
        // bring back the old picture, and a second shift by (-5, 3) would move it by (-10, 6).
        EXPECT_TRUE(SamePixels(*shared, sharedAfter)) << "once, not once per frame";
        EXPECT_TRUE(SamePixels(*own, ownAfter));
        EXPECT_FALSE(shared->isText);
        // Two screens change, but one command holds both, so the single undo below must restore
        // both.
        ASSERT_EQ(form.undoStack().count(), commands + 1);

        form.actUndo->trigger();
        EXPECT_TRUE(SamePixels(*shared, sharedBefore));
        EXPECT_TRUE(SamePixels(*own, ownBefore));
        // Undo has to bring back the flag as well as the pixels.
        EXPECT_EQ(shared->isText, sharedBefore.isText);
        form.actRedo->trigger();
        EXPECT_TRUE(SamePixels(*shared, sharedAfter));
        EXPECT_TRUE(SamePixels(*own, ownAfter));
    }
}

TEST_F(CanvasFixture, AllFramesOfAnEmptyPositionIsNoCommand)
{
    TForm1& form = Show();
    // With no frames there is nothing to invert, and an empty command would still mark the project
    // as changed and give the user an undo that does nothing.
    form.drawing().allFramesActions[2]->trigger();
    EXPECT_EQ(form.undoStack().count(), 0);
    EXPECT_TRUE(form.saved());
}

TEST_F(CanvasFixture, TheFrameMenuAndTheTransformButtonCarryTheCommands)
{
    TForm1& form = Show();
    // Listed by action index, in the same order as kTransformCases and the shortcuts below. The
    // last shortcut is an empty string, which is what an action without one returns.
    const QStringList captions{QStringLiteral("Flip horizontally"), QStringLiteral("Flip vertically"),
                               QStringLiteral("Invert"), QStringLiteral("Rotate 180°"),
                               QStringLiteral("Shift by…")};
    const QStringList shortcuts{QStringLiteral("Ctrl+Shift+H"), QStringLiteral("Ctrl+Shift+V"),
                                QStringLiteral("Ctrl+I"), QStringLiteral("Ctrl+Shift+R"), QString()};
    for (int i = 0; i < captions.size(); ++i) {
        EXPECT_EQ(form.drawing().transformActions[static_cast<size_t>(i)]->text(), captions[i]);
        EXPECT_EQ(form.drawing().transformActions[static_cast<size_t>(i)]->shortcut().toString(), shortcuts[i]);
        EXPECT_EQ(form.drawing().allFramesActions[static_cast<size_t>(i)]->text(), captions[i]);
    }
    const QList<QAction*> frameMenu = form.MenuFrame->actions();
    for (QAction* action : form.drawing().transformActions)
        EXPECT_TRUE(frameMenu.contains(action)) << action->text().toStdString();
    // A submenu appears in its parent menu as its menuAction, so that is what to look for.
    EXPECT_TRUE(frameMenu.contains(form.drawing().MenuAllFrames->menuAction()));
    EXPECT_EQ(form.drawing().MenuAllFrames->title(), QStringLiteral("All frames of this position"));
    // Here the whole list is compared, order included; the frame menu holds other entries too and
    // is only searched.
    EXPECT_EQ(form.drawing().MenuAllFrames->actions(),
              QList<QAction*>(form.drawing().allFramesActions.begin(), form.drawing().allFramesActions.end()));
    EXPECT_TRUE(frameMenu.contains(form.drawing().actOnionSkin));
    EXPECT_TRUE(frameMenu.contains(form.drawing().actOnionNext));

    ASSERT_NE(form.drawing().ToolButtonTransform, nullptr);
    EXPECT_EQ(form.drawing().ToolButtonTransform->accessibleName(), QStringLiteral("Transform"));
    EXPECT_FALSE(form.drawing().ToolButtonTransform->icon().isNull());
    // The button's menu must hold the very same action objects as the frame menu, so that a change
    // to one of them shows in both places.
    const QList<QAction*> dropDown = form.drawing().ToolButtonTransform->menu()->actions();
    for (QAction* action : form.drawing().transformActions)
        EXPECT_TRUE(dropDown.contains(action));
    auto* onion = form.ToolBar1->findChild<QToolButton*>(QStringLiteral("ToolButtonOnion"));
    ASSERT_NE(onion, nullptr);
    EXPECT_EQ(onion->accessibleName(), QStringLiteral("Onion skin"));
    EXPECT_FALSE(onion->icon().isNull());
}

// Adds these edits to the parameterised UndoTest suite. Each case receives the running test as
// well as the form, because the shift has to queue its answer in that test's prompts before the
// trigger.
INSTANTIATE_TEST_SUITE_P(
    Transforms, UndoTest,
    ::testing::Values(
        EditCase{"FlipHorizontally", [](EditorTest&, TForm1& form) { form.drawing().transformActions[0]->trigger(); }},
        EditCase{"InvertAllFrames", [](EditorTest&, TForm1& form) { form.drawing().allFramesActions[2]->trigger(); }},
        EditCase{"ShiftAllFrames",
                 [](EditorTest& test, TForm1& form) {
                     test.prompts.shifts = {std::pair{3, -1}};
                     form.drawing().allFramesActions[4]->trigger();
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- onion skin ----

// Three frames: the previous one lights (1, 1), the current one (2, 2), the
// next one (3, 3).
class OnionSkinTest : public CanvasFixture {
public:
    void MakeFrames()
    {
        Show();
        for (const char* name : {"a", "b", "c"})
            form->AddTextFrame(name);
        // Frame i lights just (i + 1, i + 1). Clearing first removes whatever the frame's text has
        // drawn, so a ring at one of these cells can be traced to one frame.
        for (int i = 0; i < 3; ++i) {
            TmyScreen& screen = *form->curAnim->frames[static_cast<size_t>(i)].screen;
            screen.Clear();
            screen.SetPixel(i + 1, i + 1, 1);
        }
        form->FillFrameList();
        // Selects the middle frame, the one with a neighbour on both sides.
        ClickCell(TFrameGrid::kNameColumn, 1);
        form->undoStack().clear();
    }
    // The colour just inside the edge of a cell's circle, where a ring goes.
    QRgb RingColour(int column, int row)
    {
        // The grid is drawn afresh for each reading, so the colour belongs to the present state.
        // The point is one pixel in from the left edge at mid height, where a circle filling the
        // cell comes closest to the edge.
        const QImage image = form->DrawGrid1->grab().toImage();
        const QRect cell = form->DrawGrid1->CellRect(column, row);
        return image.pixel(cell.left() + 1, cell.center().y());
    }
    QRgb Middle(int column, int row)
    {
        const QImage image = form->DrawGrid1->grab().toImage();
        return image.pixel(form->DrawGrid1->CellRect(column, row).center());
    }
};

TEST_F(OnionSkinTest, ShowsTheFramesBesideAsRingsBehindTheLamps)
{
    MakeFrames();
    TForm1& form = *this->form;
    // The cells must be large enough for the edge and the middle to be clearly separate points.
    while (form.DrawGrid1->CellSize() < 20)
        form.actZoomIn->trigger();
    EXPECT_FALSE(form.drawing().actOnionSkin->isChecked()) << "off at first";
    const QRgb white = QColor(255, 255, 255).rgb();
    const QRgb lit = QColor(128, 0, 0).rgb();
    // Cell (5, 5) is dark in all three frames, so it serves as the reference for a lamp without a
    // ring.
    const QRgb plain = RingColour(5, 5);  // the edge of a dark lamp
    EXPECT_EQ(RingColour(1, 1), plain);

    form.DrawGrid1->setFocus();
    QTest::keyClick(&form, Qt::Key_F3);
    ASSERT_TRUE(form.drawing().actOnionSkin->isChecked());
    const QRgb previousRing = RingColour(1, 1);
    for (const QRgb lamp : {plain, white, lit, QColor(0, 0, 255).rgb(), QColor(192, 192, 192).rgb()})
        EXPECT_NE(previousRing, lamp) << "a colour of its own";
    // Cell (1, 1) is lit in the previous frame but dark in the current one; the ring may colour
    // its edge and must leave the middle alone.
    EXPECT_EQ(Middle(1, 1), white) << "the lamp itself stays dark";
    EXPECT_EQ(Middle(2, 2), lit);
    EXPECT_EQ(RingColour(3, 3), plain) << "the next frame only when asked for";
    EXPECT_EQ(RingColour(5, 5), plain);

    form.drawing().actOnionNext->trigger();
    const QRgb nextRing = RingColour(3, 3);
    EXPECT_NE(nextRing, plain);
    EXPECT_NE(nextRing, previousRing);

    // On the first frame there is no previous one.
    ClickCell(TFrameGrid::kNameColumn, 0);
    // Cell (1, 1) is now a lit lamp of the current frame itself, and the frame with (2, 2) has
    // become the next one, so the ring there takes the other colour.
    EXPECT_NE(RingColour(1, 1), previousRing);
    EXPECT_EQ(RingColour(2, 2), nextRing);

    // Switching off the onion skin must hide the next frame's ring too, although the option for
    // the next frame has not been touched.
    QTest::keyClick(&form, Qt::Key_F3);
    EXPECT_EQ(RingColour(2, 2), plain);
    EXPECT_EQ(form.undoStack().count(), 0);
}

TEST_F(OnionSkinTest, IsASettingAndNeverPartOfTheProject)
{
    MakeFrames();
    TForm1& form = *this->form;
    const auto saveAs = [&](const QString& name) {
        prompts.saveNames = {files.filePath(name)};
        form.actSave->trigger();
        QFile file(files.filePath(name));
        // A file that can't be opened gives an empty array. The check for emptiness below is
        // needed for that reason: two failed saves would otherwise compare as equal.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray without = saveAs(QStringLiteral("without.gdf"));
    ASSERT_FALSE(without.isEmpty());
    // Taken before the switches are touched, to be compared with the same view afterwards.
    const QImage thumbnails = form.pgm->viewport()->grab().toImage();

    form.drawing().actOnionSkin->trigger();
    form.drawing().actOnionNext->trigger();
    EXPECT_TRUE(form.saved());
    EXPECT_EQ(form.undoStack().count(), 0);
    EXPECT_EQ(form.pgm->viewport()->grab().toImage(), thumbnails) << "thumbnails show no onion skin";
    // Byte for byte the same file, so neither switch leaves a trace in the project.
    EXPECT_EQ(saveAs(QStringLiteral("with.gdf")), without);
    // Read through a separate QSettings object while the window is still open, so the value must
    // be stored when the action is triggered and not at closing. The names must match the window's
    // exactly, spelling included.
    EXPECT_EQ(QSettings(QStringLiteral("Lumivane"), QStringLiteral("setings")).value("ONION_SKIN").toInt(),
              1);

    // The next window starts with it as it was left.
    this->form->undoStack().clear();
    // The old window is destroyed before the next one is made, so the new one has to take both
    // switches from the settings.
    this->form.reset();
    TForm1& again = Show();
    EXPECT_TRUE(again.drawing().actOnionSkin->isChecked());
    EXPECT_TRUE(again.drawing().actOnionNext->isChecked());
    // Switching off is stored in the same way, taking the value from 1 back to 0.
    again.drawing().actOnionSkin->trigger();
    EXPECT_EQ(QSettings(QStringLiteral("Lumivane"), QStringLiteral("setings")).value("ONION_SKIN").toInt(),
              0);
}

}  // namespace
}  // namespace lumivane::testing
