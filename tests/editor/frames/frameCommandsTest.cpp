// Several frames at once: selecting them on the handle column, moving,
// deleting, duplicating, copying and pasting them (within the window,
// across positions and between two windows), and shared screens.
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QHelpEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QToolTip>

#include "editor/widgets/frameClipboard.h"
#include "model/displayFile.h"
#include "model/memoryUse.h"
#include "tests/editor/undoCase.h"

namespace lumivane::testing {
namespace {

// Joins the screens' texts in frame order. With one letter to a frame, the result shows order,
// losses and copies at once, as in "BDACE".
std::string JoinedNames(const TmyAnim& anim)
{
    std::string names;
    for (const TmyFrame& frame : anim.frames)
        names += frame.screen->text;
    return names;
}

// Sets up the five lettered frames that most tests here start from, and keeps the helpers for
// reading a position, pressing keys on the frame list and looking at the clipboard.
class FrameCommandsTest : public EditorTest {
protected:
    // Frames "A" to "E" in position 0 with times 1 to 5, "B" a drawn screen,
    // saved, the frame list focused.
    TForm1& ShowLetters()
    {
        TForm1& form = Show();
        for (int i = 0; i < 5; ++i)
            form.AddTextFrame(std::string(1, char('A' + i)));
        // Arrange records no command, so a later undo cannot take these times and pixels away.
        Arrange(form, [](TmyProject& project) {
            TmyAnim& anim = project.positions[0];
            // Every frame gets a time of its own, so a frame that was moved or pasted can be told
            // by it: B has 2, D has 4.
            for (int i = 0; i < 5; ++i)
                anim.frames[static_cast<size_t>(i)].time = static_cast<uint8_t>(i + 1);
            // Opposite corners of the 72 x 10 field: columns run from 0 to 71 and rows from 0 to
            // 9.
            anim.frames[1].screen->SetPixel(0, 0, 1);
            anim.frames[1].screen->SetPixel(71, 9, 1);
        });
        form.FillFrameList();
        // The five additions stay on the stack below this mark. A test that undoes just its own
        // commands therefore ends with saved() true.
        form.undoStack().setClean();
        form.pgm->setFocus();
        return form;
    }
    // The reference is const, but a frame holds a pointer to its screen, so tests can still draw
    // on the screen through it. Such drawing bypasses the undo stack.
    const TmyAnim& Anim(int position = 0) { return form->project().positions[static_cast<size_t>(position)]; }
    // Takes the focus back first, since tests call this after working in other widgets. Ctrl is
    // the default because most calls are shortcuts.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        form->pgm->setFocus();
        QTest::keyClick(form->pgm, static_cast<Qt::Key>(key), modifiers);
    }
    // The clipboard owns this object and replaces it when its content changes, so ask again after
    // each copy instead of keeping the pointer.
    const QMimeData* Clipboard() const { return QGuiApplication::clipboard()->mimeData(); }
};

TEST_F(FrameCommandsTest, CtrlAndShiftClicksOnTheHandleSelectSeveralRows)
{
    TForm1& form = ShowLetters();
    ClickHandle(1);
    EXPECT_EQ(form.frameCommands().SelectedFrameRows(), (std::vector<int>{1}));
    ClickHandle(3, Qt::ControlModifier);
    EXPECT_EQ(form.frameCommands().SelectedFrameRows(), (std::vector<int>{1, 3}));
    // A Ctrl click adds to the selection and also moves the current row, which decides the screen
    // shown on the canvas.
    EXPECT_EQ(form.pgm->currentRow(), 3);
    EXPECT_EQ(form.curScreen, Anim().frames[3].screen);
    ClickHandle(4, Qt::ShiftModifier);  // from the last click on
    // Shift selects from row 3, the last one clicked, to row 4. It replaces the selection, so row
    // 1 drops out.
    EXPECT_EQ(form.frameCommands().SelectedFrameRows(), (std::vector<int>{3, 4}));
    ClickHandle(0, Qt::ControlModifier);
    // Ctrl toggles: adding row 0 to {3, 4} gives {0, 3, 4}, and the second click on row 4 leaves
    // {0, 3}.
    ClickHandle(4, Qt::ControlModifier);  // out again
    EXPECT_EQ(form.frameCommands().SelectedFrameRows(), (std::vector<int>{0, 3}));
    // A plain click on a selected row without a drag selects it alone.
    ClickHandle(3);
    EXPECT_EQ(form.frameCommands().SelectedFrameRows(), (std::vector<int>{3}));
    // A name cell is the one current row, and the thumbnail column is still
    // refused as the current cell.
    ClickCell(TFrameGrid::kNameColumn, 2);
    EXPECT_EQ(form.frameCommands().SelectedFrameRows(), (std::vector<int>{2}));
    ClickCell(TFrameGrid::kThumbnailColumn, 4);
    // A thumbnail click splits the two: the current cell stays in row 2 while the canvas shows the
    // screen of row 4.
    EXPECT_EQ(form.pgm->currentRow(), 2);
    EXPECT_EQ(form.curScreen, Anim().frames[4].screen);
    EXPECT_TRUE(form.saved());
}

TEST_F(FrameCommandsTest, DraggingOneOfSeveralSelectedRowsMovesThemAllAsOneCommand)
{
    TForm1& form = ShowLetters();
    ClickHandle(1);
    ClickHandle(3, Qt::ControlModifier);
    const int commands = form.undoStack().count();
    // Grabbing the handle of D takes B along. Both land above A in their own order, so ABCDE
    // becomes BDACE.
    DragRow(3, 0);
    EXPECT_EQ(JoinedNames(Anim()), "BDACE");
    EXPECT_EQ(form.undoStack().count(), commands + 1);
    EXPECT_EQ(form.frameCommands().SelectedFrameRows(), (std::vector<int>{0, 1}))
        << "the moved rows stay selected";
    EXPECT_EQ(NameCell(1), QStringLiteral("D"));
    // B and D now sit in rows 0 and 1. Dropped past the last row they follow A, C and E.
    DragRow(0, 4);
    EXPECT_EQ(JoinedNames(Anim()), "ACEBD");
    // One undo for each drag leads back to the clean mark.
    form.actUndo->trigger();
    form.actUndo->trigger();
    EXPECT_EQ(JoinedNames(Anim()), "ABCDE");
    EXPECT_TRUE(form.saved());
}

TEST_F(FrameCommandsTest, CtrlDeleteDeletesEverySelectedFrameAsOneCommand)
{
    TForm1& form = ShowLetters();
    ClickHandle(0);
    ClickHandle(2, Qt::ControlModifier);
    ClickHandle(4, Qt::ControlModifier);
    // The gauge is read before the deletion, to check that it falls with the frames and returns to
    // exactly this value on undo.
    const int gauge = form.ProgressBar1->value();
    Key(Qt::Key_Delete);
    EXPECT_EQ(JoinedNames(Anim()), "BD");
    EXPECT_LT(form.ProgressBar1->value(), gauge);
    // Deleting takes frames out of the position but leaves their screens in the project, so this
    // count does not follow the number of frames.
    EXPECT_EQ(form.project().screens.size(), 5u) << "the screens stay in the pool";
    form.actUndo->trigger();
    EXPECT_EQ(JoinedNames(Anim()), "ABCDE");
    EXPECT_EQ(form.ProgressBar1->value(), gauge);
    EXPECT_TRUE(form.saved());
    form.actRedo->trigger();
    EXPECT_EQ(JoinedNames(Anim()), "BD");
}

TEST_F(FrameCommandsTest, DuplicateInsertsCopiesAfterTheCurrentRowKeepingTimeAndText)
{
    TForm1& form = ShowLetters();
    ClickHandle(1);
    ClickHandle(2, Qt::ControlModifier);
    // A plain click discards the selection of rows 1 and 2 made above. Only the rows clicked from
    // here on may be duplicated.
    ClickHandle(0);
    ClickHandle(1, Qt::ControlModifier);  // B and A selected, B current
    form.frameCommands().actDuplicateFrame->trigger();
    // The copies go in after row 1, the current row, in row order and not in click order: A B,
    // then the new A B, then C D E.
    ASSERT_EQ(JoinedNames(Anim()), "ABABCDE");
    // Pairs of copy and original: row 2 was made from row 0, and row 3 from row 1.
    for (const auto& [copy, original] : {std::pair{2, 0}, std::pair{3, 1}}) {
        const TmyFrame& c = Anim().frames[static_cast<size_t>(copy)];
        const TmyFrame& o = Anim().frames[static_cast<size_t>(original)];
        EXPECT_NE(c.screen, o.screen) << "a screen of its own";
        EXPECT_EQ(c.time, o.time);
        EXPECT_EQ(c.screen->text, o.screen->text);
        EXPECT_EQ(c.screen->isText, o.screen->isText);
        EXPECT_TRUE(SameLamps(*c.screen, *o.screen));
    }
    // B is drawn, not text, and its copy must stay so; a copy treated as text could lose its
    // pixels.
    EXPECT_FALSE(Anim().frames[3].screen->isText);
    EXPECT_EQ(form.frameCommands().SelectedFrameRows(), (std::vector<int>{2, 3}));
    // Editing a copy leaves the original alone.
    Anim().frames[3].screen->SetPixel(5, 5, 1);
    EXPECT_EQ(Anim().frames[1].screen->GetPixel(5, 5), 0);
    form.actUndo->trigger();
    EXPECT_EQ(JoinedNames(Anim()), "ABCDE");
    // The shortcut, and the entries of both menus.
    QTest::keyClick(form.pgm, Qt::Key_D, Qt::ControlModifier);
    // Five frames and one copy: after the undo the shortcut duplicates a single frame, not the
    // pair from before.
    EXPECT_EQ(Anim().Count(), 6);
    EXPECT_TRUE(form.MenuFrame->actions().contains(form.frameCommands().actDuplicateFrame));
    EXPECT_TRUE(form.frameCommands().PopupFrames->actions().contains(form.frameCommands().actDuplicateFrame));
}

TEST_F(FrameCommandsTest, CopyAndPasteWithinAndAcrossPositions)
{
    TForm1& form = ShowLetters();
    // Copies B and D, which are not neighbours; their times, 2 and 4, identify them after pasting.
    ClickHandle(1);
    ClickHandle(3, Qt::ControlModifier);
    Key(Qt::Key_C);
    ASSERT_TRUE(Clipboard()->hasFormat(QStringLiteral("application/x-lumivane-frames")));
    EXPECT_TRUE(form.saved()) << "copying changes nothing";

    ClickCell(TFrameGrid::kNameColumn, 2);
    const int commands = form.undoStack().count();
    Key(Qt::Key_V);
    // Row 2 held C, so the pasted B and D become rows 2 and 3 and C moves to row 4.
    ASSERT_EQ(JoinedNames(Anim()), "ABBDCDE") << "before the current row";
    EXPECT_EQ(form.undoStack().count(), commands + 1);
    // Equal lamps on a different screen: a plain paste copies and does not link.
    EXPECT_NE(Anim().frames[2].screen, Anim().frames[1].screen);
    EXPECT_TRUE(SameLamps(*Anim().frames[2].screen, *Anim().frames[1].screen));
    EXPECT_EQ(Anim().frames[2].time, 2);
    EXPECT_EQ(Anim().frames[3].time, 4);

    // Another position, on its empty row: at the end.
    SelectPosition(5);
    Key(Qt::Key_V);
    EXPECT_EQ(JoinedNames(Anim(5)), "BD");
    Key(Qt::Key_V);
    // The second paste adds after the first one and replaces nothing.
    EXPECT_EQ(JoinedNames(Anim(5)), "BDBD");
    EXPECT_NE(Anim(5).frames[1].screen, Anim(0).frames[3].screen);
    // Each paste is its own command, so one undo removes the later pair and keeps the earlier one.
    form.actUndo->trigger();
    EXPECT_EQ(JoinedNames(Anim(5)), "BD");
}

TEST_F(FrameCommandsTest, CutTakesTheFramesAwayAsOneCommand)
{
    TForm1& form = ShowLetters();
    ClickHandle(0);
    ClickHandle(4, Qt::ControlModifier);
    // Cut fills the clipboard and deletes in one command. A and E come from both ends of the list
    // and are pasted side by side.
    Key(Qt::Key_X);
    EXPECT_EQ(JoinedNames(Anim()), "BCD");
    SelectPosition(1);
    Key(Qt::Key_V);
    EXPECT_EQ(JoinedNames(Anim(1)), "AE");
    // The first undo takes back the paste in position 1, the second the cut in position 0.
    form.actUndo->trigger();
    form.actUndo->trigger();
    EXPECT_EQ(JoinedNames(Anim()), "ABCDE");
    EXPECT_TRUE(form.saved());
}

TEST_F(FrameCommandsTest, TheKeysBelongToTheCellEditorWhileANameIsEdited)
{
    TForm1& form = ShowLetters();
    ClickHandle(0);
    Key(Qt::Key_C);
    ClickCell(TFrameGrid::kNameColumn, 2);
    // Typing on a name cell opens its editor, which takes the focus. The check below makes sure
    // the next keys really go there.
    TypeKeys(QStringLiteral("x"));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, form.pgm);
    // Frames are on the clipboard, so a shortcut caught by the frame list would insert a copy of A
    // and change the joined names.
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    // Escape drops the typed text, so the name C stays and no command is recorded.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(JoinedNames(Anim()), "ABCDE");
    EXPECT_TRUE(form.saved());
}

