// The Select tool: a rectangle of lamps, moving, copying and pasting them,
// the transforms on them, and how the floating lamps end; each change is one
// command that undoes and redoes exactly.
#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "editor/widgets/frameClipboard.h"
#include "editor/canvas/lampClipboard.h"
#include "editor/canvas/lampSelection.h"
#include "editor/widgets/statusLine.h"
#include "editor/widgets/actionRegistry.h"
#include "tests/editor/canvasFixture.h"

namespace lumivane::testing {
namespace {

// Works the Select tool with mouse steps and keys, and checks the lit cells, the undo stack and
// the state of the selection. A drag on the grid marks a rectangle, and a drag that starts inside
// it lifts the lamps so that they float above the unchanged screen. Enter, a click outside,
// another tool, a transform or a save puts them down as a command, while Esc drops them without
// one. Tests start with ShowLamps and mostly go on with SelectL, so expected cells are worked out
// from the same L of lamps in a 4 x 4 rectangle.
class SelectionTest : public CanvasFixture {
public:
    // A 33 x 6 frame with an L of three lamps in the rectangle (1, 0) to
    // (4, 3) and one lamp outside it.
    TForm1& ShowLamps()
    {
        ShowFrame(33, 6);
        Light(kLamps);
        return *form;
    }
    // Dereferences the child it finds without a check, so the form must exist and own a
    // TLampSelection before this is called.
    TLampSelection& Selection() { return *form->findChild<TLampSelection*>(); }
    QAction* SelectAction() { return form->findChild<QAction*>(QStringLiteral("actSelect")); }
    void Drag(std::pair<int, int> from, std::pair<int, int> to, Qt::KeyboardModifiers modifiers = {})
    {
        // A press, a single move and a release, all with the same modifiers, so that a key such as
        // Alt counts as held for the whole drag.
        Perform({Step{Step::Press, L, from.first, from.second, modifiers},
                 Move(to.first, to.second, modifiers), Release(L, to.first, to.second, modifiers)});
    }
    // The Select tool and the rectangle (1, 0) to (4, 3), the grid focused.
    void SelectL()
    {
        // The tool comes first: what a drag does depends on the tool chosen when the button goes
        // down.
        SelectAction()->trigger();
        form->DrawGrid1->setFocus();
        // Both corners belong to the rectangle, which makes it 4 x 4. The lamp at (10, 4) stays
        // outside and shows whether a change leaks beyond the selection.
        Drag({1, 0}, {4, 3});
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(form->DrawGrid1, key, modifiers);
    }

