// Drawing from the keyboard with the Pencil and the Erase tool, what
// assistive technology hears of the current cell, and "Zoom to fit".
#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QScrollArea>
#include <QSplitter>
#include <QToolButton>
#include <functional>

#include "editor/canvas/zoomToFit.h"
#include "tests/editor/canvasFixture.h"

namespace lumivane::testing {
namespace {

// Sends key events to the pixel grid and checks which cells are lit, how many undo commands
// result, what description an accessibility client reads and which cell size Ctrl+0 picks. A test
// shows a frame, chooses a tool, gives the grid the focus and sets the current cell before it
// sends keys, since a stroke starts at that cell. Cells reached while Shift is held form one undo
// command, complete once Shift goes up or another frame is shown. The helpers therefore send Shift
// apart from the arrows, and the table tests reuse them.
class KeyboardDrawingTest : public CanvasFixture {
public:
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(form->DrawGrid1, key, modifiers);
    }
    // An arrow pressed while Shift is held down (QTest would press and
    // release Shift around each key).
    void ShiftHeldArrow(Qt::Key arrow)
    {
        // Press and release both carry the Shift modifier, so the grid gets no hint that Shift
        // went up between two arrows and the stroke can run on.
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, arrow, Qt::ShiftModifier);
            // sendEvent delivers at once and does not take ownership, so the event may live on the
            // stack and is handled before the next one is built.
            QApplication::sendEvent(form->DrawGrid1, &event);
        }
    }
    // Shift goes down, the arrows are pressed with it, Shift goes up.
    void ShiftArrows(std::initializer_list<Qt::Key> arrows)
    {
        QTest::keyPress(form->DrawGrid1, Qt::Key_Shift, Qt::ShiftModifier);
        for (Qt::Key arrow : arrows)
            ShiftHeldArrow(arrow);
        // This release ends the stroke. Undo counts are read after it, when the cells drawn so far
        // have become a command.
        QTest::keyRelease(form->DrawGrid1, Qt::Key_Shift);
    }
};

// One row of the table: the lamps lit beforehand, the tool, the keys to send, and the lamps and
// number of undo commands expected afterwards. The keys are a callback on the fixture because they
// are sent through its helpers.
struct KeyStrokeCase {
    const char* name;
    QAction* (*tool)(TForm1&);
    Cells litBefore;
    std::function<void(KeyboardDrawingTest&)> keys;
    Cells litAfter;
    int commands;
};

class KeyStrokeTest : public KeyboardDrawingTest, public ::testing::WithParamInterface<KeyStrokeCase> {};

// Runs the keys from cell (4, 2), then undoes and redoes the expected number of commands. This
// shows both that the right cells change and that the commands hold exactly that change.
TEST_P(KeyStrokeTest, DrawsAtTheCurrentCellAsOneCommand)
{
    const KeyStrokeCase& c = GetParam();
    TForm1& form = ShowFrame(33, 6);
    // The undo count is later compared as an absolute number, so lighting these lamps must not
    // leave a command of its own on the stack.
    Light(c.litBefore);
    c.tool(form)->trigger();
    form.DrawGrid1->setFocus();
    form.DrawGrid1->SetCurrentCell(4, 2);
    c.keys(*this);
    // The comparison depends on order: the expected cells are listed column by column and, within
    // a column, from the top down.
    EXPECT_EQ(LitCells(Screen()), c.litAfter);
    // An ASSERT, because the undo and redo loops use this number as their count and would mean
    // nothing if it were wrong.
    ASSERT_EQ(form.undoStack().count(), c.commands);
    for (int i = 0; i < c.commands; ++i)
        form.actUndo->trigger();
    EXPECT_EQ(LitCells(Screen()), c.litBefore);
    for (int i = 0; i < c.commands; ++i)
        form.actRedo->trigger();
    EXPECT_EQ(LitCells(Screen()), c.litAfter);
}

const Cells kRow2{{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}};