TEST_F(FrameCommandsTest, TheClipboardCarriesOurTypeAndAPngStrip)
{
    TForm1& form = ShowLetters();
    ClickHandle(1);
    ClickHandle(2, Qt::ControlModifier);
    ClickHandle(4, Qt::ControlModifier);
    form.frameCommands().actCopyFrames->trigger();
    QImage strip;
    ASSERT_TRUE(strip.loadFromData(Clipboard()->data(QStringLiteral("image/png")), "PNG"));
    // Three frames of 10 rows each, one below the other: 3 x 10 = 30 rows, 72 pixels wide.
    ASSERT_EQ(strip.size(), QSize(72, 30));
    const int copied[] = {1, 2, 4};
    for (int frame = 0; frame < 3; ++frame) {
        const TmyScreen& screen = *Anim().frames[static_cast<size_t>(copied[frame])].screen;
        // A strip pixel is black exactly where the lamp is lit. Row 4 of the third copied frame,
        // E, is strip row 2 x 10 + 4 = 24.
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 72; ++x)
                ASSERT_EQ(strip.pixel(x, frame * 10 + y) == qRgb(0, 0, 0), screen.GetPixel(x, y) != 0)
                    << frame << ": " << x << "," << y;
    }
    // Our own type is read back through the parser, which checks the format and the fields that a
    // picture cannot carry, such as name and time.
    const TClipFramesResult read =
        FramesFromJson(Clipboard()->data(QStringLiteral("application/x-lumivane-frames")));
    ASSERT_TRUE(read.clip) << read.error.toStdString();
    EXPECT_EQ(read.clip->width, 72);
    EXPECT_EQ(read.clip->height, 10);
    ASSERT_EQ(read.clip->frames.size(), 3u);
    EXPECT_EQ(read.clip->frames[0].screen.text, "B");
    EXPECT_FALSE(read.clip->frames[0].screen.isText);
    EXPECT_EQ(read.clip->frames[2].time, 5);
}

