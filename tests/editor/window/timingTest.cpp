// Frame times from the pop-up menu, "Other" and the time cell, the default
// time of new frames, the display mode and the text lines.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <optional>

#include "model/memImage.h"
#include "tests/editor/undoCase.h"

namespace lumivane::testing {
namespace {

using Answer = TUserPrompts::Answer;

// Seconds with two decimals in the user's locale, as the time cells show them.
QString Shown(double seconds)
{
    // A default-constructed QLocale takes the current default, so this follows a DefaultLocale
    // that a test has set up.
    return QLocale().toString(seconds, 'f', 2);
}

// Enter in a cell editor hands the text over through the event loop.
void PressEnter()
{
    // The key goes to whichever widget has the focus, so the cell's editor must be open and
    // focused.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Right-clicks the time cell of a row and tells whether the menu came up. This and ChooseTime are
// free functions because the undo cases further down call ChooseTime with a plain EditorTest;
// TimingTest wraps both as members.
bool OpenTimeMenu(EditorTest& test, TForm1& form, int row)
{
    test.ClickCell(TFrameGrid::kTimeColumn, row, Qt::RightButton);
    QCoreApplication::processEvents();
    return form.PopupTime->isVisible();
}

// A right click on a row's time cell and a time chosen from the menu with
// the mouse.
void ChooseTime(EditorTest& test, TForm1& form, int row, const char* item)
{
    // A failed ASSERT leaves only this helper, and the calling test goes on with its own checks.
    ASSERT_TRUE(OpenTimeMenu(test, form, row));
    // The right click must also make the row current.
    EXPECT_EQ(form.CurrentRow(), row);
    QMenu& menu = *form.PopupTime;
    // The item is looked up by its object name and clicked at the centre of its own rectangle, so
    // the choice takes the path of a real mouse click and not a direct trigger. The name must
    // exist in the menu.
    QTest::mouseClick(&menu, Qt::LeftButton, {},
                      menu.actionGeometry(menu.findChild<QAction*>(QLatin1String(item))).center());
    EXPECT_FALSE(menu.isVisible());
    // Lets work queued by the choice finish before the caller looks at the result.
    QCoreApplication::processEvents();
}

// Sets the locale of the program's number formatting for one test.
class DefaultLocale {
public:
    // A test creates this before it shows the window, so that the cells are filled in the new
    // locale.
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    // Restoring in the destructor also covers a test that an ASSERT ends early, so the locale does
    // not leak into later tests.
    ~DefaultLocale() { QLocale::setDefault(saved_); }

private:
    // Members are initialised before the constructor's body runs, so this holds the earlier
    // default and not the new one.
    QLocale saved_;
};

// 100 ticks of 16.384 ms are 1.6384 s, which two decimals show as 1.64. It differs from the
// default of 43, so a test can tell a kept time from a default one.
constexpr int kFirstTime = 100;  // 1.64 s
constexpr double kFirstShown = 1.64;

// Fixture for the time tests. It starts from two frames with different times and offers the ways a
// user can change them: the menu and the cell's editor.
class TimingTest : public EditorTest {
protected:
    // Two saved frames, "A" of 100 ticks and "B" of the default 43, and the
    // empty row; "A" is current.
    TForm1& ShowTwoFrames()
    {
        TForm1& form = Show();
        form.AddTextFrame("A");
        form.AddTextFrame("B");
        // This changes the project itself and not the grid, which is why the frame list is filled
        // again afterwards.
        Arrange(form, [](TmyProject& project) { project.positions[0].frames[0].time = kFirstTime; });
        form.FillFrameList();
        // Empties the history after the set-up, so that the tests count only their own commands
        // and undoing them leads back to the saved state.
        form.undoStack().clear();
        return form;
    }
    // Reads the project's record, while TimeCell reads what the grid shows; the tests compare
    // both. The row must have a frame.
    int Time(int row) const { return form->project().positions[0].frames[static_cast<size_t>(row)].time; }
    // A right click on the time cell of a row; true when the menu opened.
    bool OpenTimeMenu(int row) { return lumivane::testing::OpenTimeMenu(*this, *form, row); }
    // The full name is needed because the member hides the free function of the same name.
    void ChooseTime(int row, const char* item) { lumivane::testing::ChooseTime(*this, *form, row, item); }
    // Clicks the cell and opens its editor with F2. The result is null when the focus did not land
    // in a line edit, so callers check it.
    QLineEdit* OpenTimeEditor(int row)
    {
        ClickCell(TFrameGrid::kTimeColumn, row);
        QTest::keyClick(form->pgm, Qt::Key_F2);
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }
    // Opens the time cell's editor, replaces its text and presses Enter.
    void EnterTimeInCell(int row, const QString& text)
    {
        QLineEdit* editor = OpenTimeEditor(row);
        ASSERT_NE(editor, nullptr);
        // The old text is removed by keys of its own, so an empty new text really leaves the
        // editor empty instead of keeping the old time.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        TypeKeys(text);
        PressEnter();
    }
};

// The two ways to type a time: the prompt behind "Other" and the editor in the cell. Both have to
// treat a text alike.
enum class Path { Other, Cell };

// One typed text and what becomes of it: the ticks stored in the frame and the seconds its cell
// shows afterwards.
struct TimeCase {
    const char* name;
    const char* text;
    std::optional<int> ticks;  // nothing: the frame keeps its time
    double shown;
};

// GoogleTest finds this by argument type and prints the case's name in its messages instead of raw
// bytes.
void PrintTo(const TimeCase& c, std::ostream* os)
{
    *os << c.name;
}

void PrintTo(Path path, std::ostream* os)
{
    *os << (path == Path::Other ? "Other" : "Cell");
}

// Runs each typed text through both paths, 15 texts by 2 paths, or 30 tests.
class TimeEntryTest : public TimingTest, public ::testing::WithParamInterface<std::tuple<TimeCase, Path>> {};

TEST_P(TimeEntryTest, SetsTheCurrentFrameAndTheDefault)
{
    const auto& [c, path] = GetParam();
    TForm1& form = ShowTwoFrames();
    if (path == Path::Other) {
        // The queued text answers the prompt that the menu item brings up.
        prompts.texts = {QString::fromLatin1(c.text)};
        ChooseTime(0, "Other1");
    } else {
        EnterTimeInCell(0, QString::fromLatin1(c.text));
    }
    // With a refused text the frame is expected to stay at its 100 ticks.
    const int ticks = c.ticks.value_or(kFirstTime);
    EXPECT_EQ(Time(0), ticks);
    EXPECT_EQ(TimeCell(0), Shown(c.shown));
    // The default for new frames follows even after a refused text: it moves from 43 to the 100
    // ticks the frame kept.
    EXPECT_EQ(form.defaultTime, ticks);
    EXPECT_EQ(Time(1), 43) << "only the current row";

    // A time the user gave a frame is one command, even when the time stays.
    EXPECT_EQ(form.undoStack().count(), 1);
    EXPECT_FALSE(form.saved());
    // One undo has to bring back the time, the cell's text and the saved state together.
    form.actUndo->trigger();
    EXPECT_EQ(Time(0), kFirstTime);
    EXPECT_EQ(TimeCell(0), Shown(kFirstShown));
    EXPECT_TRUE(form.saved());
}

// Seconds are divided by 0.016384 and rounded to the nearest tick, then held within 0 to 255. So
// 0.5 gives 30.52, stored as 31 and shown as 0.51; 4.17 gives 254.5, stored as 255; 10 would give
// 610 and stops at 255; 0.01 gives 0.61, which becomes 1. Infinity counts as a very large number,
// while "nan" is refused like a letter.
INSTANTIATE_TEST_SUITE_P(
    Times, TimeEntryTest,
    ::testing::Combine(
        ::testing::Values(TimeCase{"Half", "0.5", 31, 0.51}, TimeCase{"Point7", "0.7", 43, 0.70},
                          TimeCase{"Comma7", "0,7", 43, 0.70}, TimeCase{"One", "1", 61, 1.00},
                          TimeCase{"JustBelowTheLimit", "4.17", 255, 4.18}, TimeCase{"Ten", "10", 255, 4.18},
                          TimeCase{"OneTick", "0.01", 1, 0.02}, TimeCase{"Zero", "0", 0, 0.00},
                          TimeCase{"Negative", "-1", 0, 0.00}, TimeCase{"Huge", "1e300", 255, 4.18},
                          TimeCase{"Infinite", "inf", 255, 4.18},
                          TimeCase{"NotANumber", "nan", std::nullopt, kFirstShown},
                          TimeCase{"Empty", "", std::nullopt, kFirstShown},
                          TimeCase{"Letter", "x", std::nullopt, kFirstShown},
                          TimeCase{"Same", "1.64", kFirstTime, kFirstShown}),
        ::testing::Values(Path::Other, Path::Cell)),
    [](const auto& info) {
        // Builds names such as Half_Other. GoogleTest needs them unique within the suite and made
        // of letters, digits and underscores.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Path::Other ? "_Other" : "_Cell");
    });

TEST_F(TimingTest, TheMenuItemsAndACancelledOther)
{
    TForm1& form = ShowTwoFrames();
    // The first item gives row 1 the 43 ticks it already has; the other two change it. Each choice
    // has to show in the frame and in the default.
    const struct {
        const char* item;
        int ticks;
    } items[] = {{"N071", 43}, {"N051", 31}, {"N11", 61}};
    for (const auto& item : items) {
        ChooseTime(1, item.item);
        EXPECT_EQ(Time(1), item.ticks) << item.item;
        EXPECT_EQ(form.defaultTime, item.ticks) << item.item;
    }
    EXPECT_EQ(TimeCell(1), Shown(1.00));
    EXPECT_EQ(form.undoStack().count(), 3) << "0.7 on a frame of 0.70 is an edit all the same";

    // Cancelling "Other" reads as an empty answer: the time stays and becomes
    // the default.
    form.defaultTime = 43;
    // An answer without a value stands for a cancelled prompt. The default was put to 43 just
    // before, so its move to the 100 ticks of frame 0 is visible.
    prompts.texts = {std::nullopt};
    ChooseTime(0, "Other1");
    EXPECT_EQ(prompts.asked.last(), QStringLiteral("Enter Time"));
    EXPECT_EQ(prompts.lastInputCaption, QString());
    EXPECT_EQ(prompts.lastInputDefault, QString());
    EXPECT_EQ(Time(0), kFirstTime);
    EXPECT_EQ(form.defaultTime, kFirstTime);
    EXPECT_EQ(form.undoStack().count(), 3) << "a cancel chose nothing";
}

TEST_F(TimingTest, ATimeOnTheEmptyRowChangesOnlyTheDefault)
{
    TForm1& form = ShowTwoFrames();
    // Rows 0 and 1 hold the frames, so row 2 is the empty one. There is no frame to change, hence
    // no command and a project that still counts as saved.
    ChooseTime(2, "N11");
    EXPECT_EQ(form.defaultTime, 61);
    EXPECT_EQ(Time(0), kFirstTime);
    EXPECT_EQ(Time(1), 43);
    EXPECT_EQ(TimeCell(2), QString());
    EXPECT_TRUE(form.saved());
    EXPECT_EQ(form.undoStack().count(), 0);

    // A name typed in the empty row makes the third frame, which picks up the 61 ticks just made
    // the default.
    TypeName(2, QStringLiteral("C"));
    ASSERT_EQ(form.project().positions[0].Count(), 3);
    EXPECT_EQ(Time(2), 61);
    EXPECT_EQ(TimeCell(2), Shown(1.00));

    // Through the time cell of the empty row, and a text that is no number
    // there, which changes nothing at all.
    QTest::keyClick(form.pgm, Qt::Key_Down);
    // Moving down from the last frame brings up a new empty row, which is row 3.
    ASSERT_EQ(form.pgm->rowCount(), 4);
    // Typing the name has already left commands on the stack, so the count is kept here and
    // compared later instead of being expected to be zero.
    const int commands = form.undoStack().count();
    EnterTimeInCell(3, QStringLiteral("0,5"));
    EXPECT_EQ(form.defaultTime, 31);
    // On a row with a frame a refused text makes that frame's time the default. Here there is no
    // such frame, so the 31 ticks from "0,5" stay.
    EnterTimeInCell(3, QStringLiteral("x"));
    EXPECT_EQ(form.defaultTime, 31);
    EXPECT_EQ(form.undoStack().count(), commands);
    EXPECT_EQ(TimeCell(3), QString());
}

TEST_F(TimingTest, TheMenuOpensOnlyOnTheTimeColumnOfAPositionWithFrames)
{
    TForm1& form = Show();
    EXPECT_FALSE(OpenTimeMenu(0)) << "a position without frames";
    form.AddTextFrame("A");
    form.AddTextFrame("B");
    form.FillFrameList();
    ClickCell(TFrameGrid::kTimeColumn, 0, Qt::LeftButton);
    EXPECT_FALSE(form.PopupTime->isVisible()) << "the left button";
    ClickCell(TFrameGrid::kNameColumn, 1, Qt::RightButton);
    EXPECT_FALSE(form.PopupTime->isVisible()) << "the name column";
    // The last click must succeed; it shows that the refusals above came from the place or the
    // button and not from a menu that cannot open at all.
    EXPECT_TRUE(OpenTimeMenu(1));
}

TEST_F(TimingTest, TheDefaultTimeOutlivesNewAndFormatChanges)
{
    TForm1& form = ShowTwoFrames();
    ChooseTime(0, "N051");
    // The chosen time left the project unsaved, so starting a new one asks first; this answer
    // drops the changes.
    prompts.yesNoCancel = {Answer::No};
    form.actNew->trigger();
    form.formatItems[3]->trigger();  // 48 x 14
    EXPECT_EQ(form.project().dispWidth, 48);
    EXPECT_EQ(form.defaultTime, 31);
    // The new project's first frame is made from the default, which shows that the 31 ticks are
    // used and not just remembered.
    TypeName(0, QStringLiteral("new"));
    EXPECT_EQ(Time(0), 31);
}

TEST_F(TimingTest, ACommaLocaleShowsAndTakesCommas)
{
    // Set before the window is made, and put back when the test ends.
    const DefaultLocale german(QLocale(QLocale::German));
    TForm1& form = ShowTwoFrames();
    EXPECT_EQ(TimeCell(0), QStringLiteral("1,64"));
    QLineEdit* editor = OpenTimeEditor(1);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("0,70"));
    // Leaves the editor without handing over a change, so that the next entry starts from a closed
    // one.
    QTest::keyClick(editor, Qt::Key_Escape);

    // A point must be understood even where the locale writes a comma; the entry after it uses the
    // comma.
    EnterTimeInCell(0, QStringLiteral("0.7"));
    EXPECT_EQ(Time(0), 43);
    EnterTimeInCell(0, QStringLiteral("0,5"));
    EXPECT_EQ(Time(0), 31);
    EXPECT_EQ(TimeCell(0), QStringLiteral("0,51"));

    // The preview reads the comma too; a cell that is no number leaves the
    // locale's formatting alone.
    form.pgm->setCurrentCell(1, 0);
    // One preview step goes on from row 1, the last frame, to row 0. The interval comes from the
    // cell's text: "0,51" gives 510 ms, whereas the 31 ticks themselves would be about 508.
    form.Timer1Timer();
    EXPECT_EQ(form.CurrentRow(), 0);
    EXPECT_EQ(form.Timer1->interval(), 510);
    // The next step lands on row 1, whose cell can no longer be read, and falls back to half a
    // second.
    form.pgm->SetCellText(TFrameGrid::kTimeColumn, 1, QStringLiteral("?"));
    form.Timer1Timer();
    EXPECT_EQ(form.Timer1->interval(), 500);
    // Stopped so that no further preview step moves the current row while the menu is used.
    form.Timer1->stop();
    ChooseTime(1, "N11");
    EXPECT_EQ(TimeCell(1), QStringLiteral("1,00"));
}

TEST_F(TimingTest, ALocaleWithDigitsOfItsOwnShowsThemAndPreviewReadsThemBack)
{
    // This locale has digits and a decimal separator of its own, so a reader that knows only 0 to
    // 9 would fail on the cells.
    const DefaultLocale arabic(QLocale(QLocale::Arabic, QLocale::Egypt));
    TForm1& form = ShowTwoFrames();
    EXPECT_EQ(TimeCell(0), QLocale().toString(kFirstShown, 'f', 2));
    EXPECT_FALSE(TimeCell(0).contains(QLatin1Char('1'))) << "shown in the locale's digits";

    // Typed in the locale's digits and separator: "٠٫٥".
    EnterTimeInCell(0, QString::fromUtf8("\u0660\u066B\u0665"));
    EXPECT_EQ(Time(0), 31);

    // Each step lasts what its cell shows, not the half second of a cell
    // that could not be read.
    form.pgm->setCurrentCell(1, 0);
    form.Timer1Timer();
    EXPECT_EQ(form.CurrentRow(), 0);
    // Row 0 holds 31 ticks and shows 0.51, hence 510 ms. Row 1 holds the default 43 and shows
    // 0.70, hence 700 ms. Neither is the 500 that an unreadable cell would give.
    EXPECT_EQ(form.Timer1->interval(), 510);
    form.Timer1Timer();
    EXPECT_EQ(form.Timer1->interval(), 700);
    form.Timer1->stop();
}

// Adds three time edits to the UndoTest suite from undoCase.h. Each function makes its edit on row
// 1 through the same mouse and key events a user would cause.
INSTANTIATE_TEST_SUITE_P(Times, UndoTest,
                         ::testing::Values(EditCase{"TimeFromTheMenu",
                                                    [](EditorTest& t, TForm1& form) {
                                                        ChooseTime(t, form, 1, "N11");
                                                    }},
                                           EditCase{"TimeFromOther",
                                                    [](EditorTest& t, TForm1& form) {
                                                        t.prompts.texts = {QStringLiteral("2")};
                                                        ChooseTime(t, form, 1, "Other1");
                                                    }},
                                           EditCase{"TimeInTheCell",
                                                    [](EditorTest& t, TForm1& form) {
                                                        t.ClickCell(TFrameGrid::kTimeColumn, 1);
                                                        // The digit is typed on the selected cell without
                                                        // F2, so the key itself has to start the entry.
                                                        QTest::keyClick(form.pgm, Qt::Key_3);
                                                        PressEnter();
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- display mode and text lines ----

TEST_F(EditorTest, ModeZeroFromAFileShowsNoSelection)
{
    TForm1& form = Show();
    form.AddTextFrame("x");
    Arrange(form, [](TmyProject& project) { project.mode = 0; });
    // Compiled before saving, to be compared with the image after the file has been read back.
    const QByteArray bytes = Compiled(form.project());
    const QString name = files.filePath(QStringLiteral("mode0.gdf"));
    prompts.saveNames = {name};
    form.actSave->trigger();
    prompts.openNames = {name};
    form.actOpen->trigger();
    EXPECT_EQ(form.project().mode, 0);
    // The box's index is the mode less one, so mode 0 has no entry and shows as -1, no selection.
    // The box must not write a mode back when it is set this way.
    EXPECT_EQ(form.ComboBox2->currentIndex(), -1);
    EXPECT_EQ(Compiled(form.project()), bytes) << "the next save keeps mode 0";

    // Choosing a mode by hand: the record follows the box.
    form.ComboBox2->setFocus();
    // From no selection the key goes to the first entry, index 0, which is mode 1.
    QTest::keyClick(form.ComboBox2, Qt::Key_Down);
    EXPECT_EQ(form.ComboBox2->currentIndex(), 0);
    EXPECT_EQ(form.project().mode, 1);
    EXPECT_FALSE(form.saved());
}

// Keys typed into a box, the text the box then holds, and the bytes expected in the image.
struct TimeLineCase {
    const char* name;
    QString typed;
    QString shown;
    std::string bytes;
};

void PrintTo(const TimeLineCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextLineTest : public EditorTest, public ::testing::WithParamInterface<TimeLineCase> {};

// Each box takes at most 16 characters, each of U+0001 to U+00FF, and the
// next compiled image carries exactly those bytes.
TEST_P(TextLineTest, TypedLineGoesIntoTheImage)
{
    const TimeLineCase& c = GetParam();
    TForm1& form = Show();
    // The order must be that of the project's lines, as the same index is used for the box here
    // and for the decoded line below.
    QLineEdit* const edits[] = {form.Edit2, form.Edit3, form.Edit4};
    for (int line = 0; line < kTextLineCount; ++line) {
        edits[line]->setFocus();
        TypeKeys(c.typed);
        EXPECT_EQ(edits[line]->text(), c.shown) << line;
    }
    EXPECT_EQ(form.undoStack().count(), kTextLineCount) << "the keystrokes of one line are one command";
    // Compiling and then decoding checks the bytes the image really carries, and not the text kept
    // in the window.
    TMemImage image{};
    ASSERT_GE(CompileImage(form.project(), image), 0);
    const DecodeResult decoded = DecodeImage(image);
    ASSERT_TRUE(decoded);
    for (int line = 0; line < kTextLineCount; ++line)
        EXPECT_EQ(decoded.project->lines[static_cast<size_t>(line)], c.bytes) << line;
}

// The seventeenth letter is dropped. The euro sign is stored as byte 0x80 yet shown as typed. The
// arrow, U+2192, has no byte and never reaches the box, while the letters around it stay. The
// literals are split before "e" because it is a hex digit and would otherwise be read as part of
// the escape in front of it.
INSTANTIATE_TEST_SUITE_P(
    Lines, TextLineTest,
    ::testing::Values(TimeLineCase{"Plain", QStringLiteral("Sale 50%"), QStringLiteral("Sale 50%"),
                                   "Sale 50%"},
                      TimeLineCase{"SeventeenCharacters", QStringLiteral("abcdefghijklmnopq"),
                                   QStringLiteral("abcdefghijklmnop"), "abcdefghijklmnop"},
                      TimeLineCase{"TheEuroSignIsByte128", QString::fromUtf8("\xE2\x82\xAC 4,99"),
                                   QString::fromUtf8("\xE2\x82\xAC 4,99"), "\x80 4,99"},
                      TimeLineCase{"OneByteCharactersOnly",
                                   QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                                                     "e\xE2\x86\x92\xC3\xBF"),
                                   QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                                                     "e\xC3\xBF"),
                                   "Gr\xFC\xDF"
                                   "e\xFF"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumivane::testing
