// The font editor, driven as a user does: the grid's tools on a glyph and
// their undo, the width handle, whole glyphs copied and pasted, Save into
// the user's fonts folder and the font list, New font, BDF out and the
// legibility findings.
#include <QComboBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <functional>

#include "editor/canvas/glyphGrid.h"
#include "editor/canvas/lampClipboard.h"
#include "editor/content/fontEdit.h"
#include "editor/content/fontEditor.h"
#include "editor/content/fontEditorFeature.h"
#include "editor/content/fontImportFeature.h"
#include "editor/content/glyphTable.h"
#include "editor/content/newFontDialog.h"
#include "editor/widgets/actionRegistry.h"
#include "editor/widgets/lampView.h"
#include "editor/widgets/oneByteValidator.h"
#include "tests/editor/editorFixture.h"
#include "tests/text/fontFixtures.h"
#include "text/fontAtHeight.h"
#include "text/fontImport.h"
#include "text/legibility.h"
#include "text/renderText.h"

namespace lumivane::testing {
namespace {

using test::GlyphOf;
using test::GlyphRowsText;
using Rows = std::vector<std::string>;

// A font of 5 rows: an A with a blank column at its right, an H, an empty
// B, and every other glyph the legibility check looks at standing apart
// from the rest (three rows spell a number of its own).
TmyChars SmallFont()
{
    // The A is drawn four columns wide in a glyph of width 5, so column 4 is its blank column. The
    // later cases use it to tell a change of width from a change of lamps.
    TmyChars font = test::LegibleFont(5, 0);
    font.name = "05 Small";
    font.chars['A'] = GlyphOf(5, {".##.", "#..#", "####", "#..#", "#..#"});
    font.chars['H'] = GlyphOf(4, {"#..#", "#..#", "####", "#..#", "#..#"});
    font.chars['B'] = TMyChar{};
    return font;
}

// The helpers are public because the lambdas in the case table are not members and call them
// through a reference to the fixture. The mouse helpers work in cells (column, then row), and the
// results are read from the font being edited, not from the widget.
class FontEditorTest : public EditorTest {
public:
    // The font editor on a font, glyph `code` chosen.
    TFontEditor& EditFont(const TmyChars& font, int code = 'A')
    {
        // A test that needs the main window before the editor calls ShowWithUserFonts itself; the
        // window it made is then kept, so font counts it took stay comparable.
        if (!form)
            ShowWithUserFonts();
        TFontEditor& editor = form->fontEditor().Editor();
        editor.Open(font);
        editor.show();
        // The mouse helpers take their positions from the grid's cell rectangles, so the window
        // has to be up before a test clicks.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&editor));
        editor.ChooseCode(code);
        return editor;
    }
    TGlyphGrid& Grid(TFontEditor& editor) { return *qobject_cast<TGlyphGrid*>(editor.GlyphGrid); }
    // The point is in the coordinates of the inner pixel grid, the widget that Click and Drag send
    // their mouse events to.
    QPoint At(TFontEditor& editor, int column, int row)
    {
        return Grid(editor).Grid().CellRect(column, row).center();
    }
    void Click(TFontEditor& editor, int column, int row, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(&Grid(editor).Grid(), button, modifiers, At(editor, column, row));
    }
    // Both points are cells, x the column and y the row, not pixels. The mouse jumps from the
    // first cell to the last in one move, so a tool has to fill in the cells between: a drag from
    // {5, 0} to {5, 4} must light five lamps.
    void Drag(TFontEditor& editor, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
    {
        TPixelGrid& grid = Grid(editor).Grid();
        QTest::mousePress(&grid, Qt::LeftButton, modifiers, At(editor, from.x(), from.y()));
        QTest::mouseMove(&grid, At(editor, to.x(), to.y()));
        QTest::mouseRelease(&grid, Qt::LeftButton, modifiers, At(editor, to.x(), to.y()));
    }
    // The enum's value is the index, so the editor's tool actions have to stand in the order of
    // TGlyphTool.
    void Tool(TFontEditor& editor, TGlyphTool tool) { editor.toolActions[static_cast<size_t>(tool)]->trigger(); }
    // The expected rows have eight characters whatever the glyph's width, so lamps beyond the
    // width are compared too.
    static Rows GlyphRows(TFontEditor& editor, int code)
    {
        return GlyphRowsText(editor.Edit().Glyph(static_cast<uint8_t>(code)), editor.Edit().Font().height);
    }
    QString FontFile(const QString& name) const { return userFonts + QLatin1Char('/') + name + QStringLiteral(".fnt"); }
};

// ---- every edit is one command that undo takes back ----

struct GlyphEditCase {
    const char* name;
    // Runs with A chosen and must leave one command on the undo stack, however many mouse or key
    // events it sends.
    std::function<void(FontEditorTest&, TFontEditor&)> edit;
    Rows rows;  // A after the edit
    // The width after the edit; it is 5 before, and undo must bring that back.
    int width;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
// failure instead of the bytes of the struct.
void PrintTo(const GlyphEditCase& c, std::ostream* os)
{
    *os << c.name;
}

// The parameter is mixed in here rather than in FontEditorTest, so that the plain TEST_F tests
// below can share the same helpers.
class GlyphEditTest : public FontEditorTest, public ::testing::WithParamInterface<GlyphEditCase> {};

// Applies the case's edit to a fresh A, then checks the font first and the views after it, and
// last goes back and forward once on the undo stack.
TEST_P(GlyphEditTest, OneCommandThatUndoTakesBack)
{
    const GlyphEditCase& c = GetParam();
    TFontEditor& editor = EditFont(SmallFont());
    const Rows before = GlyphRows(editor, 'A');
    // Checked before the edit as well, so that the mark found afterwards can only come from the
    // edit.
    EXPECT_FALSE(editor.GlyphTable->ItemOf('A')->data(Qt::AccessibleTextRole).toString().contains("changed"));

    c.edit(*this, editor);
    EXPECT_EQ(GlyphRows(editor, 'A'), c.rows);
    EXPECT_EQ(editor.Edit().Glyph('A').width, c.width);
    // A gesture of several events has to end up as one command: the pencil's drag, two steps of
    // the width box, or a paste moved by four keys and put down.
    EXPECT_EQ(editor.Edit().Stack().count(), 1);
    EXPECT_TRUE(editor.isWindowModified());
    // The grid, the table, the width box and the sample line follow.
    EXPECT_EQ(GlyphRowsText(GlyphFromPicture(editor.GlyphGrid->Lamps(), c.width), 5), c.rows);
    EXPECT_EQ(editor.WidthBox->value(), c.width);
    EXPECT_TRUE(editor.GlyphTable->ItemOf('A')->data(Qt::AccessibleTextRole).toString().contains("changed"));
    // The sample line is compared with a fresh rendering of the same text by a font list that
    // holds just a copy of the edited font, at index 0. A sample still drawn with the font before
    // the edit would differ wherever the text has an A with changed lamps or width.
    TmyFonts fonts;
    fonts.Add(std::make_unique<TmyChars>(editor.Edit().Font()));
    TmyScreen expected(72, 10);
    RenderText(expected, OneByteBytes(editor.SampleBox->text()), fonts, 0);
    for (int x = 0; x < 72; ++x)
        for (int y = 0; y < 10; ++y)
            ASSERT_EQ(editor.Sample().GetPixel(x, y), expected.GetPixel(x, y)) << x << "," << y;

    // One undo must restore lamps, width and both marks of a change, the window's and the table's.
    // An edit split into two commands would come back only halfway here.
    editor.actFontUndo->trigger();
    EXPECT_EQ(GlyphRows(editor, 'A'), before);
    EXPECT_EQ(editor.Edit().Glyph('A').width, 5);
    EXPECT_FALSE(editor.isWindowModified());
    EXPECT_FALSE(editor.GlyphTable->ItemOf('A')->data(Qt::AccessibleTextRole).toString().contains("changed"));
    // Redo has to give the edit's rows from the stack alone, as the case's lambda is not run a
    // second time.
    editor.actFontRedo->trigger();
    EXPECT_EQ(GlyphRows(editor, 'A'), c.rows);
}

// SmallFont's A in all eight columns. It is also the expected result of the cases that change the
// width alone: at width 3 the lamps of column 3 stay lit, so a glyph made narrower loses nothing.
const Rows kA = {".##.....", "#..#....", "####....", "#..#....", "#..#...."};

// The pencil cases choose no tool, so the pencil must be the one active after opening. Fit width
// gives 4 because column 3 is the last one lit. Shifting right and flipping end in the same rows:
// the A is symmetrical and the flip works within the width of 5, so column 0 goes to 4 and column
// 3 to 1, which looks like a shift by one column.
INSTANTIATE_TEST_SUITE_P(
    Tools, GlyphEditTest,
    ::testing::Values(
        GlyphEditCase{"Pencil", [](auto& t, auto& e) { t.Click(e, 4, 0); },
                      {".##.#...", "#..#....", "####....", "#..#....", "#..#...."}, 5},
        GlyphEditCase{"PencilStroke", [](auto& t, auto& e) { t.Drag(e, {5, 0}, {5, 4}); },
                      {".##..#..", "#..#.#..", "####.#..", "#..#.#..", "#..#.#.."}, 5},
        GlyphEditCase{"PencilRightButtonDarkens", [](auto& t, auto& e) { t.Click(e, 0, 4, Qt::RightButton); },
                      {".##.....", "#..#....", "####....", "#..#....", "...#...."}, 5},
        GlyphEditCase{"Erase",
                      [](auto& t, auto& e) {
                          // Row 2 is lit in columns 0 to 3 and the drag covers just these, so the
                          // row goes dark while its neighbours stay as they were.
                          t.Tool(e, TGlyphTool::Erase);
                          t.Drag(e, {0, 2}, {3, 2});
                      },
                      {".##.....", "#..#....", "........", "#..#....", "#..#...."}, 5},
        GlyphEditCase{"Line",
                      [](auto& t, auto& e) {
                          // The line runs to column 7 although the glyph is 5 wide; the tools
                          // reach lamps beyond the width, and the width does not grow.
                          t.Tool(e, TGlyphTool::Line);
                          t.Drag(e, {0, 0}, {7, 0});
                      },
                      {"########", "#..#....", "####....", "#..#....", "#..#...."}, 5},
        GlyphEditCase{"Box",
                      [](auto& t, auto& e) {
                          // The box is an outline: rows 1 and 3 are lit in columns 5 to 7, while
                          // row 2 gets columns 5 and 7 and keeps (6, 2) dark.
                          t.Tool(e, TGlyphTool::Box);
                          t.Drag(e, {5, 1}, {7, 3});
                      },
                      {".##.....", "#..#.###", "####.#.#", "#..#.###", "#..#...."}, 5},
        GlyphEditCase{"Fill",
                      [](auto& t, auto& e) {
                          // The cell (1, 1) and its neighbour (2, 1) are shut in by lit lamps
                          // above, below and at both sides, so two lamps are filled. The dark
                          // corner (0, 0) touches (1, 1) only diagonally and must stay dark: the
                          // fill does not pass through corners.
                          t.Tool(e, TGlyphTool::Fill);
                          t.Click(e, 1, 1);
                      },
                      {".##.....", "####....", "####....", "#..#....", "#..#...."}, 5},
        GlyphEditCase{"SelectAndMove",
                      [](auto& t, auto& e) {
                          t.Tool(e, TGlyphTool::Select);
                          // The first drag selects columns 0 to 3 of rows 3 and 4. The second
                          // starts inside that selection and so moves it, by four columns to the
                          // right and one row up. Row 3's "#..#" lands in row 2 beside the "####"
                          // there, giving "#####..#", and row 4 is left empty.
                          t.Drag(e, {0, 3}, {3, 4});
                          t.Drag(e, {0, 3}, {4, 2});
                          // Ends the gesture so that the move is settled in the glyph before the
                          // test reads it and counts the commands.
                          e.GlyphGrid->EndGesture();
                      },
                      {".##.....", "#..#....", "#####..#", "....#..#", "........"}, 5},
        GlyphEditCase{"SelectCopyAndPasteLamps",
                      [](auto& t, auto& e) {
                          t.Tool(e, TGlyphTool::Select);
                          // With lamps selected, copy takes these two and not the whole glyph.
                          t.Drag(e, {1, 0}, {2, 0});
                          e.actFontCopy->trigger();
                          e.actFontPaste->trigger();
                          // At one column a key, four keys bring the two lamps to columns 4 and 5
                          // from columns 0 and 1, so the paste begins at the left edge and not
                          // where the lamps were copied. Column 0 is dark again in the result:
                          // passing over cells leaves no trace.
                          QTest::keyClick(&t.Grid(e).Grid(), Qt::Key_Right);
                          QTest::keyClick(&t.Grid(e).Grid(), Qt::Key_Right);
                          QTest::keyClick(&t.Grid(e).Grid(), Qt::Key_Right);
                          QTest::keyClick(&t.Grid(e).Grid(), Qt::Key_Right);
                          // Return puts the pasted lamps down; the paste, the four moves and this
                          // key make one command together.
                          QTest::keyClick(&t.Grid(e).Grid(), Qt::Key_Return);
                      },
                      {".##.##..", "#..#....", "####....", "#..#....", "#..#...."}, 5},
        GlyphEditCase{"SpaceLightsTheCurrentLamp",
                      [](auto& t, auto& e) {
                          // Drawing without the mouse: the current cell is set beyond the width,
                          // in column 6, and Space must light that lamp and no other.
                          t.Grid(e).Grid().SetCurrentCell(6, 4);
                          QTest::keyClick(&t.Grid(e).Grid(), Qt::Key_Space);
                      },
                      {".##.....", "#..#....", "####....", "#..#....", "#..#..#."}, 5},
        GlyphEditCase{"Width",
                      [](auto& t, auto& e) {
                          TGlyphGrid& grid = t.Grid(e);
                          QWidget* ruler = grid.findChild<QWidget*>(QStringLiteral("WidthHandle"));
                          // HandlePoint answers in the grid's coordinates while the events go to
                          // the ruler, a descendant of it, so the points are mapped before use.
                          const QPoint from = ruler->mapFrom(&grid, grid.HandlePoint(5));
                          const QPoint to = ruler->mapFrom(&grid, grid.HandlePoint(3));
                          QTest::mousePress(ruler, Qt::LeftButton, {}, from);
                          // The drag passes width 4 on its way to 3. The width in between must not
                          // become a command of its own.
                          QTest::mouseMove(ruler, ruler->mapFrom(&grid, grid.HandlePoint(4)));
                          QTest::mouseMove(ruler, to);
                          QTest::mouseRelease(ruler, Qt::LeftButton, {}, to);
                      },
                      kA, 3},
        GlyphEditCase{"WidthBox",
                      [](auto&, auto& e) {
                          // Two separate steps, 5 to 4 and 4 to 3, have to merge into one command
                          // for the count and the single undo to hold.
                          e.WidthBox->stepDown();
                          e.WidthBox->stepDown();
                      },
                      kA, 3},
        GlyphEditCase{"FitWidth", [](auto&, auto& e) { e.actFontFitWidth->trigger(); }, kA, 4},
        GlyphEditCase{"ShiftRight", [](auto&, auto& e) { e.shiftActions[1]->trigger(); },
                      {"..##....", ".#..#...", ".####...", ".#..#...", ".#..#..."}, 5},
        GlyphEditCase{"FlipHorizontally", [](auto&, auto& e) { e.flipActions[0]->trigger(); },
                      {"..##....", ".#..#...", ".####...", ".#..#...", ".#..#..."}, 5},
        GlyphEditCase{"PasteAGlyphOfAnotherCode",
                      [](auto&, auto& e) {
                          // Nothing is selected, so copy takes the whole H. Paste puts it at the
                          // code now chosen, A, not back at H, and brings H's width of 4 along
                          // with its lamps.
                          e.ChooseCode('H');
                          e.actFontCopy->trigger();
                          e.ChooseCode('A');
                          e.actFontPaste->trigger();
                      },
                      {"#..#....", "#..#....", "####....", "#..#....", "#..#...."}, 4}),
    CaseName);

TEST_F(FontEditorTest, AStrokeInProgressEndsBeforeAnUndo)
{
    TFontEditor& editor = EditFont(SmallFont());
    // A first finished command. If the undo dropped the open stroke instead of keeping it, this
    // click would be the one taken back, and its lamp in the corner would be gone.
    Click(editor, 7, 0);
    TPixelGrid& grid = Grid(editor).Grid();
    QTest::mousePress(&grid, Qt::LeftButton, {}, At(editor, 7, 4));
    QTest::mouseMove(&grid, At(editor, 6, 4));
    editor.actFontUndo->trigger();  // the stroke is kept, then undone
    // The button comes up after the stroke has already been ended, and this must not add a
    // command. A push here would replace the undone command: the count would still be 2 but the
    // index would be 2, which is why the index is checked too.
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, At(editor, 6, 4));
    EXPECT_EQ(GlyphRows(editor, 'A'), (Rows{".##....#", "#..#....", "####....", "#..#....", "#..#...."}));
    EXPECT_EQ(editor.Edit().Stack().count(), 2);
    EXPECT_EQ(editor.Edit().Stack().index(), 1);
}

TEST_F(FontEditorTest, AGlyphPastedBackAtItsOwnCode)
{
    TFontEditor& editor = EditFont(SmallFont());
    editor.actFontCopy->trigger();
    editor.actFontCut->trigger();  // A is empty now
    EXPECT_TRUE(GlyphRows(editor, 'A') == Rows(5, "........"));
    // Z is chosen so that the code to paste at can come only from the copied glyph. A paste at the
    // chosen code would change Z and leave A empty.
    editor.ChooseCode('Z');
    editor.actFontPasteToCode->trigger();
    EXPECT_EQ(editor.CurrentCode(), 'A');
    EXPECT_EQ(GlyphRows(editor, 'A'), kA);
    EXPECT_EQ(editor.Edit().Glyph('A').width, 5);
    EXPECT_EQ(editor.Edit().Glyph('Z').width, 8) << "Z untouched";
    // The cut and the paste are the two commands; copying and choosing a code add none.
    EXPECT_EQ(editor.Edit().Stack().count(), 2);
}

// ---- Save and the font list ----

TEST_F(FontEditorTest, SaveWritesTheUsersFolderAndTheFontListFollowsAtOnce)
{
    TForm1& form = ShowWithUserFonts();
    // The number of entries before the save is also the index that a font appended to the list
    // gets, and it is used both ways below.
    const int shipped = form.ComboBox1->count();
    TFontEditor& editor = EditFont(SmallFont());
    Click(editor, 7, 0);
    ASSERT_TRUE(editor.SaveClick());
    // The file must match the edited font byte for byte, with the length that FontFileSize gives
    // for five rows.
    EXPECT_EQ(ReadAll(FontFile("05 Small")), QByteArray(reinterpret_cast<const char*>(FontFileBytes(editor.Edit().Font()).data()),
                                                        static_cast<qsizetype>(FontFileSize(5))));
    ASSERT_EQ(form.ComboBox1->count(), shipped + 1);
    EXPECT_EQ(form.ComboBox1->currentText(), QStringLiteral("05 Small"));
    EXPECT_EQ(form.fontIndex, shipped);
    // Asks the main window's own font list, which has to hold the new lamp, not just the new name
    // in the box.
    EXPECT_TRUE(form.fonts().GlyphPixel(shipped, 'A', 7, 0));
    EXPECT_FALSE(editor.isWindowModified());

    // Its own file again: no question, and the list's entry changes.
    Click(editor, 7, 1);
    ASSERT_TRUE(editor.SaveClick());
    EXPECT_EQ(form.ComboBox1->count(), shipped + 1);
    EXPECT_TRUE(form.fonts().GlyphPixel(shipped, 'A', 7, 1));
    // No question has been put up to here, neither for the new file nor for writing over the
    // editor's own.
    EXPECT_EQ(prompts.asked, QStringList());

    // Opened again from the list, it is still its own file.
    form.fontEditor().EditFontClick();
    Click(editor, 7, 2);
    ASSERT_TRUE(editor.SaveClick());
    EXPECT_EQ(prompts.asked, QStringList());
    // Editing the listed font and saving it changes the entry in place; a second entry for the
    // same file would make the count grow.
    EXPECT_EQ(form.ComboBox1->count(), shipped + 1);
    EXPECT_TRUE(form.fonts().GlyphPixel(shipped, 'A', 7, 2));
}

TEST_F(FontEditorTest, AnotherFontsFileIsReplacedOnlyWhenTheUserSaysSo)
{
    QDir().mkpath(userFonts);
    // The file is written before the main window is shown, so that its font is already in the list
    // and in the count taken below.
    const std::vector<uint8_t> theirs = FontFileBytes(test::UniformFont(5, 2, 0xC0));
    test::WriteBytes(FontFile("05 Small").toStdString(), theirs);
    TForm1& form = ShowWithUserFonts();
    const int count = form.ComboBox1->count();
    TFontEditor& editor = EditFont(SmallFont());
    Click(editor, 7, 0);

    // The answers are laid out in advance and taken in order. After No the file must keep its old
    // bytes and the editor its unsaved change.
    prompts.yesNoCancel = {TUserPrompts::Answer::No};
    EXPECT_FALSE(editor.SaveClick());
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0], FontFile("05 Small") + QStringLiteral(" exists. Replace it?"));
    EXPECT_EQ(ReadAll(FontFile("05 Small")), QByteArray(reinterpret_cast<const char*>(theirs.data()),
                                                        static_cast<qsizetype>(theirs.size())));
    EXPECT_TRUE(editor.isWindowModified());