// The clipboard keeps the frames as they were when copied, whether they are
// pasted here or read as text by another program, even when the frames are
// drawn on or deleted before that.
TEST_F(FrameCommandsTest, TheClipboardKeepsTheFramesAsTheyWereCopied)
{
    TForm1& form = ShowLetters();
    ClickHandle(1);
    form.frameCommands().actCopyFrames->trigger();
    // Changes the source after copying, directly and without a command: one lit lamp goes out, a
    // dark one is lit and the name changes. A clipboard that held only a pointer would show all
    // three.
    TmyScreen& source = *Anim().frames[1].screen;
    source.SetPixel(0, 0, 0);
    source.SetPixel(5, 5, 1);
    source.text = "Z";
    ClickHandle(1);
    Key(Qt::Key_Delete);  // the frame goes; its screen may go with it

    const TClipFramesResult asText =
        FramesFromJson(Clipboard()->data(QStringLiteral("application/x-lumivane-frames")));
    ASSERT_TRUE(asText.clip) << asText.error.toStdString();
    ASSERT_EQ(asText.clip->frames.size(), 1u);
    EXPECT_EQ(asText.clip->frames[0].screen.text, "B");
    EXPECT_EQ(asText.clip->frames[0].screen.GetPixel(0, 0), 1);
    EXPECT_EQ(asText.clip->frames[0].screen.GetPixel(5, 5), 0);

    SelectPosition(3);
    Key(Qt::Key_V);
    ASSERT_EQ(JoinedNames(Anim(3)), "B");
    const TmyScreen& pasted = *Anim(3).frames[0].screen;
    // The pasted frame must agree with the text form read earlier, so pasting here and reading
    // from outside give the same old state.
    EXPECT_TRUE(SameLamps(pasted, asText.clip->frames[0].screen));
    EXPECT_EQ(Anim(3).frames[0].time, 2);
}

