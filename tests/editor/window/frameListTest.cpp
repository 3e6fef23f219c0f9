// The frame list: typing frames, renaming, dragging rows, deleting, and
// which screen the pixel grid shows.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QProgressBar>

#include "tests/editor/editorFixture.h"
#include "text/renderText.h"

namespace lumivane::testing {
namespace {

// Reads the order from the project, not from the table, so a test can compare it with what
// NameCell shows.
std::vector<std::string> Names(const TmyAnim& anim)
{
    std::vector<std::string> names;
    for (const TmyFrame& frame : anim.frames)
        names.push_back(frame.screen->text);
    return names;
}

// Three text frames "A", "B", "C" in position 0, saved.
void MakeABC(TForm1& form)
{
    for (const char* name : {"A", "B", "C"})
        form.AddTextFrame(name);
    // AddTextFrame changes the project only as far as these tests rely on it; the list is rebuilt
    // here so that the rows can be clicked. setClean comes last, so that any later edit shows up
    // in saved().
    form.FillFrameList();
    form.undoStack().setClean();
}

TEST_F(EditorTest, TypingIntoTheEmptyRowMakesOneFrame)
{
    TForm1& form = Show();
    const int gaugeBefore = form.ProgressBar1->value();
    TypeName(0, QStringLiteral("Hello"));

    // Held by reference: the same animation is read again at the end, when it has two frames.
    const TmyAnim& anim = form.project().positions[0];
    ASSERT_EQ(anim.Count(), 1);
    const TmyScreen& screen = *anim.frames[0].screen;
    EXPECT_EQ(screen.text, "Hello");
    EXPECT_TRUE(screen.isText);
    EXPECT_EQ(anim.frames[0].time, 43);
    EXPECT_EQ(form.project().screens.size(), 1u);
    // The expected text goes through QLocale because the decimal separator depends on the system,
    // 0.70 or 0,70.
    EXPECT_EQ(TimeCell(0), QLocale().toString(0.70, 'f', 2));
    EXPECT_GT(form.ProgressBar1->value(), gaugeBefore);
    EXPECT_FALSE(form.saved());

    // Drawn in the font selected now.
    TmyScreen expected(72, 10);
    RenderText(expected, "Hello", form.fonts(), form.fontIndex);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 72; ++x)
            ASSERT_EQ(screen.GetPixel(x, y), expected.GetPixel(x, y)) << x << "," << y;

    // No empty row until Down on the last row.
    EXPECT_EQ(form.pgm->rowCount(), 1);
    form.pgm->setFocus();
    QTest::keyClick(form.pgm, Qt::Key_Down);
    EXPECT_EQ(form.pgm->rowCount(), 2);
    EXPECT_EQ(form.pgm->currentRow(), 1);
    // The empty row has no screen of its own, so the pixel grid shows the project's work screen
    // until a name is typed.
    EXPECT_EQ(form.curScreen, form.project().workScreen.get());
    TypeName(1, QStringLiteral("World"));
    EXPECT_EQ(Names(anim), (std::vector<std::string>{"Hello", "World"}));
}

TEST_F(EditorTest, TheNameCellTakesOnlyOneByteCharacters)
{
    TForm1& form = Show();
    // The literals are split before the e because it is a hex digit, which would otherwise be read
    // as part of the escape in front of it.
    TypeName(0, QString::fromUtf8("Gr\xC3\xBC\xC3\x9F" "e\xE2\x86\x92\xE2\x82\xAC"));   // "Grüße→€"
    ASSERT_EQ(form.project().positions[0].Count(), 1);
    // Seven characters become six bytes: the two German letters turn into FC and DF, the euro sign
    // into 80, and the arrow, which has no one-byte code, is dropped.
    EXPECT_EQ(form.project().positions[0].frames[0].screen->text, "Gr\xFC\xDF" "e\x80");
}

TEST_F(EditorTest, RenamingATextScreenRendersItAgainADrawnOneKeepsItsPixels)
{
    TForm1& form = Show();
    ASSERT_GE(form.ComboBox1->count(), 2);
    form.AddTextFrame("ab");
    form.AddTextFrame("cd");
    // A reference to the screen in the project, so the checks after the rename see the live
    // object; drawnBefore is the copy to compare it with.
    TmyScreen& drawn = *form.project().positions[0].frames[1].screen;
    drawn.SetPixel(0, 0, 1);
    drawn.isText = false;
    form.FillFrameList();
    const TmyScreen drawnBefore = drawn;

    // The font chosen now, which is not the one the frame was made with.
    form.ComboBox1->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), the signal of a choice made by the user; the
    // handler is called directly here.
    form.ComboBox1Change();
    TypeName(0, QStringLiteral("xy"));
    TmyScreen expected(72, 10);
    RenderText(expected, "xy", form.fonts(), 1);
    const TmyScreen& text = *form.project().positions[0].frames[0].screen;
    EXPECT_EQ(text.text, "xy");
    for (int x = 0; x < 72; ++x)
        ASSERT_EQ(text.GetPixel(x, 3), expected.GetPixel(x, 3)) << x;

