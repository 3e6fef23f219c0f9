// The Line, Box and Fill tools on the real window: their buttons, what a
// drag or click paints, the preview while a drag lasts, Esc, and undo.
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "tests/editor/canvasFixture.h"
#include "tests/editor/undoCase.h"

namespace lumivane::testing {
namespace {

// Drives the Line, Box and Fill tools with simulated mouse and key events on the real form, then
// compares what the grid paints, what the current screen stores and how many undo entries exist. A
// shape being dragged shows up in the painted pixels alone; the release is what writes lamps and
// adds the undo entry, so the tests check the stores separately. ColourAt reads the painted side
// by rendering the grid to an image and sampling a cell's centre, while LitCells and GetPixel read
// the stored side. The last part hands one edit per case to the shared UndoTest suite, using Drag
// to perform it.
class DrawingToolTest : public CanvasFixture {
public:
    QRgb ColourAt(int column, int row)
    {
        const QImage image = form->DrawGrid1->grab().toImage();
        return image.pixel(form->DrawGrid1->CellRect(column, row).center());
    }
};

TEST_F(DrawingToolTest, TheNewToolButtonsFollowTextInTheToolGroup)
{
    TForm1& form = Show();
    struct Button {
        QAction* action;
        const char* objectName;
        const char* caption;
        const char* hint;
        int tool;
    };
    const Button buttons[] = {{form.drawing().actLine, "ToolButtonLine", "Line", "Tool: Line", TForm1::kToolLine},
                              {form.drawing().actBox, "ToolButtonBox", "Box", "Tool: Box", TForm1::kToolBox},
                              {form.drawing().actFill, "ToolButtonFill", "Fill", "Tool: Fill", TForm1::kToolFill}};
    const QList<QAction*> bar = form.ToolBar1->actions();
    // Starts at Text and moves along with the loop, so each button must sit directly after the one
    // before. With Text at index 5, the expected places are 6, 7 and 8.
    qsizetype previous = bar.indexOf(form.actText);
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.caption);
        EXPECT_EQ(bar.indexOf(b.action), previous + 1) << "in order after Text";
        previous = bar.indexOf(b.action);
        auto* button = form.ToolBar1->findChild<QToolButton*>(QLatin1String(b.objectName));
        // Stops the test here, because the lines below dereference the button.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QLatin1String(b.caption));
        EXPECT_EQ(button->accessibleName(), QLatin1String(b.caption));
        EXPECT_EQ(button->toolTip(), QLatin1String(b.hint));
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_EQ(b.action->actionGroup(), form.toolGroup);

        // Clicks the button itself instead of triggering the action, so the link from button to
        // action is tested too.
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(form.tool(), b.tool);
        EXPECT_TRUE(b.action->isChecked());
        // The tool group must be exclusive: after each click the clicked action is the one left
        // checked.
        for (QAction* other : form.toolGroup->actions())
            EXPECT_EQ(other->isChecked(), other == b.action) << other->text().toStdString();
    }
    // The loop ended on Fill, so choosing Pencil must uncheck it, which shows that old and new
    // tools share one group.
    form.actPencil->trigger();
    EXPECT_EQ(form.tool(), TForm1::kToolPencil);
    EXPECT_FALSE(form.drawing().actFill->isChecked());
}

TEST_F(DrawingToolTest, AFillOfAWholeDarkScreenLightsEveryLamp)
{
    TForm1& form = ShowFrame();
    form.drawing().actFill->trigger();
    Click(40, 5);
    // 720 is 72 columns by 10 rows, the grid whose far corner is cell (71, 9). The whole fill must
    // still be a single undo entry.
    EXPECT_EQ(LitCells(Screen()).size(), 720u);
    EXPECT_EQ(form.undoStack().count(), 1);
}