// JoinedNames travel as the characters their bytes stand for, Windows-1252's
// extras (128 to 159) among them, and come back as the same bytes.
TEST_F(FrameCommandsTest, NamesOnTheClipboardAreTheCharactersTheirBytesStandFor)
{
    TForm1& form = ShowLetters();
    // The escapes are raw bytes. The one before the letter x ends there because x is not a hex
    // digit; a letter from a to f in its place would be taken into the escape.
    Anim().frames[0].screen->text = "\x80 \x93x\x94\x85\xE9";
    ClickHandle(0);
    form.frameCommands().actCopyFrames->trigger();
    const QJsonDocument json =
        QJsonDocument::fromJson(Clipboard()->data(QStringLiteral("application/x-lumivane-frames")));
    // Looks at the JSON itself and not through FramesFromJson, since equal mistakes in writing and
    // reading would cancel out in a round trip.
    EXPECT_EQ(json[QStringLiteral("frames")][0][QStringLiteral("name")].toString(),
              QStringLiteral("\u20AC \u201Cx\u201D\u2026\u00E9"));

    form.pozicia->setCurrentRow(3);
    Key(Qt::Key_V);
    ASSERT_EQ(Anim(3).Count(), 1);
    EXPECT_EQ(Anim(3).frames[0].screen->text, "\x80 \x93x\x94\x85\xE9");

    // Another program's frames named in those characters paste as their bytes.
    auto* data = new QMimeData;
    data->setData(
        QStringLiteral("application/x-lumivane-frames"),
        QStringLiteral(R"({"width": 72, "height": 10, "frames": [{"name": "\u2014\u0160", "time": 3,)"
                       R"( "pixels": ["%1", "%1", "%1", "%1", "%1", "%1", "%1", "%1", "%1", "%1"]}]})")
            .arg(QString(72, QLatin1Char('0')))
            .toUtf8());
    // The clipboard takes ownership of the object, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    form.pozicia->setCurrentRow(4);
    Key(Qt::Key_V);
    ASSERT_EQ(Anim(4).Count(), 1) << prompts.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Anim(4).frames[0].screen->text, "\x97\x8A");
}