    TypeName(1, QStringLiteral("pic"));
    EXPECT_EQ(drawn.text, "pic");
    EXPECT_FALSE(drawn.isText);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 72; ++x)
            ASSERT_EQ(drawn.GetPixel(x, y), drawnBefore.GetPixel(x, y));
    EXPECT_FALSE(form.saved());
}

TEST_F(EditorTest, EscTakesTheWholeNameEditBack)
{
    TForm1& form = Show();
    MakeABC(form);
    ClickCell(TFrameGrid::kNameColumn, 1);
    TypeKeys(QStringLiteral("Bee"));
    // The name reaches the project while the cell editor is still open, so Esc has to undo a
    // change already made, not just drop the typed text.
    EXPECT_EQ(form.project().positions[0].frames[1].screen->text, "Bee");
    // Sent to the focus widget, since the open cell editor has the keyboard at this point and not
    // the list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(form.project().positions[0].frames[1].screen->text, "B");
    EXPECT_EQ(NameCell(1), QStringLiteral("B"));
    EXPECT_TRUE(form.saved());

    // On the empty row Esc takes the new frame back.
    QTest::keyClick(form.pgm, Qt::Key_Down);
    // From row 1 the first Down reaches row 2, the last frame, and this one adds the empty row 3.
    QTest::keyClick(form.pgm, Qt::Key_Down);
    ASSERT_EQ(form.pgm->currentRow(), 3);
    TypeKeys(QStringLiteral("D"));
    // The first key already made the frame; Esc then removes the frame as well as the name.
    EXPECT_EQ(form.project().positions[0].Count(), 4);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(form.project().positions[0].Count(), 3);
    EXPECT_TRUE(form.saved());
}

// Lamps floating when a name edit begins are put down by its first key, as
// one command of their own; Esc takes back the typing, never that command.
TEST_F(EditorTest, EscInANameLeavesTheLampsPutDownByItsFirstKey)
{
    TForm1& form = Show();
    MakeABC(form);
    ClickCell(TFrameGrid::kNameColumn, 0);
    QTest::keyClick(form.pgm, Qt::Key_Escape);
    const TmyScreen& screen = *form.project().positions[0].frames[0].screen;
    // A copy, taken before the lamps move; screen above is a reference and follows every change.
    const TmyScreen original = screen;
    const int base = form.undoStack().index();
    form.findChild<QAction*>(QStringLiteral("actSelect"))->trigger();
    const auto drag = [&](QPoint from, QPoint to) {
        QTest::mousePress(form.DrawGrid1, Qt::LeftButton, {},
                          form.DrawGrid1->CellRect(from.x(), from.y()).center());
        QTest::mouseMove(form.DrawGrid1, form.DrawGrid1->CellRect(to.x(), to.y()).center());
        QTest::mouseRelease(form.DrawGrid1, Qt::LeftButton, {},
                            form.DrawGrid1->CellRect(to.x(), to.y()).center());
    };
    drag({0, 0}, {71, 9});   // the whole screen selected
    // The press lands inside the selection, so the drag moves it instead of selecting anew: from
    // column 10 to 11 is one column to the right.
    drag({10, 5}, {11, 5});  // and its lamps floating one column on
    // Floating lamps are not yet a command, so the undo index has not moved.
    ASSERT_EQ(form.undoStack().index(), base);

    ClickCell(TFrameGrid::kNameColumn, 0);
    TypeKeys(QStringLiteral("Ay"));
    // The first key puts the lamps down (base + 1) and both letters of the name share one command
    // (base + 2). Esc must therefore go back exactly one step.
    ASSERT_EQ(form.undoStack().index(), base + 2) << "the lamps put down, then the name";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    EXPECT_EQ(screen.text, "A");
    EXPECT_EQ(NameCell(0), QStringLiteral("A"));
    EXPECT_EQ(form.undoStack().index(), base + 1);
    bool moved = false;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 72; ++x) {
            // On a blank screen the shift check below would pass without proving anything, so at
            // least one pixel must differ from the original.
            moved |= screen.GetPixel(x, y) != original.GetPixel(x, y);
            // A lamp at column 4 must now be at column 5. Column 0 has no left neighbour to
            // compare with and is left out.
            if (x > 0)
                EXPECT_EQ(screen.GetPixel(x, y) != 0, original.GetPixel(x - 1, y) != 0) << x << "," << y;
        }
    EXPECT_TRUE(moved) << "the lamps stay where they were put down";
    EXPECT_FALSE(form.saved());
}