    prompts.yesNoCancel = {TUserPrompts::Answer::Yes};
    EXPECT_TRUE(editor.SaveClick());
    // Reads the file back through the parser, with the bytes turned from a QByteArray into the
    // vector that ParseFont takes.
    const ParsedFont saved = ParseFont(
        [&] {
            const QByteArray bytes = ReadAll(FontFile("05 Small"));
            return std::vector<uint8_t>(bytes.begin(), bytes.end());
        }(),
        "05 Small");
    ASSERT_TRUE(saved) << saved.error;
    // The leftmost lamp is the highest bit: ".##....#" is 0110 0001, or 0x61. The last bit is the
    // lamp clicked in column 7.
    EXPECT_EQ(saved.font->chars['A'].rows[0], 0x61);
    EXPECT_EQ(form.ComboBox1->count(), count) << "the font of that file is replaced in the list";
    // The other font came last in the list, so its index is count - 1, and that entry must now
    // show the saved lamp.
    EXPECT_TRUE(form.fonts().GlyphPixel(count - 1, 'A', 7, 0));
}

TEST_F(FontEditorTest, ANameThatBreaksTheRuleIsRefused)
{
    TForm1& form = ShowWithUserFonts();
    const int count = form.ComboBox1->count();
    TFontEditor& editor = EditFont(SmallFont());
    // One name climbs out of the folder, one begins with a dot and one is empty. For the empty
    // name the message begins with the colon itself.
    for (const QString& name : {QStringLiteral("../up"), QStringLiteral(".hidden"), QString()}) {
        // Cleared for each name, so that the single message counted below belongs to this one.
        prompts.messages.clear();
        editor.NameBox->setText(name);
        EXPECT_FALSE(editor.SaveClick()) << name.toStdString();
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_TRUE(prompts.messages[0].startsWith(name + QLatin1Char(':'))) << prompts.messages[0].toStdString();
    }
    EXPECT_EQ(form.ComboBox1->count(), count);
    // The place that "../up" would have reached from the user's fonts folder.
    EXPECT_FALSE(QFileInfo::exists(files.filePath(QStringLiteral("user/up.fnt"))));
}

TEST_F(FontEditorTest, ClosingWithUnsavedChangesAsks)
{
    TFontEditor& editor = EditFont(SmallFont());
    Click(editor, 7, 0);
    // Cancel answers the first close and keeps the window open; No answers the second, which
    // closes without saving.
    prompts.yesNoCancel = {TUserPrompts::Answer::Cancel, TUserPrompts::Answer::No};
    EXPECT_FALSE(editor.close());
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(editor.close());
    // The list's constructor from a count and a value: the same question twice, once for each
    // close.
    EXPECT_EQ(prompts.asked, (QStringList{2, QStringLiteral("Save the font \"05 Small\"?")}));
}

TEST_F(FontEditorTest, TheMainWindowClosingAsksAboutAnUnsavedFontFirst)
{
    TFontEditor& editor = EditFont(SmallFont());
    Click(editor, 7, 0);
    // Cancel at the font's question has to stop the main window from closing as well, with no
    // further question asked.
    prompts.yesNoCancel = {TUserPrompts::Answer::Cancel};
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(prompts.asked, QStringList{QStringLiteral("Save the font \"05 Small\"?")});
    EXPECT_EQ(editor.Edit().Stack().count(), 1) << "the font's change is still there";
}

// ---- the commands of the main window ----

TEST_F(FontEditorTest, EditFontAndNewFontInTheFontsMenuAndBesideTheFontBox)
{
    TForm1& form = ShowWithUserFonts();
    auto* menu = form.menuBar()->findChild<QMenu*>(QStringLiteral("MenuFonts"));
    ASSERT_NE(menu, nullptr);
    // The order counts: Edit font comes first and New font second in the menu.
    EXPECT_EQ(menu->actions().mid(0, 2), (QList<QAction*>{form.fontEditor().actEditFont, form.fontEditor().actNewFont}));
    EXPECT_TRUE(menu->actions().contains(form.fontImport().actImportFont));
    auto* toolBar = qobject_cast<QToolBar*>(form.ComboBox1->parentWidget());
    ASSERT_NE(toolBar, nullptr);
    const QList<QAction*> bar = toolBar->actions();
    qsizetype at = -1;
    // A tool bar keeps a widget as an action, so the box's place is found by asking for the widget
    // behind each action. It stays -1 if the box is not there.
    for (qsizetype i = 0; i < bar.size(); ++i)
        if (toolBar->widgetForAction(bar[i]) == form.ComboBox1)
            at = i;
    ASSERT_GE(at, 0);
    // QList::value gives a null pointer past the end, so a box standing last fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(bar.value(at + 1), form.fontEditor().actEditFont);

    form.ComboBox1->setCurrentIndex(1);
    // Setting the index from code does not emit QComboBox's activated signal as a user's choice
    // does, so the handler is called directly.
    form.ComboBox1Change();
    form.fontEditor().actEditFont->trigger();
    TFontEditor& editor = form.fontEditor().Editor();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.NameBox->text(), form.ComboBox1->itemText(1));
    EXPECT_EQ(FontFileBytes(editor.Edit().Font()), FontFileBytes(*form.fonts().fonts[1]));
    EXPECT_TRUE(editor.windowTitle().contains(form.ComboBox1->itemText(1)));
}