TEST_F(FrameCommandsTest, DamagedFramesOnTheClipboardAreRefusedWithAReason)
{
    ShowLetters();
    // In turn: no JSON at all, a time of 300 that does not fit the byte a frame keeps it in, a
    // single row of two pixels where ten of 72 are due, and a width of zero.
    const char* damaged[] = {
        "not json",
        R"({"width": 72, "height": 10, "frames": [{"name": "x", "time": 300, "pixels": []}]})",
        R"({"width": 72, "height": 10, "frames": [{"name": "x", "time": 3, "pixels": ["01"]}]})",
        R"({"width": 0, "height": 10, "frames": []})",
    };
    for (const char* json : damaged) {
        auto* data = new QMimeData;
        data->setData(QStringLiteral("application/x-lumivane-frames"), json);
        QGuiApplication::clipboard()->setMimeData(data);
        Key(Qt::Key_V);
    }
    // One message for each attempt: a refusal neither goes unreported nor stops the next paste
    // from being tried.
    EXPECT_EQ(prompts.messages.size(), 4);
    for (const QString& message : prompts.messages)
        EXPECT_TRUE(message.startsWith(QStringLiteral("The frames on the clipboard cannot be pasted: ")))
            << message.toStdString();
    EXPECT_EQ(JoinedNames(Anim()), "ABCDE");
}