TEST_F(DrawingToolTest, ADragShowsItsShapeUntilEscCancelsIt)
{
    TForm1& form = ShowFrame();
    const QRgb lit = QColor(128, 0, 0).rgb();
    const QRgb dark = QColor(255, 255, 255).rgb();
    form.drawing().actBox->trigger();
    QTest::mousePress(form.DrawGrid1, L, {}, At(2, 2));
    QTest::mouseMove(form.DrawGrid1, At(6, 5));
    // The box spans columns 2 to 6 and rows 2 to 5. The two cells checked for light are corners
    // the mouse never visited, and (4, 3) lies strictly inside.
    EXPECT_EQ(ColourAt(6, 2), lit) << "the preview's outline";
    EXPECT_EQ(ColourAt(2, 5), lit);
    EXPECT_EQ(ColourAt(4, 3), dark) << "inside an outline";
    EXPECT_TRUE(LitCells(Screen()).empty()) << "a preview is not in the screen";
    EXPECT_EQ(form.undoStack().count(), 0);

    // The box shrinks to columns 2 to 4 and rows 2 to 3, so (4, 3) turns from inside to corner and
    // (6, 2) falls outside.
    QTest::mouseMove(form.DrawGrid1, At(4, 3));
    EXPECT_EQ(ColourAt(6, 2), dark) << "the old shape is gone";
    EXPECT_EQ(ColourAt(4, 3), lit);

    QTest::keyClick(form.DrawGrid1, Qt::Key_Escape);
    EXPECT_EQ(ColourAt(4, 3), dark);
    EXPECT_EQ(ColourAt(2, 2), dark);
    EXPECT_EQ(form.tool(), TForm1::kToolBox) << "the drag is over";
    // The button is still down after Esc, so the rest of the gesture arrives anyway. It must
    // neither revive the shape nor draw it at the release.
    QTest::mouseMove(form.DrawGrid1, At(8, 8));
    QTest::mouseRelease(form.DrawGrid1, L, {}, At(8, 8));
    EXPECT_TRUE(LitCells(Screen()).empty());
    EXPECT_EQ(form.undoStack().count(), 0);
    EXPECT_TRUE(form.saved());

    // The next drag draws again.
    form.drawing().actLine->trigger();
    QTest::mousePress(form.DrawGrid1, R, {}, At(1, 1));
    QTest::mouseMove(form.DrawGrid1, At(3, 1));
    QTest::mouseRelease(form.DrawGrid1, R, {}, At(3, 1));
    EXPECT_EQ(form.undoStack().count(), 0) << "darkening dark lamps changes nothing";
    QTest::mousePress(form.DrawGrid1, L, {}, At(1, 1));
    // No move comes before this release, so the line's end must be taken from the release position
    // itself: (1, 1) to (3, 1) lights three lamps.
    QTest::mouseRelease(form.DrawGrid1, L, {}, At(3, 1));
    EXPECT_EQ(LitCells(Screen()), (Cells{{1, 1}, {2, 1}, {3, 1}}));
    EXPECT_EQ(ColourAt(2, 1), lit);
}

TEST_F(DrawingToolTest, ADragEndsUndrawnWhenAnotherScreenIsShown)
{
    TForm1& form = Show();
    form.AddTextFrame("");
    form.AddTextFrame("");
    form.FillFrameList();
    // Empties the stack after the setup, so the final count reflects the drag alone.
    form.undoStack().clear();
    ClickCell(TFrameGrid::kNameColumn, 0);
    // Kept because curScreen changes during the drag, and both screens are checked at the end.
    TmyScreen* first = form.curScreen;
    form.drawing().actBox->trigger();
    QTest::mousePress(form.DrawGrid1, L, {}, At(1, 1));
    QTest::mouseMove(form.DrawGrid1, At(5, 5));
    form.pgm->setCurrentCell(1, form.pgm->currentColumn());
    // If the screen had not changed, the checks below would prove nothing.
    ASSERT_NE(form.curScreen, first);
    EXPECT_EQ(ColourAt(5, 1), QColor(255, 255, 255).rgb())
        << "the old shape is not shown over the new screen";
    QTest::mouseMove(form.DrawGrid1, At(6, 6));
    QTest::mouseRelease(form.DrawGrid1, L, {}, At(6, 6));
    EXPECT_TRUE(LitCells(*first).empty());
    EXPECT_TRUE(LitCells(Screen()).empty());
    EXPECT_EQ(form.undoStack().count(), 0);
    EXPECT_EQ(form.tool(), TForm1::kToolBox);
}