INSTANTIATE_TEST_SUITE_P(
    Tools, KeyStrokeTest,
    ::testing::Values(KeyStrokeCase{"PencilSpaceLights",
                                    [](TForm1& f) { return f.actPencil; },
                                    {},
                                    [](KeyboardDrawingTest& t) { t.Key(Qt::Key_Space); },
                                    {{4, 2}},
                                    1},
                      // Space with the Erase tool types nothing, as ever.
                      KeyStrokeCase{"EraseSpaceChangesNothing",
                                    [](TForm1& f) { return f.actErase; },
                                    {{4, 2}},
                                    [](KeyboardDrawingTest& t) { t.Key(Qt::Key_Space); },
                                    {{4, 2}},
                                    0},
                      KeyStrokeCase{"PencilShiftArrowsLightEveryCellReached",
                                    [](TForm1& f) { return f.actPencil; },
                                    {},
                                    [](KeyboardDrawingTest& t) {
                                        // From (4, 2) the arrows reach (5, 2), (6, 2) and (6, 3).
                                        // The starting cell is lit too, so three arrows give four
                                        // lamps.
                                        t.ShiftArrows({Qt::Key_Right, Qt::Key_Right, Qt::Key_Down});
                                    },
                                    {{4, 2}, {5, 2}, {6, 2}, {6, 3}},
                                    1},
                      KeyStrokeCase{"EraseShiftArrowsDarkenEveryCellReached",
                                    [](TForm1& f) { return f.actErase; },
                                    kRow2,
                                    [](KeyboardDrawingTest& t) {
                                        // Starting at (4, 2), two steps left darken columns 4, 3
                                        // and 2 of the row, which leaves columns 5 and 6.
                                        t.ShiftArrows({Qt::Key_Left, Qt::Key_Left});
                                    },
                                    {{5, 2}, {6, 2}},
                                    1},
                      KeyStrokeCase{"TwoShiftStrokesAreTwoCommands",
                                    [](TForm1& f) { return f.actPencil; },
                                    {},
                                    [](KeyboardDrawingTest& t) {
                                        // The first stroke lights (4, 2) and (4, 1). The plain
                                        // Right then moves to (5, 1) without drawing, and the
                                        // second stroke lights (5, 1) and (6, 1).
                                        t.ShiftArrows({Qt::Key_Up});
                                        t.Key(Qt::Key_Right);
                                        t.ShiftArrows({Qt::Key_Right});
                                    },
                                    {{4, 1}, {4, 2}, {5, 1}, {6, 1}},
                                    2},
                      KeyStrokeCase{"ArrowsAloneDrawNothing",
                                    [](TForm1& f) { return f.actPencil; },
                                    {},
                                    [](KeyboardDrawingTest& t) {
                                        t.Key(Qt::Key_Right);
                                        t.Key(Qt::Key_Down);
                                    },
                                    {},
                                    0},
                      KeyStrokeCase{"TheMoveToolDrawsNothing",
                                    [](TForm1& f) { return f.actDefault; },
                                    {},
                                    [](KeyboardDrawingTest& t) { t.ShiftArrows({Qt::Key_Right}); },
                                    {},
                                    0},
                      KeyStrokeCase{"StopsAtTheEdge",
                                    [](TForm1& f) { return f.actPencil; },
                                    {},
                                    [](KeyboardDrawingTest& t) {
                                        // Two steps up from row 2 reach row 0. The other two stay
                                        // there, neither wrapping round nor adding a command.
                                        t.ShiftArrows({Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up});
                                    },
                                    {{4, 0}, {4, 1}, {4, 2}},
                                    1}),
    CaseName);

TEST_F(KeyboardDrawingTest, AStrokeEndsBeforeTheScreenChanges)
{
    TForm1& form = ShowFrame(33, 6);
    form.AddTextFrame("");
    form.FillFrameList();
    ClickCell(TFrameGrid::kNameColumn, 0);
    TmyScreen* first = form.curScreen;
    // Setting up the second frame may leave commands on the stack, so the later counts are taken
    // relative to this one.
    const int before = form.undoStack().count();
    form.actPencil->trigger();
    form.DrawGrid1->setFocus();
    form.DrawGrid1->SetCurrentCell(1, 1);
    QTest::keyPress(form.DrawGrid1, Qt::Key_Shift, Qt::ShiftModifier);
    ShiftHeldArrow(Qt::Key_Right);
    // The frame changes while Shift is still down. The stroke has to be committed to the first
    // screen here, or its cells would be lost or end up on the wrong frame.
    ClickCell(TFrameGrid::kNameColumn, 1);
    EXPECT_EQ(form.undoStack().count(), before + 1);
    EXPECT_EQ(LitCells(*first), (Cells{{1, 1}, {2, 1}}));
    // Shift, still down, comes back to a grid showing the other frame.
    form.DrawGrid1->setFocus();
    // The current cell is still (2, 1), so the new stroke lights (2, 1) and (3, 1) on the second
    // frame and counts as a second command.
    ShiftHeldArrow(Qt::Key_Right);
    QTest::keyRelease(form.DrawGrid1, Qt::Key_Shift);
    EXPECT_EQ(LitCells(*first), (Cells{{1, 1}, {2, 1}}));
    EXPECT_EQ(LitCells(Screen()), (Cells{{2, 1}, {3, 1}}));
    EXPECT_EQ(form.undoStack().count(), before + 2);
}

// ---- the current cell, as assistive technology hears it ----