TEST_F(FrameCommandsTest, TwoEditorsShareFramesThroughTheSystemClipboard)
{
    TForm1& first = ShowLetters();
    // The second window shares the settings and the scripted prompts with the first, so messages
    // from either end up in the same list.
    TForm1 second(TEditorSetup{store, prompts, {ShippedFonts()}});
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));

    ClickHandle(1);
    ClickHandle(3, Qt::ControlModifier);
    first.frameCommands().actCopyFrames->trigger();
    second.pozicia->setCurrentRow(2);
    second.pgm->setFocus();
    QTest::keyClick(second.pgm, Qt::Key_V,
                    Qt::ControlModifier | Qt::AltModifier);  // a link only within a project
    const TmyAnim& pasted = second.project().positions[2];
    ASSERT_EQ(JoinedNames(pasted), "BD");
    // Although the keys asked for links, the second project gets two screens of its own; a pointer
    // into another project's screens must not end up here.
    EXPECT_EQ(second.project().screens.size(), 2u);
    EXPECT_TRUE(SameLamps(*pasted.frames[0].screen, *Anim().frames[1].screen));
    EXPECT_EQ(pasted.frames[1].time, 4);
    EXPECT_FALSE(second.saved());
    EXPECT_TRUE(first.saved());

    // A project of another format refuses them, naming both formats.
    second.undoStack().setClean();
    // The paste above would otherwise count as unsaved work, and no answer to a question about
    // saving is scripted here.
    ASSERT_TRUE(second.NewProject(48, 16));
    second.frameCommands().PasteFramesClick();
    // Compares the whole list, so it also shows that the earlier paste between equal formats gave
    // no message.
    EXPECT_EQ(
        prompts.messages,
        QStringList{QStringLiteral(
            "The frames on the clipboard are for a 72 x 10 sign; this project is for a 48 x 16 sign.")});
    EXPECT_EQ(second.project().positions[0].Count(), 0);
    EXPECT_TRUE(second.saved());
    // TearDown clears the stack only of the fixture's own window; this one has to do it before it
    // goes out of scope.
    second.undoStack().clear();
}

// A display file whose screen "S" is shown by rows 0 and 2 of position 0 and
// row 1 of position 4.
QString WriteSharedFile(const QString& folder)
{
    TmyProject project;
    // Sharing means several frames holding the same screen pointer, so this one pointer is added
    // three times below.
    TmyScreen* shared = project.AddScreen();
    shared->text = "S";
    shared->SetPixel(3, 3, 1);
    TmyScreen* own = project.AddScreen();
    own->text = "O";
    TmyScreen* other = project.AddScreen();
    other->text = "X";
    // The three frames in position 0 have different times, which shows that sharing covers the
    // screen but not the time.
    project.positions[0].Add(shared, 10);
    project.positions[0].Add(own, 20);
    project.positions[0].Add(shared, 30);
    project.positions[4].Add(other, 1);
    project.positions[4].Add(shared, 2);
    TMemImage image{};
    const int last = CompileImage(project, image);
    const QString name = folder + QStringLiteral("/shared.gdf");
    // EXPECT and not ASSERT, because an ASSERT returns without a value and cannot stand in a
    // function that returns a QString.
    EXPECT_EQ(WriteDisplayFile(name.toStdString(), image, last), "");
    return name;
}

