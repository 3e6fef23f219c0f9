// Undo and redo of every kind of change, with `saved` following the stack.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "tests/editor/undoCase.h"

namespace lumivane::testing {
namespace {

// Three saved text frames, the second one current.
void Prepare(EditorTest& test, TForm1& form)
{
    // AddTextFrame is itself undoable, so the three frames leave commands on the stack before the
    // tested edit begins.
    for (const char* name : {"A", "B", "C"})
        form.AddTextFrame(name);
    form.FillFrameList();
    // The clean mark goes after the additions: saved() is then true here, and undoing one edit has
    // to bring it back to true.
    form.undoStack().setClean();
    (void)test;
}

// Each case is judged by the compiled image, so whatever the edit changes must reach the image to
// count. The same bytes must come back after undo and after redo.
TEST_P(UndoTest, UndoRestoresTheProjectAndRedoRepeatsTheEdit)
{
    TForm1& form = Show();
    Prepare(*this, form);
    // Makes "B" (row 1) current. The edits in the table rely on it, as several act on the current
    // row without choosing one.
    ClickCell(TFrameGrid::kNameColumn, 1);
    const QByteArray before = Compiled(form.project());
    const int rowsBefore = form.pgm->rowCount();
    const int commands = form.undoStack().count();

    GetParam().edit(*this, form);
    const QByteArray after = Compiled(form.project());
    EXPECT_NE(after, before);
    EXPECT_FALSE(form.saved());
    EXPECT_TRUE(form.isWindowModified());
    // Stops here on a mismatch, because the single undo below could not take back an edit that was
    // recorded as several commands.
    ASSERT_EQ(form.undoStack().count(), commands + 1) << "one user action, one command";

    form.actUndo->trigger();
    EXPECT_EQ(Compiled(form.project()), before);
    EXPECT_TRUE(form.saved());
    EXPECT_FALSE(form.isWindowModified());
    EXPECT_EQ(form.pgm->rowCount(), rowsBefore);

    // The first undo went through the action; redo and the second undo go through the keys, so
    // both ways in are covered.
    QTest::keySequence(&form, QKeySequence::Redo);
    EXPECT_EQ(Compiled(form.project()), after);
    EXPECT_FALSE(form.saved());
    QTest::keySequence(&form, QKeySequence::Undo);
    EXPECT_EQ(Compiled(form.project()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, UndoTest,
    ::testing::Values(
        EditCase{"TypeANewFrame",
                 [](EditorTest& t, TForm1& form) {
                     // From row 1 two steps down reach row 3, the empty row after frames 0 to 2.
                     // Naming that row creates the fourth frame.
                     QTest::keyClick(form.pgm, Qt::Key_Down);
                     QTest::keyClick(form.pgm, Qt::Key_Down);
                     t.TypeName(3, QStringLiteral("Dee"));
                 }},
        EditCase{"Rename", [](EditorTest& t, TForm1&) { t.TypeName(1, QStringLiteral("Bee")); }},
        EditCase{"DragRow", [](EditorTest&, TForm1& form) { form.pgmRowMoved(0, 2); }},
        EditCase{"DeleteFrame",
                 [](EditorTest&, TForm1& form) { QTest::keyClick(form.pgm, Qt::Key_Delete, Qt::ControlModifier); }},
        EditCase{"FontChange",
                 [](EditorTest&, TForm1& form) {
                     // Setting the index and calling the handler must together record one command,
                     // or the count in the test is off.
                     form.ComboBox1->setCurrentIndex(form.ComboBox1->count() - 1);
                     form.ComboBox1Change();
                 }},
        EditCase{"TextFlag", [](EditorTest&, TForm1& form) { QTest::mouseClick(form.isText, Qt::LeftButton, {}, QPoint(6, form.isText->height() / 2)); }},
        EditCase{"TextLine",
                 [](EditorTest&, TForm1& form) {
                     // Four letters are four key presses, yet the test allows one command, so
                     // typing in one line has to merge.
                     form.Edit4->setFocus();
                     EditorTest::TypeKeys(QStringLiteral("Sale"));
                 }},
        EditCase{"Mode", [](EditorTest&, TForm1& form) { form.ModeChosen(0); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Two typed letters go in one undo step. The edit box and the project's first line must empty
// together and the box must fill again on redo.
TEST_F(EditorTest, UndoButtonsFollowTheStack)
{
    TForm1& form = Show();
    EXPECT_FALSE(form.actUndo->isEnabled());
    EXPECT_FALSE(form.actRedo->isEnabled());
    form.Edit2->setFocus();
    TypeKeys(QStringLiteral("ab"));
    EXPECT_TRUE(form.actUndo->isEnabled());
    form.actUndo->trigger();
    EXPECT_EQ(form.Edit2->text(), QString());
    EXPECT_EQ(form.project().lines[0], "");
    EXPECT_TRUE(form.actRedo->isEnabled());
    form.actRedo->trigger();
    EXPECT_EQ(form.Edit2->text(), QStringLiteral("ab"));
}

TEST_F(EditorTest, UndoOfAChangeInAnotherPositionShowsThatPosition)
{
    TForm1& form = Show();
    form.AddTextFrame("zero");
    // The frame was added in position 0; moving to position 7 makes the undo work on a position
    // that is not shown.
    form.pozicia->setCurrentRow(7);
    EXPECT_EQ(form.curAnim, &form.project().positions[7]);
    form.actUndo->trigger();
    EXPECT_EQ(form.pozicia->currentRow(), 0);
    EXPECT_EQ(form.project().positions[0].Count(), 0);
    // Nothing else was recorded, so this undo returns the stack to its first, clean state.
    // Switching positions is not an edit.
    EXPECT_TRUE(form.saved());
}

TEST_F(EditorTest, SavingMarksTheStackCleanAndUndoPastItMarksItUnsaved)
{
    TForm1& form = Show();
    form.AddTextFrame("a");
    prompts.saveNames = {files.filePath(QStringLiteral("a.gdf"))};
    form.actSave->trigger();
    EXPECT_TRUE(form.saved());
    // The clean mark now sits after the added frame. Stepping back leaves it and the project
    // counts as unsaved, although it is as it was when opened; redo returns to the mark.
    form.actUndo->trigger();
    EXPECT_FALSE(form.saved());
    form.actRedo->trigger();
    EXPECT_TRUE(form.saved());
}

}  // namespace
}  // namespace lumivane::testing