TEST_F(DrawingToolTest, AShapeOverATextScreenMakesItADrawing)
{
    TForm1& form = Show();
    form.AddTextFrame("Hi");
    form.FillFrameList();
    ASSERT_TRUE(form.isText->isChecked());
    form.drawing().actLine->trigger();
    QTest::mousePress(form.DrawGrid1, L, {}, At(60, 9));
    QTest::mouseRelease(form.DrawGrid1, L, {}, At(71, 9));
    // The stored flag and the check box are tested as a pair, since both must change with the edit
    // and both must return on undo.
    EXPECT_FALSE(Screen().isText);
    EXPECT_FALSE(form.isText->isChecked());
    form.actUndo->trigger();
    EXPECT_TRUE(Screen().isText);
    EXPECT_TRUE(form.isText->isChecked());
}

TEST_F(DrawingToolTest, UndoWaitsWhileADragLasts)
{
    TForm1& form = ShowFrame();
    form.drawing().actLine->trigger();
    Click(0, 0);
    // Makes sure there is an entry to undo; otherwise the undo during the drag would do nothing
    // for the wrong reason.
    ASSERT_EQ(form.undoStack().count(), 1);
    QTest::mousePress(form.DrawGrid1, L, {}, At(5, 5));
    form.actUndo->trigger();
    EXPECT_EQ(Screen().GetPixel(0, 0), 1);
    QTest::mouseRelease(form.DrawGrid1, L, {}, At(7, 5));
    // Two entries mean the first line survived the undo request and the drag still finished
    // normally.
    EXPECT_EQ(form.undoStack().count(), 2);
}

// ---- each tool as one step of undo and redo ----

void Drag(TForm1& form, QAction* tool, QPoint from, QPoint to, Qt::MouseButton button = L,
          Qt::KeyboardModifiers atRelease = {})
{
    // Runs a whole gesture through cell centres. The modifiers go with the release alone, so a
    // case that passes Shift relies on its being read there.
    tool->trigger();
    TPixelGrid* grid = form.DrawGrid1;
    QTest::mousePress(grid, button, {}, grid->CellRect(from.x(), from.y()).center());
    QTest::mouseMove(grid, grid->CellRect(to.x(), to.y()).center());
    QTest::mouseRelease(grid, button, atRelease, grid->CellRect(to.x(), to.y()).center());
}

INSTANTIATE_TEST_SUITE_P(
    DrawingTools, UndoTest,
    ::testing::Values(EditCase{"Line",
                               [](EditorTest&, TForm1& form) {
                                   // Runs from the bottom left corner to the top right, so rows
                                   // fall while columns rise.
                                   Drag(form, form.drawing().actLine, {0, 9}, {71, 0});
                               }},
                      EditCase{"BoxOutline",
                               [](EditorTest&, TForm1& form) {
                                   Drag(form, form.drawing().actBox, {0, 0}, {71, 9});
                               }},
                      EditCase{"BoxFilledDark",
                               [](EditorTest&, TForm1& form) {
                                   Drag(form, form.drawing().actBox, {0, 0}, {71, 9}, R, Qt::ShiftModifier);
                               }},
                      EditCase{"Fill",
                               [](EditorTest&, TForm1& form) {
                                   // Both ends are the same cell, which reduces the drag to a
                                   // click in the last corner.
                                   Drag(form, form.drawing().actFill, {71, 9}, {71, 9});
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumivane::testing