// How many pixels of the link mark's colour a row's thumbnail cell shows.
int LinkMarkPixels(EditorTest& test, TForm1& form, int row)
{
    // Grabs the viewport, not the whole table, because Cell gives its rectangle in viewport
    // coordinates.
    const QImage shot = form.pgm->viewport()->grab().toImage();
    const QRect cell = test.Cell(TFrameGrid::kThumbnailColumn, row);
    int count = 0;
    // The bounds are inclusive: QRect's bottom() and right() are the last row and column inside
    // the rectangle.
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            count += shot.pixel(x, y) == qRgb(255, 128, 0) ? 1 : 0;
    return count;
}

TEST_F(FrameCommandsTest, SharedScreensShowALinkMarkAndNameTheirOtherPlaces)
{
    TForm1& form = Show();
    ASSERT_TRUE(form.LoadFromFile(WriteSharedFile(files.path())));
    EXPECT_GT(LinkMarkPixels(*this, form, 0), 0);
    EXPECT_EQ(LinkMarkPixels(*this, form, 1), 0);
    EXPECT_GT(LinkMarkPixels(*this, form, 2), 0);
    // LinkHint takes a row counted from 0 but its text counts rows from 1. For row 0 it names row
    // 2 as "row 3" and row 1 of position 4 as "position 04, row 2", and leaves out the row asked
    // about.
    EXPECT_EQ(form.frameCommands().LinkHint(0),
              QStringLiteral("Shared screen, also shown in position 00, row 3; position 04, row 2"));
    EXPECT_EQ(form.frameCommands().LinkHint(1), QString());

    // The hint is the thumbnail's tooltip.
    const QPoint at = Cell(TFrameGrid::kThumbnailColumn, 2).center();
    // Sending the event directly avoids waiting for the mouse to rest on the cell.
    QHelpEvent help(QEvent::ToolTip, at, form.pgm->viewport()->mapToGlobal(at));
    QApplication::sendEvent(form.pgm->viewport(), &help);
    EXPECT_EQ(QToolTip::text(),
              QStringLiteral("Shared screen, also shown in position 00, row 1; position 04, row 2"));
    QToolTip::hideText();

    // A screen reader hears it in the thumbnail cell's description.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(form.pgm);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    // A missing cell gives "no cell" and not an empty text, so the check that row 1 has no
    // description cannot pass just because the cell was not found.
    const auto description = [&](int row) {
        QAccessibleInterface* cell =
            table->tableInterface()->cellAt(row, TFrameGrid::TableColumn(TFrameGrid::kThumbnailColumn));
        return cell != nullptr ? cell->text(QAccessible::Description) : QStringLiteral("no cell");
    };
    EXPECT_EQ(description(0), form.frameCommands().LinkHint(0));
    EXPECT_EQ(description(1), QString());
    EXPECT_EQ(description(2),
              QStringLiteral("Shared screen, also shown in position 00, row 1; position 04, row 2"));
}

TEST_F(FrameCommandsTest, UnlinkGivesTheCurrentFrameItsOwnCopy)
{
    TForm1& form = Show();
    ASSERT_TRUE(form.LoadFromFile(WriteSharedFile(files.path())));
    // Kept for the comparisons below: after the unlink row 2 must have another screen, and after
    // the undo this very one again.
    TmyScreen* shared = Anim().frames[0].screen;
    ClickCell(TFrameGrid::kNameColumn, 2);
    const int commands = form.undoStack().count();
    form.frameCommands().actUnlinkFrame->trigger();
    EXPECT_EQ(form.undoStack().count(), commands + 1);
    TmyScreen* own = Anim().frames[2].screen;
    EXPECT_NE(own, shared);
    EXPECT_TRUE(SameLamps(*own, *shared));
    EXPECT_EQ(own->text, "S");
    EXPECT_EQ(Anim().frames[2].time, 30);
    EXPECT_EQ(form.curScreen, own);
    EXPECT_EQ(LinkMarkPixels(*this, form, 2), 0);
    // Row 0 now shares only with position 04; the unlinked row 2 is gone from the hint.
    EXPECT_EQ(form.frameCommands().LinkHint(0),
              QStringLiteral("Shared screen, also shown in position 04, row 2"));
    // The image now stores the screen twice.
    EXPECT_EQ(MeasureMemory(form.project()).screens, 4);
    form.actUndo->trigger();
    // Undo brings back the pointer itself, not an equal screen, and with it the link.
    EXPECT_EQ(Anim().frames[2].screen, shared);
    EXPECT_TRUE(form.saved());
    // A frame that shares nothing has nothing to unlink.
    ClickCell(TFrameGrid::kNameColumn, 1);
    // Row 1 shows a screen of its own, so the action must not record a command; otherwise saved()
    // would turn false.
    form.frameCommands().actUnlinkFrame->trigger();
    EXPECT_TRUE(form.saved());
}

