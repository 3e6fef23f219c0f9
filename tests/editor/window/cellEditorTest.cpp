// A name or time still being typed into the frame list: it takes effect
// before anything reads or replaces the project, and a window that goes
// away with an editor open goes quietly.
#include <QAction>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <functional>

#include "model/displayFile.h"
#include "tests/editor/editorFixture.h"

namespace lumivane::testing {
namespace {

using Answer = TUserPrompts::Answer;

// What a frame's time holds after "2" was typed into its cell. The preview test turns the same
// entry into a timer interval of 2000 ms.
constexpr int kTypedTicks = 122;  // "2" seconds

// The members are public because the cases are plain functions outside the class: the one named
// "Drop" calls OtherFile() on the fixture it is handed.
class CellEditorTest : public EditorTest {
public:
    // Two saved frames of 43 ticks, "A" current.
    TForm1& ShowTwoFrames()
    {
        TForm1& form = Show();
        form.AddTextFrame("A");
        form.AddTextFrame("B");
        form.FillFrameList();
        form.pgm->setCurrentCell(0, TFrameGrid::TableColumn(TFrameGrid::kNameColumn));
        // With an empty undo stack the present state is the saved one. The tests build on this: an
        // edit makes saved() false, and undoing it makes saved() true again.
        form.undoStack().clear();
        return form;
    }
    // Opens the cell's editor and types into it, without Enter.
    QLineEdit* TypeIntoCell(int column, int row, const QString& text)
    {
        // The click makes the cell current, and F2 then opens its editor. If the focus does not
        // land in a line edit the result is null, which callers check with ASSERT_NE before going
        // on.
        ClickCell(column, row);
        QTest::keyClick(form->pgm, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (editor == nullptr)
            return nullptr;
        // Selects and deletes the old content, so that the cell holds just the new text and not,
        // say, the old time with a "2" added.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        TypeKeys(text);
        // Nothing has been confirmed at this point: the text is in the editor and not yet in the
        // project. The pointer serves as a sign of success and must not be deleted by the caller.
        return editor;
    }
    // Reads the project itself, not the list on the screen. There is no bounds check, so the frame
    // has to exist.
    int Time(int position, int row) const
    {
        return form->project().positions[static_cast<size_t>(position)].frames[static_cast<size_t>(row)].time;
    }
    // A display file of another format, to open or drop.
    QString OtherFile()
    {
        TmyProject other;
        // A width other than the 72 of the window's own project, so that a load that should not
        // have happened shows up in dispWidth.
        other.SetDisplayFormat(48, 16);
        TMemImage image{};
        const int last = CompileImage(other, image);
        const QString name = files.filePath(QStringLiteral("other.gdf"));
        // WriteDisplayFile() returns an error text; empty means the file was written.
        EXPECT_TRUE(WriteDisplayFile(name.toStdString(), image, last).empty());
        return name;
    }
};

// One action that would replace or close the project. It gets the fixture as well as the form, for
// cases that need a file made.
struct ReplaceCase {
    const char* name;
    std::function<void(CellEditorTest&, TForm1&)> act;
};

// GoogleTest finds this overload by argument lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const ReplaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReplacingTest : public CellEditorTest, public ::testing::WithParamInterface<ReplaceCase> {};

// The time typed counts as a change: the question comes, and after Cancel the
// project holds the time.
TEST_P(ReplacingTest, AsksAboutATimeStillBeingTyped)
{
    TForm1& form = ShowTwoFrames();
    ASSERT_NE(TypeIntoCell(TFrameGrid::kTimeColumn, 1, QStringLiteral("2")), nullptr);
    // Shows that the typed time has not reached the project yet. The change that is asked about
    // later can therefore come only from the action itself.
    ASSERT_TRUE(form.saved());
    // A single answer is supplied, and the list of questions must hold exactly one entry, so a
    // second question would fail the test as well.
    prompts.yesNoCancel = {Answer::Cancel};
    GetParam().act(*this, form);
    EXPECT_EQ(prompts.asked, QStringList{QStringLiteral("Save current data?")});
    // After Cancel the old project must still be there: a new format or the 48 x 16 file would
    // have changed the width.
    EXPECT_EQ(form.project().dispWidth, 72);
    EXPECT_EQ(Time(0, 1), kTypedTicks);
    EXPECT_FALSE(form.saved());
}

// The cases differ only in how the replacement is asked for. "Close" also checks that close()
// returns false, since Cancel keeps the window open.
INSTANTIATE_TEST_SUITE_P(
    Actions, ReplacingTest,
    ::testing::Values(ReplaceCase{"Close", [](CellEditorTest&, TForm1& form) { EXPECT_FALSE(form.close()); }},
                      ReplaceCase{"New", [](CellEditorTest&, TForm1& form) { form.actNew->trigger(); }},
                      ReplaceCase{"FormatMenu",
                                  [](CellEditorTest&, TForm1& form) { form.formatItems[3]->trigger(); }},
                      ReplaceCase{"Open", [](CellEditorTest&, TForm1& form) { form.actOpen->trigger(); }},
                      ReplaceCase{"Drop",
                                  [](CellEditorTest& t, TForm1& form) {
                                      // Both events keep a pointer to this object, so it has to
                                      // outlive them. sendEvent() delivers at once, which is why
                                      // locals will do.
                                      QMimeData data;
                                      data.setUrls({QUrl::fromLocalFile(t.OtherFile())});
                                      QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data,
                                                            Qt::LeftButton, Qt::NoModifier);
                                      // A drop is preceded by a drag entering the window, so the
                                      // enter event is sent first, as in a real drag.
                                      QApplication::sendEvent(&form, &enter);
                                      QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton,
                                                      Qt::NoModifier);
                                      QApplication::sendEvent(&form, &drop);
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CellEditorTest, SaveWritesATimeStillBeingTyped)
{
    TForm1& form = ShowTwoFrames();
    ASSERT_NE(TypeIntoCell(TFrameGrid::kTimeColumn, 0, QStringLiteral("2")), nullptr);
    const QString name = files.filePath(QStringLiteral("typed.gdf"));
    prompts.saveNames = {name};
    form.actSave->trigger();
    // The file is read back, because a time that reached the project only after the writing would
    // go unnoticed in form.project().
    const DisplayFileContent saved = OpenDisplayFile(name.toStdString());
    ASSERT_TRUE(saved.project) << saved.error;
    EXPECT_EQ(saved.project->positions[0].frames[0].time, kTypedTicks);
    EXPECT_TRUE(form.saved());
}

TEST_F(CellEditorTest, ATimeTypedBeforeChoosingAnotherPositionStaysWithItsFrame)
{
    TForm1& form = ShowTwoFrames();
    ASSERT_NE(TypeIntoCell(TFrameGrid::kTimeColumn, 1, QStringLiteral("2")), nullptr);
    // Choosing position 3 changes curAnim while the editor still belongs to position 0. The time
    // must be stored before that switch, or it would be lost or land in the wrong position.
    form.pozicia->setCurrentRow(3);
    EXPECT_EQ(form.curAnim, &form.project().positions[3]);
    EXPECT_EQ(Time(0, 1), kTypedTicks);
    EXPECT_EQ(form.project().positions[3].Count(), 0);
    // One undo is enough to restore the default time, though another position is on display by
    // now.
    form.actUndo->trigger();
    EXPECT_EQ(Time(0, 1), TForm1::kDefaultTime);
    EXPECT_TRUE(form.saved());
}

TEST_F(CellEditorTest, PreviewStepsForATimeStillBeingTyped)
{
    TForm1& form = ShowTwoFrames();
    ASSERT_NE(TypeIntoCell(TFrameGrid::kTimeColumn, 1, QStringLiteral("2")), nullptr);
    // Row 0 is made current so that the first step of the preview leads to row 1, the frame whose
    // time was typed. Two seconds then give the interval of 2000 ms.
    form.pgm->setCurrentCell(0, TFrameGrid::TableColumn(TFrameGrid::kNameColumn));
    QTest::mouseClick(form.ToolBar1->widgetForAction(form.btnPreview), Qt::LeftButton);
    EXPECT_EQ(form.CurrentRow(), 1);
    EXPECT_EQ(form.Timer1->interval(), 2000);
    form.btnPreview->trigger();
}

// The cell whose editor is open when the window goes, and the text typed into it.
struct DestroyCase {
    const char* name;
    int column;
    int row;  // 2 is the empty row
    const char* text;
};

void PrintTo(const DestroyCase& c, std::ostream* os)
{
    *os << c.name;
}

class DestroyTest : public CellEditorTest, public ::testing::WithParamInterface<DestroyCase> {};

// There is no result to compare: the test fails by crashing. The window is destroyed while the
// editor still holds unconfirmed text.
TEST_P(DestroyTest, AWindowDestroyedWithAnEditorOpenGoesQuietly)
{
    const DestroyCase& c = GetParam();
    ShowTwoFrames();
    ASSERT_NE(TypeIntoCell(c.column, c.row, QString::fromLatin1(c.text)), nullptr);
    form.reset();
    // Handles events left in the queue by the destruction, where one meant for an object already
    // gone would do its harm.
    QCoreApplication::processEvents();
    SUCCEED();
}

// Names and times, each on a real frame and on the empty row, where a late commit would have no
// frame to write to.
INSTANTIATE_TEST_SUITE_P(Editors, DestroyTest,
                         ::testing::Values(DestroyCase{"NameOfAFrame", TFrameGrid::kNameColumn, 1, "xy"},
                                           DestroyCase{"TimeOfAFrame", TFrameGrid::kTimeColumn, 1, "3"},
                                           DestroyCase{"NameOnTheEmptyRow", TFrameGrid::kNameColumn, 2, "xy"},
                                           DestroyCase{"TimeOnTheEmptyRow", TFrameGrid::kTimeColumn, 2, "3"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumivane::testing