TEST_F(FontEditorTest, NewFontEmptyOrFromATrueTypeFontAtTheHeightChosen)
{
    TFontEditor& editor = EditFont(SmallFont());
    const QString trueType = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    // The dialog is modal and the trigger returns only once it is closed. The timer is therefore
    // set first and fires inside the dialog's own event loop, and `inside` has to end with accept
    // or reject. `seen` makes the test fail if no dialog came up.
    const auto newFont = [&](std::function<void(TNewFontDialog&)> inside) {
        bool seen = false;
        QTimer::singleShot(0, &editor, [&] {
            auto* dialog = qobject_cast<TNewFontDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            seen = true;
            inside(*dialog);
        });
        editor.actFontNew->trigger();
        EXPECT_TRUE(seen);
    };
    newFont([](TNewFontDialog& dialog) {
        dialog.HeightBox->setValue(12);
        EXPECT_TRUE(dialog.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
        dialog.accept();
    });
    EXPECT_EQ(editor.Edit().Font().height, 12);
    EXPECT_EQ(editor.NameBox->text(), QStringLiteral("12 New font"));
    EXPECT_EQ(FontFileBytes(editor.Edit().Font()), FontFileBytes(EmptyFont(12)));

    // The path that the file prompt behind the Choose button will return.
    prompts.fontNames = {trueType};
    newFont([&](TNewFontDialog& dialog) {
        dialog.HeightBox->setValue(10);
        QTest::mouseClick(dialog.ChooseButton, Qt::LeftButton);
        EXPECT_TRUE(dialog.FileButton->isChecked());
        EXPECT_EQ(dialog.FileLabel->text(), trueType);
        EXPECT_TRUE(dialog.Buttons->button(QDialogButtonBox::Ok)->isEnabled()) << dialog.StatusLabel->text().toStdString();
        dialog.accept();
    });
    const QByteArray file = ReadAll(trueType);
    // The expected font is made from the same file by the importer itself, so the test does not
    // depend on the exact lamps of the installed font.
    const FontImportResult expected =
        ImportFontAtHeight(std::span(reinterpret_cast<const uint8_t*>(file.data()), static_cast<size_t>(file.size())), 10);
    ASSERT_TRUE(expected) << expected.error;
    EXPECT_EQ(editor.Edit().Font().height, 10);
    EXPECT_EQ(FontFileBytes(editor.Edit().Font()), FontFileBytes(*expected.font));
    EXPECT_TRUE(editor.NameBox->text().startsWith(QStringLiteral("10 DejaVu Sans Mono")));
}

TEST_F(FontEditorTest, NewFontOffersTheInstalledFonts)
{
    ShowWithUserFonts();
    // A space without lamps and an H of four columns and seven rows, whose crossbar "F0" is the
    // fourth row.
    const std::string bdf = test::BdfText({{32, 4, 0, 0, 0, 0, {}}, {72, 5, 4, 7, 0, 0, {"90", "90", "90", "F0", "90", "90", "90"}}});
    QDir().mkpath(files.filePath(QStringLiteral("system/misc")));
    test::WriteText(files.filePath(QStringLiteral("system/misc/h.bdf")).toStdString(), bdf);
    // A file that is no font lies beside the other, and it must not be offered.
    test::WriteText(files.filePath(QStringLiteral("system/misc/README")).toStdString(), "not a font");
    // The dialog gets its own folder to search, so the fonts installed on the machine do not
    // change the count. The font lies one folder deeper, so the search has to descend.
    TNewFontDialog dialog(prompts, 9, form.get(), {files.filePath(QStringLiteral("system"))});
    ASSERT_EQ(dialog.InstalledBox->count(), 2);
    EXPECT_EQ(dialog.InstalledBox->itemText(1), QStringLiteral("h.bdf"));
    EXPECT_FALSE(dialog.Buttons->button(QDialogButtonBox::Ok)->isEnabled() && dialog.FileButton->isChecked());
    dialog.InstalledBox->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the test emits it to stand for the user's
    // choice.
    emit dialog.InstalledBox->activated(1);
    EXPECT_TRUE(dialog.FileButton->isChecked());
    ASSERT_TRUE(dialog.Result());
    EXPECT_EQ(dialog.Result()->height, 9);
    // The crossbar is still in row 3 at height 9: the seven rows sit at the top and the two added
    // ones come below.
    EXPECT_EQ(dialog.Result()->chars['H'].rows[3], 0xF0);
    EXPECT_EQ(prompts.messages, QStringList());
}

TEST_F(FontEditorTest, ExportWritesABdfFontThatImportsBackToTheSameFont)
{
    TFontEditor& editor = EditFont(SmallFont());
    Click(editor, 7, 0);  // a lamp beyond the width
    const QString bdf = files.filePath(QStringLiteral("small.bdf"));
    prompts.bdfNames = {bdf};
    editor.actFontExport->trigger();
    ASSERT_EQ(prompts.bdfInitial.size(), 1);
    EXPECT_TRUE(prompts.bdfInitial[0].endsWith(QStringLiteral("/05 Small.bdf")));
    const QByteArray text = ReadAll(bdf);
    // Trimming may move or cut a glyph's lamps, and the comparison below is byte for byte,
    // including the lamp in column 7 beyond A's width.
    FontImportOptions untrimmed;
    untrimmed.trim = false;
    const FontImportResult back =
        ImportFont(std::span(reinterpret_cast<const uint8_t*>(text.data()), static_cast<size_t>(text.size())), untrimmed);
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(FontFileBytes(*back.font), FontFileBytes(editor.Edit().Font()));
    EXPECT_EQ(prompts.messages, QStringList());
}

// ---- the legibility findings ----

TEST_F(FontEditorTest, FindingsFollowTheGlyphsAndAClickShowsBoth)
{
    TmyChars font = SmallFont();
    font.chars['B'] = font.chars['H'];  // B and H alike
    TFontEditor& editor = EditFont(font);
    const QString alike = QStringLiteral("\"B\" and \"H\" look the same");
    const QList<QListWidgetItem*> found = editor.FindingsList->findItems(alike, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    // Choosing a finding shows both glyphs side by side and chooses the first of the two in the
    // table.
    editor.FindingsList->setCurrentItem(found[0]);
    EXPECT_EQ(editor.PairLabel->text(), alike);
    EXPECT_EQ(editor.CurrentCode(), 'B');
    const TmyScreen& pair = editor.PairLamps->Screen();
    // Each with its trailing column, two dark columns between them.
    ASSERT_EQ(pair.Width(), 5 + 2 + 5);
    // The second glyph begins in column 7, after five columns of the first and two dark ones.
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(pair.GetPixel(column, row), pair.GetPixel(7 + column, row)) << column << "," << row;
    // Two dark pictures would be equal as well, so one lamp known to be lit is checked too.
    EXPECT_EQ(pair.GetPixel(0, 0), 1);
    QTest::mouseClick(editor.PairSecondButton, Qt::LeftButton);
    EXPECT_EQ(editor.CurrentCode(), 'H');
    // An edit that leaves the pair alike keeps it shown, and H chosen.
    editor.WidthBox->stepUp();
    EXPECT_EQ(editor.FindingsList->currentItem()->text(), alike);
    EXPECT_TRUE(editor.PairLamps->isVisibleTo(&editor));
    EXPECT_EQ(editor.CurrentCode(), 'H');

    // H is moved by a column while B stays, so the two no longer look the same. With nothing to
    // report the list shows one line saying so instead of being empty.
    editor.shiftActions[1]->trigger();
    EXPECT_TRUE(editor.FindingsList->findItems(alike, Qt::MatchExactly).isEmpty());
    EXPECT_EQ(editor.FindingsList->count(), 1);
    EXPECT_EQ(editor.FindingsList->item(0)->text(), QStringLiteral("Nothing found"));
    // Takes back the shift but not the change of width before it, and the pair was alike at that
    // width.
    editor.actFontUndo->trigger();
    EXPECT_EQ(editor.FindingsList->findItems(alike, Qt::MatchExactly).size(), 1);
}

TEST_F(FontEditorTest, EveryControlHasAnAccessibleName)
{
    TFontEditor& editor = EditFont(SmallFont());
    for (QWidget* widget : editor.findChildren<QWidget*>()) {
        // Skips what the Tab key or a click cannot reach, the tool buttons, whose actions are
        // checked below, and the inner parts of spin boxes, combo boxes and scroll areas, which Qt
        // makes itself.
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(&editor) ||
            qobject_cast<QToolButton*>(widget) != nullptr || widget->inherits("QScrollBar") ||
            widget->parentWidget()->inherits("QAbstractSpinBox") || widget->parentWidget()->inherits("QComboBox"))
            continue;
        // A push button passes without a name of its own because Qt reports its text as the
        // accessible name.
        const bool labelled = !widget->accessibleName().isEmpty() || qobject_cast<QPushButton*>(widget) != nullptr;
        EXPECT_TRUE(labelled) << widget->metaObject()->className() << " " << widget->objectName().toStdString();
    }
    for (QAction* action : editor.actions())
        EXPECT_FALSE(TActionRegistry::AccessibleName(*action).isEmpty()) << action->objectName().toStdString();
}

}  // namespace
}  // namespace lumivane::testing