TEST_F(FrameCommandsTest, PasteAsLinkShowsTheVeryScreensOfThisProject)
{
    TForm1& form = ShowLetters();
    ClickHandle(1);
    Key(Qt::Key_C);
    SelectPosition(3);
    Key(Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_EQ(Anim(3).Count(), 1);
    // The same pointer, unlike after a plain paste, so drawing on either frame changes both.
    EXPECT_EQ(Anim(3).frames[0].screen, Anim(0).frames[1].screen);
    EXPECT_EQ(Anim(3).frames[0].time, 2);
    // A to E are five screens, and the linked frame in position 3 adds none.
    EXPECT_EQ(MeasureMemory(form.project()).screens, 5) << "stored once";
    EXPECT_GT(LinkMarkPixels(*this, form, 0), 0);
    EXPECT_EQ(form.frameCommands().LinkHint(0),
              QStringLiteral("Shared screen, also shown in position 00, row 2"));

    // After New the frames come from another project: copies.
    prompts.yesNoCancel = {TUserPrompts::Answer::No};
    // The new project has the same format, so the paste is accepted and only the change of project
    // turns the link into a copy.
    ASSERT_TRUE(form.NewProject(72, 10));
    form.frameCommands().PasteLinkClick();
    EXPECT_EQ(JoinedNames(Anim()), "B");
    EXPECT_EQ(form.project().screens.size(), 1u);
}

// Frame commands as undoable edits on "A", "B", "C" with "B" current.
INSTANTIATE_TEST_SUITE_P(
    FrameCommands, UndoTest,
    ::testing::Values(
        EditCase{"DeleteTwoFrames",
                 [](EditorTest& t, TForm1& form) {
                     // B is already selected as the current row; Ctrl adds A, so the delete leaves
                     // only C.
                     t.ClickHandle(0, Qt::ControlModifier);
                     QTest::keyClick(form.pgm, Qt::Key_Delete, Qt::ControlModifier);
                 }},
        EditCase{"MoveTwoFrames",
                 [](EditorTest& t, TForm1&) {
                     // Starts the selection afresh with A and then adds B. Dragging B onto the
                     // last row takes both below C, giving C, A, B.
                     t.ClickHandle(0);
                     t.ClickHandle(1, Qt::ControlModifier);
                     t.DragRow(1, 2);
                 }},
        EditCase{"Duplicate",
                 [](EditorTest&, TForm1& form) { form.frameCommands().actDuplicateFrame->trigger(); }},
        EditCase{"Cut", [](EditorTest&, TForm1& form) { form.frameCommands().actCutFrames->trigger(); }},
        EditCase{"Paste",
                 [](EditorTest&, TForm1& form) {
                     // Copying records nothing, so copy and paste together still meet the rule of
                     // one command for each edit.
                     form.frameCommands().actCopyFrames->trigger();
                     form.frameCommands().actPasteFrames->trigger();
                 }},
        EditCase{"PasteAsLink",
                 [](EditorTest&, TForm1& form) {
                     // The link adds a frame but no screen. The compiled image must differ all the
                     // same, because the position now shows one frame more.
                     form.frameCommands().actCopyFrames->trigger();
                     form.frameCommands().actPasteLink->trigger();
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumivane::testing