TEST_F(EditorTest, ChoosingARowShowsItsScreen)
{
    TForm1& form = Show();
    MakeABC(form);
    ClickCell(TFrameGrid::kNameColumn, 2);
    EXPECT_EQ(form.curScreen, form.project().positions[0].frames[2].screen);
    EXPECT_TRUE(form.DrawGrid1->isEnabled());
    EXPECT_TRUE(form.isText->isChecked());

    // A thumbnail shows its screen but does not become the current cell.
    ClickCell(TFrameGrid::kThumbnailColumn, 0);
    EXPECT_EQ(form.curScreen, form.project().positions[0].frames[0].screen);
    EXPECT_EQ(form.pgm->currentRow(), 2);
    EXPECT_NE(form.pgm->CurrentColumn(), TFrameGrid::kThumbnailColumn);

    // The empty row shows the work screen and leaves the grid enabled.
    form.pgm->setFocus();
    // The thumbnail click left row 2 current, which is the last frame, so a single Down reaches
    // the empty row.
    QTest::keyClick(form.pgm, Qt::Key_Down);
    EXPECT_EQ(form.curScreen, form.project().workScreen.get());
    EXPECT_TRUE(form.DrawGrid1->isEnabled());
}

TEST_F(EditorTest, ARebuildShowsTheScreenOfTheHighlightedRow)
{
    TForm1& form = Show();
    MakeABC(form);
    ClickCell(TFrameGrid::kNameColumn, 2);
    form.FillFrameList();
    EXPECT_EQ(form.pgm->currentRow(), 2);
    EXPECT_EQ(form.curScreen, form.project().positions[0].frames[2].screen);

    // Past the frames: the first row and its screen.
    QTest::mouseClick(form.pozicia->viewport(), Qt::LeftButton, {},
                      form.pozicia->visualItemRect(form.pozicia->item(1)).center());
    EXPECT_EQ(form.pgm->currentRow(), 0);
    form.AddTextFrame("only");
    form.FillFrameList();
    QTest::mouseClick(form.pozicia->viewport(), Qt::LeftButton, {},
                      form.pozicia->visualItemRect(form.pozicia->item(0)).center());
    // The current row was already 0 on the other position, so coming back shows the first frame
    // and not the third, which was highlighted before.
    EXPECT_EQ(form.pgm->currentRow(), 0);
    EXPECT_EQ(form.curScreen, form.project().positions[0].frames[0].screen);
}

// from and to are table rows. With three frames the rows 0 to 2 hold frames and row 3 is the empty
// one; changed tells whether the drag must leave unsaved work.
struct DragCase {
    const char* name;
    int from;
    int to;
    std::vector<std::string> order;
    bool changed;
};

class RowDragTest : public EditorTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(RowDragTest, MovesTheFrame)
{
    const DragCase& c = GetParam();
    TForm1& form = Show();
    MakeABC(form);
    form.pgm->setFocus();
    QTest::keyClick(form.pgm, Qt::Key_Down);
    QTest::keyClick(form.pgm, Qt::Key_Down);
    // The third Down adds the empty row, which some cases drag from or drop onto.
    QTest::keyClick(form.pgm, Qt::Key_Down);
    ASSERT_EQ(form.pgm->rowCount(), 4);
    DragRow(c.from, c.to);
    EXPECT_EQ(Names(form.project().positions[0]), c.order);
    EXPECT_EQ(form.saved(), !c.changed);
    // The table has to show the same order as the project, so both are compared with the expected
    // one.
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(NameCell(r).toStdString(), c.order[static_cast<size_t>(r)]);
}