    // Measured from the rectangle's corner (1, 0), the L lies at (1, 1), (1, 2) and (2, 1). Paste
    // results are these offsets added to the current cell.
    static inline const Cells kLamps{{2, 1}, {2, 2}, {3, 1}, {10, 4}};
};

// Cell lists are compared in order, while the tables list lamps in whatever order reads best. In
// kMovedL, for example, (10, 4) stands last but sorts first. The list is taken by value, so the
// caller's copy keeps its order.
Cells SortedCells(Cells cells)
{
    std::ranges::sort(cells);
    return cells;
}

// One row of the table: what the user does to the lamps of ShowLamps, and the lamps and undo
// commands that must result. Zero commands also means that the project still counts as saved.
struct SelectionCase {
    const char* name;
    std::function<void(SelectionTest&)> act;
    Cells litAfter;
    int commands;
};

class SelectionTableTest : public SelectionTest, public ::testing::WithParamInterface<SelectionCase> {};

// Checks the lamps after the action, after undoing each command and after redoing each one. The
// state from ShowLamps is the reference for undo, so no row needs to give its own starting lamps.
TEST_P(SelectionTableTest, ChangesTheLampsAsCommandsThatUndoAndRedo)
{
    const SelectionCase& c = GetParam();
    TForm1& form = ShowLamps();
    c.act(*this);
    const Cells after = SortedCells(c.litAfter);
    EXPECT_EQ(LitCells(Screen()), after);
    ASSERT_EQ(form.undoStack().count(), c.commands);
    // The project is unsaved exactly when a command was made, so a move cancelled with Esc must
    // not mark it as changed.
    EXPECT_EQ(form.saved(), c.commands == 0);
    for (int i = 0; i < c.commands; ++i)
        form.actUndo->trigger();
    EXPECT_EQ(LitCells(Screen()), SortedCells(kLamps)) << "undone";
    // Undoing everything returns to the saved state, not just to the same lamps.
    EXPECT_TRUE(form.saved());
    for (int i = 0; i < c.commands; ++i)
        form.actRedo->trigger();
    EXPECT_EQ(LitCells(Screen()), after) << "redone";
}

// The L moved ten columns right.
const Cells kMovedL{{12, 1}, {12, 2}, {13, 1}, {10, 4}};

INSTANTIATE_TEST_SUITE_P(
    Lamps, SelectionTableTest,
    ::testing::Values(SelectionCase{"SelectingChangesNothing", [](SelectionTest& t) { t.SelectL(); },
                                    SelectionTest::kLamps, 0},
                      SelectionCase{"DragInsideMovesAndEnterPutsDown",
                                    [](SelectionTest& t) {
                                        t.SelectL();
                                        // The press lies inside the rectangle, so this moves the
                                        // lamps instead of marking a new one. The distance is 12 -
                                        // 2 = 10 columns, which takes (3, 1) to (13, 1).
                                        t.Drag({2, 1}, {12, 1});
                                        t.Key(Qt::Key_Return);
                                    },
                                    kMovedL, 1},
                      SelectionCase{"AltDragMovesACopy",
                                    [](SelectionTest& t) {
                                        t.SelectL();
                                        // With Alt the lamps at the old place stay lit, so the
                                        // result holds both the L and its copy.
                                        t.Drag({2, 1}, {12, 1}, Qt::AltModifier);
                                        t.Key(Qt::Key_Return);
                                    },
                                    {{2, 1}, {2, 2}, {3, 1}, {12, 1}, {12, 2}, {13, 1}, {10, 4}},
                                    1},
                      SelectionCase{"ArrowsNudgeByOneShiftArrowsByEight",
                                    [](SelectionTest& t) {
                                        t.SelectL();
                                        t.Drag({2, 1}, {3, 1});
                                        t.Key(Qt::Key_Right);
                                        // The steps add up to 1 by the drag, 1 by the arrow and 8
                                        // with Shift, which is the ten columns of kMovedL. All of
                                        // them together are one command.
                                        t.Key(Qt::Key_Right, Qt::ShiftModifier);
                                        t.Key(Qt::Key_Return);
                                    },
                                    kMovedL, 1},
                      SelectionCase{"EscPutsTheMovedLampsBack",
                                    [](SelectionTest& t) {
                                        t.SelectL();
                                        t.Drag({2, 1}, {12, 1});
                                        // Esc has to take back the nudge as well as the drag, not
                                        // just the last step.
                                        t.Key(Qt::Key_Left);
                                        t.Key(Qt::Key_Escape);
                                    },
                                    SelectionTest::kLamps, 0},
                      SelectionCase{"EscWhileTheButtonIsDownPutsBack",
                                    [](SelectionTest& t) {
                                        t.SelectL();
                                        // No release here: Esc arrives in the middle of the drag.
                                        t.Perform({Press(L, 2, 1), Move(12, 1)});
                                        t.Key(Qt::Key_Escape);
                                        // The rest of the mouse movement still arrives after Esc.
                                        // It must neither pick the lamps up again nor leave a
                                        // command.
                                        t.Perform({Move(14, 2), Release(L, 14, 2)});
                                        EXPECT_EQ(t.form->tool(), TGridCanvas::kToolSelect);
                                    },
                                    SelectionTest::kLamps, 0},
                      SelectionCase{"AClickOutsidePutsDown",
                                    [](SelectionTest& t) {
                                        t.SelectL();
                                        t.Drag({2, 1}, {12, 1});
                                        // The rectangle now covers columns 11 to 14 and rows 0 to
                                        // 3, so (30, 5) is well outside it.
                                        t.Click(30, 5);
                                    },
                                    kMovedL, 1},
                      SelectionCase{"AnotherToolPutsDown",
                                    [](SelectionTest& t) {
                                        t.SelectL();
                                        t.Drag({2, 1}, {12, 1});
                                        t.form->actPencil->trigger();
                                    },
                                    kMovedL, 1},
                      SelectionCase{"LampsMovedOffTheScreenAreLostWhenPutDown",
                                    [](SelectionTest& t) {
                                        t.SelectL();
                                        // Three columns left takes (3, 1) to (0, 1), but (2, 1)
                                        // and (2, 2) to column -1, where there is no cell to hold
                                        // them.
                                        t.Drag({3, 1}, {0, 1});
                                        t.Key(Qt::Key_Return);
                                    },
                                    {{0, 1}, {10, 4}},
                                    1},
                      SelectionCase{"LampsMovedOffTheScreenComeBackWithEsc",
                                    [](SelectionTest& t) {
                                        t.SelectL();
                                        t.Drag({3, 1}, {0, 1});
                                        // Eight rows down puts the whole rectangle below the six
                                        // rows of the screen. The floating lamps must still be
                                        // remembered there for Esc to restore them.
                                        t.Key(Qt::Key_Down, Qt::ShiftModifier);
                                        t.Key(Qt::Key_Escape);
                                    },
                                    SelectionTest::kLamps, 0},
                      SelectionCase{"DeleteDarkensTheSelectedLamps",
                                    [](SelectionTest& t) {
                                        t.SelectL();
                                        t.Key(Qt::Key_Delete);
                                    },
                                    {{10, 4}},
                                    1},
                      SelectionCase{"CtrlADeleteDarkensTheScreen",
                                    [](SelectionTest& t) {
                                        t.SelectAction()->trigger();
                                        t.form->DrawGrid1->setFocus();
                                        // No rectangle was dragged, so the lamp at (10, 4) goes
                                        // dark as well.
                                        t.Key(Qt::Key_A, Qt::ControlModifier);
                                        t.Key(Qt::Key_Delete);
                                    },
                                    {},
                                    1},
                      SelectionCase{"CutAndPasteAtTheCurrentCell",
                                    [](SelectionTest& t) {
                                        t.SelectL();
                                        // The cut is a command by itself. The paste becomes the
                                        // second one when Enter puts it down.
                                        t.Key(Qt::Key_X, Qt::ControlModifier);
                                        // Makes (20, 2) the current cell, which is where the top
                                        // left corner of the paste goes. The offset (1, 1) then
                                        // lands on (21, 3).
                                        t.Click(20, 2);
                                        t.Key(Qt::Key_V, Qt::ControlModifier);
                                        t.Key(Qt::Key_Return);
                                    },
                                    {{21, 3}, {21, 4}, {22, 3}, {10, 4}},
                                    2},
                      SelectionCase{"CopyAndPasteWithinTheScreen",
                                    [](SelectionTest& t) {
                                        t.SelectL();
                                        // Copying leaves the screen alone and makes no command, so
                                        // this case counts one where the cut counts two.
                                        t.Key(Qt::Key_C, Qt::ControlModifier);
                                        t.Click(20, 2);
                                        t.Key(Qt::Key_V, Qt::ControlModifier);
                                        t.Key(Qt::Key_Return);
                                    },
                                    {{2, 1}, {2, 2}, {3, 1}, {21, 3}, {21, 4}, {22, 3}, {10, 4}},
                                    1},
                      SelectionCase{"APasteDroppedWithEscChangesNothing",
                                    [](SelectionTest& t) {
                                        t.SelectL();
                                        t.Key(Qt::Key_C, Qt::ControlModifier);
                                        t.Key(Qt::Key_V, Qt::ControlModifier);
                                        t.Key(Qt::Key_Escape);
                                    },
                                    SelectionTest::kLamps, 0},
                      SelectionCase{"FlipActsOnTheSelection",
                                    [](SelectionTest& t) {
                                        t.SelectL();
                                        // Mirrors columns 1 to 4, so column x becomes 5 - x: the
                                        // lamps in column 2 go to 3 and the one in column 3 goes
                                        // to 2.
                                        t.form->drawing().transformActions[0]->trigger();
                                    },
                                    {{3, 1}, {3, 2}, {2, 1}, {10, 4}},
                                    1},
                      SelectionCase{"InvertActsOnTheSelectionWhichStays",
                                    [](SelectionTest& t) {
                                        t.SelectL();
                                        t.form->drawing().transformActions[2]->trigger();
                                        // This moves lamps only because the rectangle is still
                                        // there after the transform. Without it the drag would
                                        // mark a new rectangle and the second command would be
                                        // missing.
                                        t.Drag({2, 1}, {3, 1});
                                        t.Key(Qt::Key_Return);
                                    },
                                    // The inverted rectangle, then moved one column right.
                                    [] {
                                        // The inverted 4 x 4 rectangle has 16 - 3 = 13 lit lamps.
                                        // One column further right it covers columns 2 to 5, and
                                        // the dark cells of the L are (3, 1), (3, 2) and (4, 1).
                                        Cells lit{{10, 4}};
                                        for (int x = 2; x <= 5; ++x)
                                            for (int y = 0; y <= 3; ++y)
                                                if (!(x == 3 && y == 1) && !(x == 3 && y == 2) &&
                                                    !(x == 4 && y == 1))
                                                    lit.emplace_back(x, y);
                                        return lit;
                                    }(),
                                    2},
                      SelectionCase{"ArrowsWithoutFloatingLampsMoveTheCurrentCell",
                                    [](SelectionTest& t) {
                                        t.SelectL();
                                        t.Key(Qt::Key_X, Qt::ControlModifier);
                                        t.Key(Qt::Key_Right);
                                        t.Key(Qt::Key_Down);
                                        // One step right and one down end at (2, 1), so the
                                        // current cell was the rectangle's corner (1, 0). The
                                        // paste there puts the offset (1, 1) at (3, 2).
                                        EXPECT_EQ(t.form->DrawGrid1->CurrentCell(), QPoint(2, 1));
                                        t.Key(Qt::Key_V, Qt::ControlModifier);
                                        t.Key(Qt::Key_Return);
                                    },
                                    Cells{{3, 2}, {3, 3}, {4, 2}, {10, 4}}, 2},
                      SelectionCase{"AllFramesTransformsActOnTheSelection",
                                    [](SelectionTest& t) {
                                        t.SelectL();
                                        // The expected lamps match a half turn inside the
                                        // rectangle, with x becoming 5 - x and y becoming 3 - y:
                                        // (2, 1) goes to (3, 2), and (2, 2) to (3, 1). The lamp at
                                        // (10, 4) must not take part.
                                        t.form->drawing().allFramesActions[3]->trigger();
                                    },
                                    Cells{{2, 2}, {3, 2}, {3, 1}, {10, 4}}, 1},
                      SelectionCase{"ShiftByRollsWithinTheSelection",
                                    [](SelectionTest& t) {
                                        t.SelectL();
                                        // The answer has to be ready before the action asks for
                                        // it. Three columns right takes column 2 to 5, which wraps
                                        // round to 1 in the four columns of the rectangle, and
                                        // column 3 to 2.
                                        t.prompts.shifts = {std::pair{3, 0}};
                                        t.form->drawing().transformActions[4]->trigger();
                                    },
                                    {{1, 1}, {1, 2}, {2, 1}, {10, 4}},
                                    1},
                      SelectionCase{"ATransformPutsFloatingLampsDownFirst",
                                    [](SelectionTest& t) {
                                        t.SelectL();
                                        t.Drag({2, 1}, {12, 1});
                                        // Putting the lamps down is the first command and the
                                        // transform the second. It mirrors rows 0 to 3 at the new
                                        // place, so (12, 1) becomes (12, 2) and (13, 1) becomes
                                        // (13, 2).
                                        t.form->drawing().transformActions[1]->trigger();
                                    },
                                    {{12, 2}, {12, 1}, {13, 2}, {10, 4}},
                                    2}),
    CaseName);

TEST_F(SelectionTest, TheToolButtonFollowsFillWithItsHint)
{
    TForm1& form = ShowLamps();
    QAction* select = SelectAction();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->toolTip(), QStringLiteral("Tool: Select"));
    EXPECT_FALSE(select->icon().isNull());
    const QList<QAction*> bar = form.ToolBar1->actions();
    // Directly after Fill, with no other action or separator between them.
    EXPECT_EQ(bar.indexOf(select), bar.indexOf(form.drawing().actFill) + 1);
    auto* button = form.findChild<QToolButton*>(QStringLiteral("ToolButtonSelect"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Select"));
    select->trigger();
    EXPECT_EQ(form.tool(), TGridCanvas::kToolSelect);
    EXPECT_TRUE(form.toolGroup->actions().contains(select));
}

// Floating lamps are drawn above the screen, which stays as it was until
// they are put down; the rectangle's outline lies on the cells' edges.
TEST_F(SelectionTest, FloatingLampsAreShownButNotYetOnTheScreen)
{
    TForm1& form = ShowLamps();
    SelectL();
    Drag({2, 1}, {12, 1});
    // Renders the grid into an image, so the test sees what is painted and not just what the
    // screen holds.
    const QImage shown = form.DrawGrid1->grab().toImage();
    const auto lampAt = [&](int column, int row) {
        // Samples the middle of the cell, away from the edges where the outline is drawn.
        return QColor(shown.pixel(form.DrawGrid1->CellRect(column, row).center())).rgb();
    };
    EXPECT_EQ(lampAt(12, 1), QColor(128, 0, 0).rgb()) << "floating, lit";
    EXPECT_EQ(lampAt(2, 1), QColor(255, 255, 255).rgb()) << "the place it left, dark";
    EXPECT_EQ(LitCells(Screen()), SortedCells(kLamps)) << "the screen itself is untouched";
    EXPECT_TRUE(form.saved());
    // The top edge of the rectangle, now at columns 11 to 14: dashes of
    // black and white, on a lamp's cell as on any other.
    const QRect cell = form.DrawGrid1->CellRect(12, 0);
    // Both pixels are on the top edge of the same cell, so the dashes must change colour within
    // one cell's width.
    EXPECT_EQ(QColor(shown.pixel(cell.left(), cell.top())).rgb(), QColor(Qt::black).rgb());
    EXPECT_EQ(QColor(shown.pixel(cell.right(), cell.top())).rgb(), QColor(Qt::white).rgb());
}

// Save writes what the user sees: floating lamps are put down before the
// project is compiled, and the saved state is the file's.
TEST_F(SelectionTest, SaveWritesTheFloatingLampsPutDown)
{
    TForm1& form = ShowLamps();
    SelectL();
    Drag({2, 1}, {12, 1});
    const QString name = files.filePath(QStringLiteral("moved.gdf"));
    // Queued before Save, which asks for the file name.
    prompts.saveNames = {name};
    form.actSave->trigger();
    EXPECT_TRUE(form.saved());
    EXPECT_FALSE(Selection().Tool().Floating());
    EXPECT_EQ(LitCells(Screen()), SortedCells(kMovedL));
    // Reads the file back, since the checks so far looked only at the project in memory and would
    // pass even if the file held the old lamps.
    ASSERT_TRUE(form.LoadFromFile(name));
    EXPECT_EQ(LitCells(*form.project().positions[0].frames.at(0).screen), SortedCells(kMovedL));
}

TEST_F(SelectionTest, LampsCopiedGoToAnotherFrame)
{
    TForm1& form = ShowLamps();
    form.AddTextFrame("");
    form.FillFrameList();
    // Drops the commands that made the second frame, so that the count of 1 at the end is the
    // paste alone.
    form.undoStack().clear();
    ClickCell(TFrameGrid::kNameColumn, 0);
    TmyScreen* first = form.curScreen;
    SelectL();
    Key(Qt::Key_C, Qt::ControlModifier);
    ClickCell(TFrameGrid::kNameColumn, 1);
    // Guards the rest of the test: if the frame had not changed, the paste would land on the
    // screen it was copied from.
    ASSERT_NE(form.curScreen, first);
    EXPECT_FALSE(Selection().Tool().HasArea()) << "another screen drops the selection";
    // The current cell (5, 2) plus the offsets of the L gives (6, 3), (6, 4) and (7, 3).
    Click(5, 2);
    Key(Qt::Key_V, Qt::ControlModifier);
    Key(Qt::Key_Return);
    EXPECT_EQ(LitCells(Screen()), SortedCells({{6, 3}, {6, 4}, {7, 3}}));
    EXPECT_EQ(LitCells(*first), SortedCells(kLamps));
    EXPECT_EQ(form.undoStack().count(), 1);
}

// The Edit menu has the grid's lamp commands, with the grid's keys, able
// to act when the keys would.
TEST_F(SelectionTest, TheEditMenuHasTheLampCommandsWithTheGridsKeys)
{
    TForm1& form = ShowLamps();
    TLampSelection& lamps = Selection();
    const struct {
        QAction* action;
        QKeySequence keys;
        // True for paste and select all, which need no rectangle to act on.
        bool withoutSelection;
    } entries[] = {{lamps.actCutLamps, QKeySequence::Cut, false},
                   {lamps.actCopyLamps, QKeySequence::Copy, false},
                   {lamps.actPasteLamps, QKeySequence::Paste, true},
                   {lamps.actDeleteLamps, QKeySequence::Delete, false},
                   {lamps.actSelectAllLamps, QKeySequence::SelectAll, true}};
    // Emits the menu's signal without showing the menu, so that whatever prepares its entries runs
    // before their state is read.
    const auto open = [&] { QMetaObject::invokeMethod(form.MenuEdit, "aboutToShow"); };
    open();
    for (const auto& e : entries) {
        ASSERT_NE(e.action, nullptr);
        EXPECT_TRUE(form.MenuEdit->actions().contains(e.action));
        EXPECT_EQ(e.action->shortcut(), e.keys);
        EXPECT_EQ(TActionRegistry::KeysWhere(*e.action), QStringLiteral("in the pixel grid"));
        // Nothing is selected yet, so the commands that work on a rectangle must be disabled and
        // the other two enabled.
        EXPECT_EQ(e.action->isEnabled(), e.withoutSelection) << e.action->objectName().toStdString();
    }
    SelectL();
    open();
    for (const auto& e : entries)
        EXPECT_TRUE(e.action->isEnabled()) << e.action->objectName().toStdString();
    lamps.actCopyLamps->trigger();
    ASSERT_NE(QGuiApplication::clipboard()->mimeData(), nullptr);
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(QString::fromLatin1(kLampsMimeType)));
    lamps.actDeleteLamps->trigger();
    EXPECT_EQ(LitCells(Screen()), (Cells{{10, 4}}));
    lamps.actSelectAllLamps->trigger();
    // The whole width of the 33-column frame, although the earlier rectangle was 4 columns wide.
    EXPECT_EQ(lamps.Tool().Area().width, 33);

    // With the Text tool the keys type: the commands wait.
    form.actText->trigger();
    // Paste and select all are disabled now too, although they need no selection.
    open();
    for (const auto& e : entries)
        EXPECT_FALSE(e.action->isEnabled()) << e.action->objectName().toStdString();
}

TEST_F(SelectionTest, TheClipboardHoldsTheExactLampsAndAOneBitPicture)
{
    ShowLamps();
    SelectL();
    Key(Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(QString::fromLatin1(kLampsMimeType)));
    EXPECT_FALSE(data->hasFormat(QString::fromLatin1(kFramesMimeType))) << "no frames to paste";
    QImage png;
    ASSERT_TRUE(png.loadFromData(data->data(QStringLiteral("image/png")), "PNG"));
    EXPECT_EQ(png.depth(), 1);
    // The picture has the size of the rectangle, dark margins included, not that of the 2 x 2
    // cells the L fills.
    EXPECT_EQ(png.size(), QSize(4, 4));
    const TClipLamps lamps = LampsFromMimeData(data);
    ASSERT_TRUE(lamps.lamps);
    // The copied lamps count from the rectangle's corner, so (2, 1) on the screen becomes (1, 1)
    // here. That is what lets a paste go anywhere.
    EXPECT_EQ(LitCells(*lamps.lamps), SortedCells({{1, 1}, {1, 2}, {2, 1}}));
}

TEST_F(SelectionTest, DamagedLampsOnTheClipboardAreNamedAndChangeNothing)
{
    TForm1& form = ShowLamps();
    auto* data = new QMimeData;
    // The size is given, but the one frame is an empty object, so the data has the right type and
    // no lamps that could be read.
    data->setData(QString::fromLatin1(kLampsMimeType), "{\"width\": 4, \"height\": 2, \"frames\": [{}]}");
    // The clipboard takes ownership of the data, so the test must not delete it.
    QGuiApplication::clipboard()->setMimeData(data);
    SelectAction()->trigger();
    form.DrawGrid1->setFocus();
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(Selection().Tool().Floating());
    EXPECT_EQ(LitCells(Screen()), SortedCells(kLamps));
    const QLabel* notice = StatusNotice(form);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->text().startsWith(QStringLiteral("The lamps on the clipboard are damaged: ")))
        << notice->text().toStdString();