TEST_F(KeyboardDrawingTest, TheCurrentCellIsDescribedAsItMoves)
{
    TForm1& form = ShowFrame(33, 6);
    Light({{12, 3}});
    form.actPencil->trigger();
    form.DrawGrid1->setFocus();
    form.DrawGrid1->SetCurrentCell(10, 2);
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(form.DrawGrid1);
    ASSERT_NE(grid, nullptr);
    // Reads the description afresh on each call, so every check hears the state after the latest
    // key.
    const auto heard = [grid] { return grid->text(QAccessible::Description).toStdString(); };
    // Columns and rows as the user counts them, from 1.
    EXPECT_EQ(heard(), "column 11, row 3, dark");
    Key(Qt::Key_Right);
    EXPECT_EQ(heard(), "column 12, row 3, dark");
    Key(Qt::Key_Down);
    EXPECT_EQ(heard(), "column 12, row 4, dark");
    Key(Qt::Key_Space);
    EXPECT_EQ(heard(), "column 12, row 4, lit");
    // The stroke runs from (11, 3) to (12, 3), and the second of these was lit at the start.
    ShiftArrows({Qt::Key_Right});
    EXPECT_EQ(heard(), "column 13, row 4, lit");
    // The first undo takes back the stroke and the second the lamp typed with Space. Neither moves
    // the current cell, and its lamp at (12, 3) predates both.
    form.actUndo->trigger();
    form.actUndo->trigger();
    EXPECT_EQ(heard(), "column 13, row 4, lit") << "lit before the stroke";
    form.actErase->trigger();
    ShiftArrows({Qt::Key_Left});
    EXPECT_EQ(heard(), "column 12, row 4, dark");
}

// ---- Zoom to fit ----

struct ZoomCase {
    const char* name;
    // The size of the whole window. The room left for the grid is smaller and is read from the
    // scroll area's viewport.
    QSize window;
    int width, height;  // the format
};

class ZoomToFitTest : public KeyboardDrawingTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomToFitTest, TheLargestCellSizeAtWhichTheWholeGridShows)
{
    const ZoomCase& c = GetParam();
    TForm1& form = ShowFrame(c.width, c.height);
    EXPECT_EQ(form.DrawGrid1->CellSize(), 9) << "at start";
    form.resize(c.window);
    // Lets pending layout work finish, so that the key is handled with the viewport at its new
    // size.
    QApplication::processEvents();
    form.DrawGrid1->setFocus();
    Key(Qt::Key_0, Qt::ControlModifier);
    QApplication::processEvents();
    const int size = form.DrawGrid1->CellSize();
    EXPECT_GE(size, TForm1::kMinCellSize);
    EXPECT_LE(size, TForm1::kMaxCellSize);
    const QSize visible = form.Panel5->viewport()->size();
    // At the smallest size the grid may still be larger than the viewport, so fitting is required
    // only above it.
    if (size > TForm1::kMinCellSize) {
        EXPECT_LE(c.width * size, visible.width());
        EXPECT_LE(c.height * size, visible.height());
        EXPECT_EQ(form.DrawGrid1->visibleRegion(), QRegion(form.DrawGrid1->rect())) << "all of it shows";
    }
    // At the largest size there may be room to spare. Below it, one more pixel per cell must
    // overflow at least one direction, or the chosen size was too small.
    if (size < TForm1::kMaxCellSize) {
        EXPECT_TRUE(c.width * (size + 1) > visible.width() || c.height * (size + 1) > visible.height())
            << "one size larger would not fit";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ZoomToFitTest,
                         ::testing::Values(ZoomCase{"Small", QSize(420, 420), 72, 10},
                                           ZoomCase{"Middle", QSize(900, 600), 48, 16},
                                           ZoomCase{"Large", QSize(1800, 1000), 72, 10}),
                         CaseName);

TEST_F(KeyboardDrawingTest, ZoomToFitIsInTheZoomButtonsMenus)
{
    TForm1& form = ShowFrame();
    auto* fit = form.findChild<QAction*>(QStringLiteral("actZoomFit"));
    ASSERT_NE(fit, nullptr);
    EXPECT_EQ(fit->text(), QStringLiteral("Zoom to fit"));
    EXPECT_EQ(fit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
    for (const char* name : {"ToolButton9", "ToolButton8"}) {
        auto* button = form.findChild<QToolButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->menu(), nullptr) << name;
        // Looks for the same action object, so both menus share its text, shortcut and effect.
        EXPECT_TRUE(button->menu()->actions().contains(fit)) << name;
    }
}

TEST(FitCellSize, KeepsWithinTheZoomsRange)
{
    // 720 / 72 and 100 / 10 both give 10, so the grid fits exactly.
    EXPECT_EQ(FitCellSize(QSize(720, 100), 72, 10, 3, 20), 10);
    // One pixel less in width: 719 / 72 rounds down to 9.
    EXPECT_EQ(FitCellSize(QSize(719, 100), 72, 10, 3, 20), 9);
    // The width allows just 1 pixel per cell, so the lower limit of 3 wins although the grid then
    // does not fit.
    EXPECT_EQ(FitCellSize(QSize(100, 100), 72, 10, 3, 20), 3);
    EXPECT_EQ(FitCellSize(QSize(5000, 5000), 48, 16, 3, 20), 20);
}

}  // namespace
}  // namespace lumivane::testing