// The empty row counts as the last frame, at either end of the drag: 3 to 0 gives the same order
// as 2 to 0, and 0 to 3 the same as 0 to 2. A drag from 3 to 2 thus moves the last frame onto
// itself and must not make an undo command.
INSTANTIATE_TEST_SUITE_P(
    Drags, RowDragTest,
    ::testing::Values(DragCase{"FirstToLast", 0, 2, {"B", "C", "A"}, true},
                      DragCase{"LastToFirst", 2, 0, {"C", "A", "B"}, true},
                      DragCase{"EmptyRowToFirst", 3, 0, {"C", "A", "B"}, true},
                      DragCase{"FirstOntoEmptyRow", 0, 3, {"B", "C", "A"}, true},
                      DragCase{"EmptyRowOntoLastFrame", 3, 2, {"A", "B", "C"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct DeleteCase {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    bool deletes;
};

class DeleteKeyTest : public EditorTest, public ::testing::WithParamInterface<DeleteCase> {};

// The modifiers have to be exactly Ctrl: adding Shift or Alt makes it another key, and the frame
// stays.
TEST_P(DeleteKeyTest, OnlyCtrlDeleteDeletesAFrame)
{
    const DeleteCase& c = GetParam();
    TForm1& form = Show();
    MakeABC(form);
    ClickCell(TFrameGrid::kNameColumn, 1);
    const int gauge = form.ProgressBar1->value();
    QTest::keyClick(form.pgm, Qt::Key_Delete, c.modifiers);
    const std::vector<std::string> expected =
        c.deletes ? std::vector<std::string>{"A", "C"} : std::vector<std::string>{"A", "B", "C"};
    EXPECT_EQ(Names(form.project().positions[0]), expected);
    EXPECT_EQ(form.saved(), !c.deletes);
    // Checks both directions at once: the gauge must fall when the frame goes and must not fall
    // when it stays.
    EXPECT_EQ(form.ProgressBar1->value() < gauge, c.deletes);
    EXPECT_EQ(form.project().screens.size(), 3u);   // the screen stays in the pool
}

INSTANTIATE_TEST_SUITE_P(Keys, DeleteKeyTest,
                         ::testing::Values(DeleteCase{"Ctrl", Qt::ControlModifier, true},
                                           DeleteCase{"CtrlShift", Qt::ControlModifier | Qt::ShiftModifier, false},
                                           DeleteCase{"CtrlAlt", Qt::ControlModifier | Qt::AltModifier, false},
                                           DeleteCase{"Plain", Qt::NoModifier, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, CtrlDeleteOnAnEmptyPositionStillRefreshesTheGauge)
{
    TForm1& form = Show();
    // The frame goes into the project without a refresh of the window, so the gauge is out of date
    // until something recomputes it.
    Arrange(form, [](TmyProject& project) { project.positions[5].Add(project.AddScreen(), 1); });   // behind the window's back
    form.pgm->setFocus();
    QTest::keyClick(form.pgm, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_GT(form.ProgressBar1->value(), 577);
    // The key found no frame to delete, so it must leave no command behind, even though it
    // refreshed the gauge.
    EXPECT_TRUE(form.saved());
}

TEST_F(EditorTest, FontListAndTextBoxActOnTheCurrentScreen)
{
    TForm1& form = Show();
    ASSERT_GE(form.ComboBox1->count(), 2);
    MakeABC(form);
    ClickCell(TFrameGrid::kNameColumn, 0);
    // The same object is read after the font change, the click and the undo, so the test relies on
    // the screen being changed in place and not replaced.
    TmyScreen& screen = *form.project().positions[0].frames[0].screen;

    form.ComboBox1->setCurrentIndex(1);
    form.ComboBox1Change();
    TmyScreen expected(72, 10);
    RenderText(expected, "A", form.fonts(), 1);
    for (int x = 0; x < 72; ++x)
        ASSERT_EQ(screen.GetPixel(x, 2), expected.GetPixel(x, 2));
    // Choosing a font hands the keyboard back to the frame list.
    EXPECT_EQ(QApplication::focusWidget(), form.pgm);
    EXPECT_FALSE(form.saved());

    // A check box reacts only to clicks on its box or label. The click is aimed 6 pixels from the
    // left edge because the centre of a wide widget can lie beyond the label.
    QTest::mouseClick(form.isText, Qt::LeftButton, {}, QPoint(6, form.isText->height() / 2));
    EXPECT_FALSE(screen.isText);
    EXPECT_FALSE(form.isText->isChecked());
    // Takes back only the text box click; the font change before it is a command of its own. Both
    // the screen and the check box have to follow.
    form.undoStack().undo();
    EXPECT_TRUE(screen.isText);
    EXPECT_TRUE(form.isText->isChecked());
}

}  // namespace
}  // namespace lumivane::testing