    // A good paste after it says so instead: the refusal does not stand.
    SelectL();
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(Selection().Tool().Floating());
    // The paste starts at the current cell (1, 0), told to the user counting from 1. The same
    // label is read again, so the new message must have replaced the refusal.
    EXPECT_EQ(notice->text().toStdString(), "Pasted 4 x 4 lamps at column 2, row 1: Enter puts them down");
    EXPECT_EQ(notice->accessibleName(), notice->text());
}

// The keys act on lamps while the grid has the focus and on frames while the
// frame list has it.
TEST_F(SelectionTest, CopyActsOnWhatHasTheFocus)
{
    TForm1& form = ShowLamps();
    SelectL();
    form.pgm->setFocus();
    ClickCell(TFrameGrid::kNameColumn, 0);
    QTest::keyClick(form.pgm, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(QString::fromLatin1(kFramesMimeType)));
    QTest::keyClick(form.pgm, Qt::Key_A, Qt::ControlModifier);
    // Compares with the full 33 x 6 area, because Ctrl+A in the frame list must not reach the
    // lamps.
    EXPECT_FALSE(Selection().Tool().Area() == (TLampArea{0, 0, 33, 6})) << "Ctrl+A in the frame list";

    SelectL();
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(QString::fromLatin1(kLampsMimeType)));
    // A copy replaces the clipboard as a whole. Frames left over from the earlier copy would make
    // a later paste ambiguous.
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasFormat(QString::fromLatin1(kFramesMimeType)));
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Selection().Tool().Area(), (TLampArea{0, 0, 33, 6}));

    // Lamps on the clipboard are no frames to the frame list.
    const int frames = form.project().positions[0].Count();
    form.pgm->setFocus();
    QTest::keyClick(form.pgm, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form.project().positions[0].Count(), frames);
}

TEST_F(SelectionTest, TheTextToolKeepsTypingTheClipboardKeys)
{
    TForm1& form = ShowLamps();
    SelectL();
    Key(Qt::Key_C, Qt::ControlModifier);
    form.actText->trigger();
    form.DrawGrid1->setFocus();
    // Lamps are on the clipboard and the grid has the focus, so the Text tool is all that keeps
    // this key from starting a paste of floating lamps.
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form.tool(), TForm1::kToolText);
    EXPECT_FALSE(Selection().Tool().Floating());
}

// ---- the selection goes when the project or the screen changes ----

struct DropCase {
    // Becomes part of the test's name and is also compared in the test body to pick out "New" and
    // "Undo", so renaming a case means changing the body too.
    const char* name;
    std::function<void(SelectionTest&)> change;
};

// Each change runs twice, once with just a rectangle and once with lamps floating.
class SelectionDropTest : public SelectionTest,
                          public ::testing::WithParamInterface<std::tuple<DropCase, bool>> {};

TEST_P(SelectionDropTest, TheSelectionGoesAndFloatingLampsArePutDownFirst)
{
    // The first name stands for the whole DropCase, so change.change is its callback.
    const auto& [change, floating] = GetParam();
    TForm1& form = ShowLamps();
    // The second frame gives the "Frame" case somewhere to go, and gives "Undo" a command to take
    // back when no lamps float.
    form.AddTextFrame("");
    form.FillFrameList();
    ClickCell(TFrameGrid::kNameColumn, 0);
    // The new frame is a command that an undo can take back.
    TmyScreen* screen = form.curScreen;
    SelectL();
    if (floating)
        Drag({2, 1}, {12, 1});
    change.change(*this);
    EXPECT_FALSE(Selection().Tool().HasArea());
    EXPECT_FALSE(Selection().Tool().Floating());
    // No stroke may be left open, or the next mouse or key event would carry on with a drag whose
    // selection is gone.
    EXPECT_EQ(form.tool() & TForm1::kStrokeFlag, 0);
    // New replaces the project that the remembered screen belongs to, so the pointer must not be
    // read after it.
    if (std::string(change.name) == "New")
        return;
    // Undo takes the lamps back to before the move; anything else keeps them.
    const bool kept = floating && std::string(change.name) != "Undo";
    EXPECT_EQ(LitCells(*screen), SortedCells(kept ? kMovedL : kLamps));
}

const DropCase kDropCases[] = {
    {"New",
     [](SelectionTest& t) {
         // Adding a frame left the project changed, so New asks a question first. The answer is
         // queued before the action runs.
         t.prompts.yesNoCancel = {TUserPrompts::Answer::No};
         t.form->actNew->trigger();
     }},
    {"Position", [](SelectionTest& t) { t.SelectPosition(1); }},
    {"Frame", [](SelectionTest& t) { t.ClickCell(TFrameGrid::kNameColumn, 1); }},
    {"Preview",
     [](SelectionTest& t) {
         t.form->btnPreview->trigger();
         t.form->btnPreview->trigger();
     }},
    {"Undo", [](SelectionTest& t) { t.form->actUndo->trigger(); }},
};

// Five changes, each without and with floating lamps, make ten tests.
INSTANTIATE_TEST_SUITE_P(Changes, SelectionDropTest,
                         ::testing::Combine(::testing::ValuesIn(kDropCases), ::testing::Bool()),
                         [](const auto& info) {
                             // The suffix keeps the names unique, since each change appears once
                             // for either value of the flag. It uses an underscore because test
                             // names may hold only letters, digits and underscores.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_Floating" : "_Rectangle");
                         });

}  // namespace
}  // namespace lumivane::testing
