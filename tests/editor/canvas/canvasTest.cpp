// The pixel grid: strokes of the four tools, the text cursor and typing,
// rolling, zoom, painting, and what each edit does to the undo stack.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <numeric>
#include <utility>

#include "tests/editor/canvasFixture.h"
#include "tests/text/fontFixtures.h"

namespace lumivane::testing {
namespace {

// The cases of the tables below carry a name, used for the test's name and
// in its messages.
template <typename Case>
requires requires(const Case& c)
{
    c.name;
}
// googletest finds this function through the namespace of the case types. Without it a failing
// case would be shown as raw bytes. The constraint keeps the template away from types that have no
// name member.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}
// A 7-row font whose "A" is 5 columns wide and lights its trailing column in
// the last row; every other glyph, the space included, is a 3-wide block.
TmyChars SevenRowFont()
{
    // 0xE0 is 11100000 in binary, so the three leftmost columns are lit in each of the 7 rows and
    // the block fills its whole width.
    TmyChars font = test::UniformFont(7, 3, 0xE0);
    TMyChar& a = font.chars['A'];
    a.width = 5;
    // The highest bit is column 0, so a width of 5 uses the top five bits. The last row, 0x8C, is
    // 10001100: its sixth bit lies beyond the width and is the trailing column that typing must
    // copy too.
    a.rows = {0x70, 0x88, 0x88, 0xF8, 0x88, 0x88, 0x8C};
    return font;
}

// Column x shows x + 1 in binary in its 7 lower rows, so that every column
// differs from the others and from a blank one.
void NumberColumns(TmyScreen& screen)
{
    // Seven bits tell up to 127 columns apart, and the screen needs at least 10 rows because the
    // number fills rows 3 to 9. Column 9 holds 10, binary 0001010, so its rows 4 and 6 are lit.
    // ColumnNumber reads the number back.
    for (int x = 0; x < screen.Width(); ++x)
        for (int bit = 0; bit < 7; ++bit)
            screen.SetPixel(x, 3 + bit, ((x + 1) >> bit) & 1);
}

// Adds a known font, numbered columns and raw key events to the shared canvas fixture. The helpers
// are public because the edit functions in the FlagCase table call them from outside the class.
class CanvasTest : public CanvasFixture {
public:
    TForm1& ShowFrameWithSevenRowFont()
    {
        // The font file has to exist before the window is shown with this folder. It is the one
        // font there, so the tests ask for it as font 0.
        const std::filesystem::path folder = std::filesystem::path(files.path().toStdString()) / "fonts";
        std::filesystem::create_directories(folder);
        test::WriteBytes(folder / "Seven.fnt", FontFileBytes(SevenRowFont()));
        return ShowFrame(72, 10, {folder});
    }
    // The same, with every column numbered.
    TForm1& ShowNumberedFrame()
    {
        ShowFrameWithSevenRowFont();
        NumberColumns(Screen());
        // The numbers were written straight to the screen and not as commands. The tests count
        // from an empty undo stack and a clean project, so that one edit gives a count of 1.
        form->undoStack().setClean();
        return *form;
    }
    // A key as a keyboard sends it: its code, its modifiers and its text.
    void Key(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = {})
    {
        // The text is passed separately because the cases need pairs that a key code alone would
        // not give, such as Delete with an empty text, or an unknown key with the euro sign.
        QTest::sendKeyEvent(QTest::Click, form->DrawGrid1, key, text, modifiers);
    }
    // Moves the cursor through the grid itself and not with a click, so no mouse event takes part.
    // The row does not matter, since the text cursor covers the whole column.
    void TextToolAt(int column)
    {
        form->actText->trigger();
        form->DrawGrid1->SetCurrentCell(column, 0);
    }
    int CursorColumn() const { return form->DrawGrid1->CurrentCell().x(); }
    // The text cursor: the current column, selected from the top row to the last.
    void ExpectTextCursorAt(int column) const
    {
        // Both are checked because they can differ: the current cell decides where typing goes,
        // while the selection is what the user sees. The height comes from the grid, so this also
        // holds after a change of format.
        EXPECT_EQ(CursorColumn(), column);
        EXPECT_EQ(form->DrawGrid1->Selection(), QRect(column, 0, 1, form->DrawGrid1->RowCount()));
    }
};

// ---- strokes ----

Cells Row2(int from, int to)
{
    // Both ends are included, so Row2(0, 9) has ten cells. An end before the start gives no cells.
    Cells cells;
    for (int x = from; x <= to; ++x)
        cells.emplace_back(x, 2);
    return cells;
}
Cells Except(Cells cells, const Cells& gone)
{
    // The list was passed by value, so the caller's cells stay as they are. Cells in gone that are
    // not in the list are ignored.
    std::erase_if(cells, [&](const auto& cell) { return std::ranges::find(gone, cell) != gone.end(); });
    return cells;
}

// One stroke, or several in a row, with the picture before and after. The lamps of litBefore are
// lit without a command, so commands counts the strokes alone.
struct StrokeCase {
    const char* name;
    // A function and not the action itself, because the table is built before any window exists.
    // The test calls it once the form is shown.
    QAction* (*tool)(TForm1&);
    Cells litBefore;
    std::vector<Step> steps;
    Cells litAfter;
    int commands;  // one per stroke that wrote a cell; each marks the project unsaved
};

class StrokeTest : public CanvasTest, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(StrokeTest, PaintsTheCellsPassedOverAndRecordsOneCommandAStroke)
{
    const StrokeCase& c = GetParam();
    TForm1& form = ShowFrame();
    c.tool(form)->trigger();
    Light(c.litBefore);

    Perform(c.steps);

    // The cases list their cells in the order the pointer passes them, whereas LitCells gives them
    // sorted, so the expected ones are sorted before the comparison.
    Cells expected = c.litAfter;
    std::ranges::sort(expected);
    EXPECT_EQ(LitCells(Screen()), expected);
    EXPECT_EQ(form.undoStack().count(), c.commands);
    // The project is unsaved exactly when a command was recorded, so a stroke without effect must
    // not make the user save.
    EXPECT_EQ(form.saved(), c.commands == 0);
    // The stroke flag has to be gone after the release, also when the button came up outside the
    // grid; otherwise the form would still take a stroke to be in progress.
    EXPECT_EQ(form.tool() & TForm1::kStrokeFlag, 0);
    // Strokes with the right button or the eraser darken, yet the pen must be back at lighting
    // when they are over.
    EXPECT_EQ(form.penValue(), 1);
}

// A left press paints at once, but a right press waits for a move, even one within the same cell.
// In PencilRightDragDarkensThenALeftClickLights the drag darkens columns 2 to 5 and the click
// lights 4 again, which leaves 2, 3 and 5 dark after two commands. A pencil click on a lit lamp is
// still a command, though no lamp changes. Where the pointer leaves the grid and returns, no line
// joins the two places.
INSTANTIATE_TEST_SUITE_P(
    Tools, StrokeTest,
    ::testing::Values(StrokeCase{"PencilClickLightsADarkPixel",
                                 [](TForm1& f) { return f.actPencil; },
                                 {},
                                 {Press(L, 3, 3), Release(L, 3, 3)},
                                 {{3, 3}},
                                 1},
                      StrokeCase{"PencilClickOnALitPixelStillCounts",
                                 [](TForm1& f) { return f.actPencil; },
                                 {{3, 3}},
                                 {Press(L, 3, 3), Release(L, 3, 3)},
                                 {{3, 3}},
                                 1},
                      StrokeCase{"PencilRightClickWithoutMovementChangesNothing",
                                 [](TForm1& f) { return f.actPencil; },
                                 Row2(0, 9),
                                 {Press(R, 3, 2), Release(R, 3, 2)},
                                 Row2(0, 9),
                                 0},
                      StrokeCase{"PencilRightDragDarkensThenALeftClickLights",
                                 [](TForm1& f) { return f.actPencil; },
                                 Row2(0, 9),
                                 {Press(R, 2, 2), Move(2, 2), Move(5, 2), Release(R, 5, 2), Press(L, 4, 2),
                                  Release(L, 4, 2)},
                                 Except(Row2(0, 9), {{2, 2}, {3, 2}, {5, 2}}),
                                 2},
                      StrokeCase{"EraserLeftDragDarkens",
                                 [](TForm1& f) { return f.actErase; },
                                 Row2(0, 9),
                                 {Press(L, 1, 2), Move(4, 2), Release(L, 4, 2)},
                                 Except(Row2(0, 9), Row2(1, 4)),
                                 1},
                      StrokeCase{"EraserRightDragChangesNothing",
                                 [](TForm1& f) { return f.actErase; },
                                 Row2(0, 9),
                                 {Press(R, 1, 2), Move(2, 2), Move(4, 2), Release(R, 4, 2)},
                                 Row2(0, 9),
                                 0},
                      StrokeCase{"MoveToolRightDragChangesNothing",
                                 [](TForm1& f) { return f.actDefault; },
                                 Row2(0, 9),
                                 {Press(R, 1, 2), Move(2, 2), Move(4, 3), Release(R, 4, 3)},
                                 Row2(0, 9),
                                 0},
                      StrokeCase{"MoveToolLeftDragChangesNothing",
                                 [](TForm1& f) { return f.actDefault; },
                                 {},
                                 {Press(L, 1, 2), Move(4, 3), Release(L, 4, 3)},
                                 {},
                                 0},
                      StrokeCase{"LeavingOnTheRightAndComingBackSkipsTheWayOutside",
                                 [](TForm1& f) { return f.actPencil; },
                                 {},
                                 {Press(L, 70, 1), Move(71, 1), Move(75, 1), Move(75, 6), Move(71, 6),
                                  Move(70, 6), Release(L, 70, 6)},
                                 {{70, 1}, {71, 1}, {71, 6}, {70, 6}},
                                 1},
                      StrokeCase{"LeavingAtTheTopLeftAndComingBackSkipsTheWayOutside",
                                 [](TForm1& f) { return f.actPencil; },
                                 {},
                                 {Press(L, 1, 1), Move(-3, -3), Move(6, -2), Move(6, 8), Release(L, 6, 8)},
                                 {{1, 1}, {6, 8}},
                                 1},
                      StrokeCase{"EndingOutsideTheGrid",
                                 [](TForm1& f) { return f.actPencil; },
                                 {},
                                 {Press(L, 1, 9), Move(1, 12), Release(L, 1, 12)},
                                 {{1, 9}},
                                 1},
                      StrokeCase{
                          "AFastDiagonalPaintsEveryCellOfItsLine",
                          [](TForm1& f) { return f.actPencil; },
                          {},
                          {Press(L, 0, 0), Move(9, 9), Release(L, 9, 9)},
                          {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}},
                          1},
                      StrokeCase{"AFastRightDragDarkensEveryCellOfItsLine",
                                 [](TForm1& f) { return f.actPencil; },
                                 Row2(0, 9),
                                 {Press(R, 1, 2), Move(1, 2), Move(8, 2), Release(R, 8, 2)},
                                 {{0, 2}, {9, 2}},
                                 1}),
    CaseName);

// The cells of a rectangle, its outline or all of it.
Cells Rect(int left, int top, int right, int bottom, bool filled)
{
    // The edges are included, so equal corners give a single cell and equal rows a plain line. The
    // cells come out column by column, already in sorted order.
    Cells cells;
    for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y)
            if (filled || x == left || x == right || y == top || y == bottom)
                cells.emplace_back(x, y);
    return cells;
}

// For the box tool the modifier counts at the release alone: one case holds Shift just during the
// move and expects an outline, another just at the release and expects a filled box.
constexpr auto kShift = Qt::ShiftModifier;

// Line, Box and Fill: a finished shape or fill that changes a lamp is one
// command; the right button darkens; the pointer beyond the grid ends the
// shape on its edge; Shift at the release fills a box.
INSTANTIATE_TEST_SUITE_P(
    DrawingTools, StrokeTest,
    ::testing::Values(StrokeCase{"LineFromPressToRelease",
                                 [](TForm1& f) { return f.drawing().actLine; },
                                 {},
                                 {Press(L, 2, 1), Move(5, 4), Move(8, 1), Release(L, 8, 4)},
                                 {{2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}, {7, 4}, {8, 4}},
                                 1},
                      StrokeCase{"LineSingleCell",
                                 [](TForm1& f) { return f.drawing().actLine; },
                                 {},
                                 {Press(L, 9, 9), Release(L, 9, 9)},
                                 {{9, 9}},
                                 1},
                      StrokeCase{"LineRightButtonDarkens",
                                 [](TForm1& f) { return f.drawing().actLine; },
                                 Rect(0, 2, 9, 2, true),
                                 {Press(R, 3, 2), Move(6, 2), Release(R, 6, 2)},
                                 Except(Rect(0, 2, 9, 2, true), Rect(3, 2, 6, 2, true)),
                                 1},
                      StrokeCase{"LineLeavingTheGridEndsOnItsEdge",
                                 [](TForm1& f) { return f.drawing().actLine; },
                                 {},
                                 {Press(L, 68, 5), Move(80, 5), Release(L, 90, 5)},
                                 Rect(68, 5, 71, 5, true),
                                 1},
                      StrokeCase{"LineOverLitLampsChangesNothing",
                                 [](TForm1& f) { return f.drawing().actLine; },
                                 Rect(0, 0, 9, 0, true),
                                 {Press(L, 2, 0), Release(L, 7, 0)},
                                 Rect(0, 0, 9, 0, true),
                                 0},
                      StrokeCase{"BoxOutline",
                                 [](TForm1& f) { return f.drawing().actBox; },
                                 {},
                                 {Press(L, 4, 6), Move(1, 2), Release(L, 1, 2)},
                                 Rect(1, 2, 4, 6, false),
                                 1},
                      StrokeCase{"BoxSingleCell",
                                 [](TForm1& f) { return f.drawing().actBox; },
                                 {},
                                 {Press(L, 0, 9), Release(L, 0, 9)},
                                 {{0, 9}},
                                 1},
                      StrokeCase{"BoxShiftAtTheReleaseFills",
                                 [](TForm1& f) { return f.drawing().actBox; },
                                 {},
                                 {Press(L, 1, 1), Move(3, 3), Release(L, 3, 3, kShift)},
                                 Rect(1, 1, 3, 3, true),
                                 1},
                      StrokeCase{"BoxShiftOnlyDuringTheDragDoesNotFill",
                                 [](TForm1& f) { return f.drawing().actBox; },
                                 {},
                                 {Press(L, 1, 1), Move(3, 3, kShift), Release(L, 3, 3)},
                                 Rect(1, 1, 3, 3, false),
                                 1},
                      StrokeCase{"BoxRightButtonDarkens",
                                 [](TForm1& f) { return f.drawing().actBox; },
                                 Rect(0, 0, 9, 9, true),
                                 {Press(R, 2, 2), Release(R, 7, 7, kShift)},
                                 Except(Rect(0, 0, 9, 9, true), Rect(2, 2, 7, 7, true)),
                                 1},
                      StrokeCase{"BoxLeavingTheGridAtTheTopLeft",
                                 [](TForm1& f) { return f.drawing().actBox; },
                                 {},
                                 {Press(L, 2, 2), Move(-4, -4), Release(L, -4, -4)},
                                 Rect(0, 0, 2, 2, false),
                                 1},
                      StrokeCase{"FillBoundedByLitLamps",
                                 [](TForm1& f) { return f.drawing().actFill; },
                                 Rect(10, 2, 14, 6, false),
                                 {Press(L, 12, 4), Release(L, 12, 4)},
                                 Rect(10, 2, 14, 6, true),
                                 1},
                      StrokeCase{"FillRightButtonDarkensTheLitRegion",
                                 [](TForm1& f) { return f.drawing().actFill; },
                                 Rect(10, 2, 14, 6, false),
                                 {Press(R, 10, 2), Release(R, 10, 2)},
                                 {},
                                 1},
                      StrokeCase{"FillOnALampThatIsAlreadyLit",
                                 [](TForm1& f) { return f.drawing().actFill; },
                                 Rect(10, 2, 14, 6, false),
                                 {Press(L, 14, 6), Release(L, 14, 6)},
                                 Rect(10, 2, 14, 6, false),
                                 0},
                      StrokeCase{"MiddleButtonDrawsNothingButALeftClickAfterItDoes",
                                 [](TForm1& f) { return f.drawing().actBox; },
                                 {},
                                 {Press(Qt::MiddleButton, 1, 1), Move(4, 4), Release(Qt::MiddleButton, 4, 4),
                                  Press(L, 6, 6), Release(L, 6, 6)},
                                 {{6, 6}},
                                 1},
                      StrokeCase{"AnotherButtonDuringADragIsIgnored",
                                 [](TForm1& f) { return f.drawing().actLine; },
                                 {},
                                 {Press(L, 0, 0), Press(R, 3, 0), Release(R, 3, 0), Release(L, 5, 0)},
                                 Rect(0, 0, 5, 0, true),
                                 1}),
    CaseName);

// The two ends of one fast stroke. The cases cover both directions, slopes on either side of the
// diagonal, a vertical line and a stroke that stays in its cell.
struct StrokeLineCase {
    const char* name;
    int fromColumn, fromRow, toColumn, toRow;
};

class FastStrokeTest : public CanvasTest, public ::testing::WithParamInterface<StrokeLineCase> {};

// One reported move far from the press: the cells between form an unbroken
// line, one cell for every step along its longer side.
TEST_P(FastStrokeTest, LeavesNoGaps)
{
    const StrokeLineCase& c = GetParam();
    TForm1& form = ShowFrame();
    form.actPencil->trigger();
    QTest::mousePress(form.DrawGrid1, Qt::LeftButton, {}, At(c.fromColumn, c.fromRow));
    // A single move event is sent on purpose. A slow drag would report each cell by itself and
    // hide a stroke that does not fill in the way between two reports.
    QTest::mouseMove(form.DrawGrid1, At(c.toColumn, c.toRow));
    QTest::mouseRelease(form.DrawGrid1, Qt::LeftButton, {}, At(c.toColumn, c.toRow));

    const int dx = std::abs(c.toColumn - c.fromColumn);
    const int dy = std::abs(c.toRow - c.fromRow);
    // The line is followed along its longer side. When both sides are equal either would do, and
    // the columns are taken.
    const bool wide = dx >= dy;
    Cells lit = LitCells(Screen());
    // From (0, 0) to (71, 9) the longer side has 71 steps, so 72 cells must be lit. Stopping here
    // on a wrong count keeps the step checks from adding a long list of follow-up failures.
    ASSERT_EQ(static_cast<int>(lit.size()), std::max(dx, dy) + 1);
    EXPECT_TRUE(Screen().GetPixel(c.fromColumn, c.fromRow));
    EXPECT_TRUE(Screen().GetPixel(c.toColumn, c.toRow));
    // Along the longer side each step moves on by one; across it by at most one.
    std::ranges::sort(
        lit, [&](const auto& a, const auto& b) { return wide ? a.first < b.first : a.second < b.second; });
    // With the cells sorted along the longer side, a step of exactly 1 rules out both a gap and
    // two cells side by side. OneCell has nothing to compare and skips the loop.
    for (size_t i = 1; i < lit.size(); ++i) {
        const int along = wide ? lit[i].first - lit[i - 1].first : lit[i].second - lit[i - 1].second;
        const int across = wide ? lit[i].second - lit[i - 1].second : lit[i].first - lit[i - 1].first;
        EXPECT_EQ(along, 1) << i;
        EXPECT_LE(std::abs(across), 1) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FastStrokeTest,
    ::testing::Values(StrokeLineCase{"Across", 0, 0, 71, 9}, StrokeLineCase{"BackAndDown", 71, 0, 0, 9},
                      StrokeLineCase{"Steep", 5, 9, 8, 0}, StrokeLineCase{"Shallow", 30, 2, 2, 7},
                      StrokeLineCase{"Vertical", 40, 0, 40, 9}, StrokeLineCase{"OneCell", 10, 5, 10, 5}),
    CaseName);

TEST_F(CanvasTest, TheTextBoxFollowsTheScreenDuringAStroke)
{
    TForm1& form = Show();
    // Adding the frame does not bring the window up to date by itself; FillFrameList has to follow
    // before the box and the screen are read.
    form.AddTextFrame("Hi");
    form.FillFrameList();
    ASSERT_TRUE(form.isText->isChecked());
    // The lit lamps are taken from the screen and not written down here, so the test does not
    // depend on the shapes of the font's letters. At least one is needed for the first click.
    const Cells lit = LitCells(Screen());
    ASSERT_FALSE(lit.empty());
    form.actPencil->trigger();

    // Writing a lit pixel changes nothing: still a text screen.
    QTest::mousePress(form.DrawGrid1, Qt::LeftButton, {}, At(lit[0].first, lit[0].second));
    EXPECT_TRUE(form.isText->isChecked());
    QTest::mouseRelease(form.DrawGrid1, Qt::LeftButton, {}, At(lit[0].first, lit[0].second));
    EXPECT_TRUE(Screen().isText);

    // Lighting a dark one makes it a drawing, at once.
    QTest::mousePress(form.DrawGrid1, Qt::LeftButton, {}, At(71, 9));
    EXPECT_FALSE(Screen().isText);
    EXPECT_FALSE(form.isText->isChecked());
    QTest::mouseRelease(form.DrawGrid1, Qt::LeftButton, {}, At(71, 9));
}

// An edit that must turn a text screen into a drawing. It gets the fixture as well as the form,
// because typing goes through the fixture's helpers.
struct FlagCase {
    const char* name;
    std::function<void(CanvasTest&, TForm1&)> edit;
};

class TextFlagTest : public CanvasTest, public ::testing::WithParamInterface<FlagCase> {};

// Every edit that takes a text screen's flag away shows it in the box at
// once, and an undo gives both back.
TEST_P(TextFlagTest, TheTextBoxFollowsEveryEdit)
{
    TForm1& form = Show();
    form.AddTextFrame("Hi");
    form.FillFrameList();
    // Drops whatever setting up the frame may have recorded, so that the single undo below takes
    // back the edit under test.
    form.undoStack().clear();
    ASSERT_TRUE(form.isText->isChecked());
    GetParam().edit(*this, form);
    EXPECT_FALSE(Screen().isText);
    EXPECT_FALSE(form.isText->isChecked());
    // The flag has to come back together with the pixels; an undo that restored just the picture
    // would leave a text screen marked as a drawing.
    form.actUndo->trigger();
    EXPECT_TRUE(Screen().isText);
    EXPECT_TRUE(form.isText->isChecked());
}

// The edits reach the screen by different ways: typed keys, a roll button, the clipboard and menu
// actions. A new kind of edit that drops the flag needs an entry here, or nothing checks its box
// and its undo.
INSTANTIATE_TEST_SUITE_P(
    Edits, TextFlagTest,
    ::testing::Values(FlagCase{"TextTool",
                               [](CanvasTest& t, TForm1&) {
                                   t.TextToolAt(0);
                                   t.Key(Qt::Key_A, QStringLiteral("A"));
                               }},
                      FlagCase{"Delete",
                               [](CanvasTest& t, TForm1&) {
                                   t.TextToolAt(30);
                                   t.Key(Qt::Key_Delete, QStringLiteral("\x7f"));
                               }},
                      FlagCase{"Roll", [](CanvasTest&,
                                          TForm1& form) { QTest::mouseClick(form.Button3, Qt::LeftButton); }},
                      FlagCase{"Paste",
                               [](CanvasTest&, TForm1& form) {
                                   QImage picture(4, 4, QImage::Format_RGB32);
                                   // A new QImage has undefined pixels, so it is filled before it
                                   // goes to the clipboard; otherwise the pasted picture would
                                   // differ from run to run.
                                   picture.fill(Qt::black);
                                   QGuiApplication::clipboard()->setImage(picture);
                                   form.actPaste->trigger();
                               }},
                      FlagCase{"Clear", [](CanvasTest&, TForm1& form) { form.actClear->trigger(); }}),
    CaseName);

TEST_F(CanvasTest, AStrokeIsOneStepToUndoAndRedo)
{
    TForm1& form = ShowFrame();
    form.actPencil->trigger();
    QTest::mousePress(form.DrawGrid1, Qt::LeftButton, {}, At(2, 2));
    // The row alternates: columns 3, 5 and 7 use row 3, the even ones row 2. Neighbouring cells
    // touch at their corners, so nothing is filled in between, and with the pressed cell (2, 2)
    // the stroke has 7 cells.
    for (int x = 3; x <= 8; ++x)
        QTest::mouseMove(form.DrawGrid1, At(x, 2 + x % 2));
    QTest::mouseRelease(form.DrawGrid1, Qt::LeftButton, {}, At(8, 2));
    const Cells painted = LitCells(Screen());
    ASSERT_EQ(painted.size(), 7u);
    ASSERT_EQ(form.undoStack().count(), 1);

    form.actUndo->trigger();
    EXPECT_TRUE(LitCells(Screen()).empty());
    // Undoing the one command leads back to the state that counts as saved, so the project must be
    // clean again and not merely look the same.
    EXPECT_TRUE(form.saved());
    form.actRedo->trigger();
    EXPECT_EQ(LitCells(Screen()), painted);
    EXPECT_FALSE(form.saved());
}

TEST_F(CanvasTest, UndoWaitsWhileAStrokeIsBeingDrawn)
{
    TForm1& form = ShowFrame();
    form.actPencil->trigger();
    Click(1, 1);
    ASSERT_EQ(form.undoStack().count(), 1);

    QTest::mousePress(form.DrawGrid1, Qt::LeftButton, {}, At(5, 5));
    // Undo is asked for in both ways a user has, by the shortcut and by the action, and neither
    // may work while the button is down.
    QTest::keySequence(&form, QKeySequence::Undo);
    form.actUndo->trigger();
    EXPECT_EQ(Screen().GetPixel(1, 1), 1) << "the earlier stroke stays while this one is drawn";
    QTest::mouseRelease(form.DrawGrid1, Qt::LeftButton, {}, At(5, 5));
    // Had the undo gone through, the finished stroke would have replaced the undone command on the
    // stack and the count would be 1.
    ASSERT_EQ(form.undoStack().count(), 2);

    // After the release undo works again and takes the strokes back one at a time, the newest
    // first.
    form.actUndo->trigger();
    EXPECT_EQ(Screen().GetPixel(5, 5), 0);
    EXPECT_EQ(Screen().GetPixel(1, 1), 1);
    form.actUndo->trigger();
    EXPECT_EQ(Screen().GetPixel(1, 1), 0);
}

// ---- the text tool ----

TEST_F(CanvasTest, TheTextCursorIsAWholeColumnThatClicksAndArrowsMove)
{
    TForm1& form = ShowFrame();
    // This click comes before the text tool is chosen. The cursor must start at the column of the
    // current cell, while its row, 4, no longer shows.
    Click(12, 4);
    form.actText->trigger();
    EXPECT_TRUE(form.actText->isChecked());
    EXPECT_EQ(form.tool(), TForm1::kToolText);
    ExpectTextCursorAt(12);

    Click(30, 7);
    ExpectTextCursorAt(30);
    QTest::keyClick(form.DrawGrid1, Qt::Key_Right);
    ExpectTextCursorAt(31);
    QTest::keyClick(form.DrawGrid1, Qt::Key_Left);
    QTest::keyClick(form.DrawGrid1, Qt::Key_Left);
    ExpectTextCursorAt(29);
    form.DrawGrid1->SetCurrentCell(71, 0);
    ExpectTextCursorAt(71);
    // At the last column the arrow must neither leave the grid nor wrap round to column 0.
    QTest::keyClick(form.DrawGrid1, Qt::Key_Right);
    ExpectTextCursorAt(71);
    // Moving the cursor is no edit, so the project is still saved after all these clicks and keys.
    EXPECT_TRUE(form.saved());

    // Another tool takes the column highlight away; Text puts it back where
    // the current cell is.
    form.actPencil->trigger();
    // The current cell is in row 0 because SetCurrentCell put it there; without the text tool the
    // selection shrinks to that one cell.
    EXPECT_EQ(form.DrawGrid1->Selection(), QRect(71, 0, 1, 1));
    Click(40, 3);
    EXPECT_EQ(form.DrawGrid1->Selection(), QRect(40, 3, 1, 1));
    form.actText->trigger();
    ExpectTextCursorAt(40);

    // A new format keeps the cursor column whole.
    form.SetDisplayFormat(48, 16);
    ExpectTextCursorAt(40);
    // With 33 columns the last one is 32, so a cursor at column 40 has to be pulled back to it. In
    // the format before, 48 columns wide, column 40 still existed and the cursor stayed.
    form.SetDisplayFormat(33, 6);
    ExpectTextCursorAt(32);
}

TEST_F(CanvasTest, TypingAInsertsItsGlyphAndTrailingColumnAtTheCursor)
{
    TForm1& form = ShowFrameWithSevenRowFont();
    // Marks that show where the old columns went: row 9 lies below the font.
    Light({{0, 9}, {0, 0}, {10, 8}, {65, 9}, {66, 9}, {71, 0}});
    // A copy made after the marks and before the typing. The shifted columns are compared with it
    // further down.
    const TmyScreen before = Screen();
    // Row 5 is clicked on purpose: the glyph must start at the top row whatever row was current.
    Click(0, 5);
    form.actText->trigger();
    Key(Qt::Key_A, QStringLiteral("A"));

    // The "A" takes 6 columns, 5 for its width and 1 trailing column, so columns 0 to 5 are
    // compared with the font.
    const TmyFonts& fonts = form.fonts();
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 6; ++column)
            EXPECT_EQ(Screen().GetPixel(column, row) != 0, fonts.GlyphPixel(0, 'A', column, row))
                << column << "," << row;
    EXPECT_TRUE(Screen().GetPixel(5, 6)) << "the trailing column comes from the bits beyond the width";
    // The insertion goes through the full height and not just the 7 rows of the font. The mark at
    // (0, 9) must have moved on to (6, 9), leaving these rows blank.
    for (int row = 7; row < 10; ++row)
        for (int column = 0; column < 6; ++column)
            EXPECT_EQ(Screen().GetPixel(column, row), 0) << column << "," << row;
    // Everything from the cursor moved six columns right; 66 to 71 are lost.
    for (int row = 0; row < 10; ++row)
        for (int column = 6; column < 72; ++column)
            EXPECT_EQ(Screen().GetPixel(column, row), before.GetPixel(column - 6, row))
                << column << "," << row;
    ExpectTextCursorAt(6);
    EXPECT_FALSE(form.saved());
    EXPECT_EQ(form.undoStack().count(), 1);
}

TEST_F(CanvasTest, TypingTheEuroSignInsertsTheGlyphOfCode128)
{
    TForm1& form = ShowFrame();
    const TmyFonts& fonts = form.fonts();
    // The euro sign is U+20AC in Unicode but has code 0x80, or 128, in the one-byte character set
    // by which the font is indexed.
    const int width = fonts.GlyphWidth(0, 0x80);
    ASSERT_GT(width, 0) << "the shipped font 0 has a euro sign";
    TextToolAt(0);
    Key(Qt::Key_unknown, QString::fromUtf8("\u20ac"));

    // Counts the lit lamps as well, since a blank screen would match a blank glyph and the
    // comparison would prove nothing.
    int lit = 0;
    for (int row = 0; row < fonts.FontHeight(0); ++row)
        for (int column = 0; column <= width; ++column) {
            // The column runs up to the width itself, so the trailing column after the glyph is
            // compared too.
            EXPECT_EQ(Screen().GetPixel(column, row) != 0, fonts.GlyphPixel(0, 0x80, column, row))
                << column << "," << row;
            lit += Screen().GetPixel(column, row);
        }
    EXPECT_GT(lit, 0);
    ExpectTextCursorAt(width + 1);
    EXPECT_EQ(form.undoStack().count(), 1);
}

TEST_F(CanvasTest, TypingAtTheRightEdgeClipsTheGlyphAndKeepsTheCursorOnTheLastColumn)
{
    TForm1& form = ShowFrameWithSevenRowFont();
    // From column 69 three columns are left, so of the 6 columns of the "A" just the first three
    // are seen. The cursor would go to 75 and is held at 71.
    TextToolAt(69);
    Key(Qt::Key_A, QStringLiteral("A"));
    for (int row = 0; row < 7; ++row)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(Screen().GetPixel(69 + j, row) != 0, form.fonts().GlyphPixel(0, 'A', j, row));
    ExpectTextCursorAt(71);
    // The cursor is on the last column now, so the second "A" shows its first column there and
    // replaces the one that stood in it. It is still a command of its own.
    Key(Qt::Key_A, QStringLiteral("A"));
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(Screen().GetPixel(71, row) != 0, form.fonts().GlyphPixel(0, 'A', 0, row));
    ExpectTextCursorAt(71);
    EXPECT_EQ(form.undoStack().count(), 2);
}

// The column a screen column came from, -1 for a blank one.
int ColumnNumber(const TmyScreen& screen, int x)
{
    // Undoes NumberColumns. It relies on GetPixel giving 0 or 1, and on 0 being no number, so that
    // a blank column comes out as -1.
    int number = 0;
    for (int bit = 0; bit < 7; ++bit)
        number |= screen.GetPixel(x, 3 + bit) << bit;
    return number - 1;
}

// One key at a cursor position and what it does to the numbered columns. With both removed and
// inserted at -1 the key must change nothing and record no command.
struct KeyCase {
    const char* name;
    int cursor;
    Qt::Key key;
    // Read as UTF-8, so a case can hold a character beyond one byte, such as the arrow in the last
    // one.
    const char* text;
    Qt::KeyboardModifiers modifiers;
    int removed;   // the column taken out, or -1
    int inserted;  // where one blank column goes in, or -1
    int cursorAfter;
};

class TextKeyTest : public CanvasTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TextKeyTest, ChangesTheColumnsAtTheCursor)
{
    const KeyCase& c = GetParam();
    TForm1& form = ShowNumberedFrame();
    TextToolAt(c.cursor);
    Key(c.key, QString::fromUtf8(c.text), c.modifiers);

    // A model of the screen, in which entry x names the column that should now be seen at x. It
    // starts as 0 to 71, the untouched picture.
    std::vector<int> expected(72);
    std::iota(expected.begin(), expected.end(), 0);
    // Taking a column out moves the rest left and brings a blank in at the right. For Backspace at
    // 10 column 9 goes, giving 0 to 8, 10 to 71 and -1.
    if (c.removed >= 0) {
        expected.erase(expected.begin() + c.removed);
        expected.push_back(-1);
    }
    // Inserting works the other way: the columns from there on move right and the last one falls
    // off. A space at 71 therefore just replaces column 71 with a blank.
    if (c.inserted >= 0) {
        expected.insert(expected.begin() + c.inserted, -1);
        expected.pop_back();
    }
    std::vector<int> actual(72);
    for (int x = 0; x < 72; ++x)
        actual[static_cast<size_t>(x)] = ColumnNumber(Screen(), x);
    EXPECT_EQ(actual, expected);
    ExpectTextCursorAt(c.cursorAfter);
    const bool changed = c.removed >= 0 || c.inserted >= 0;
    EXPECT_EQ(form.undoStack().count(), changed ? 1 : 0);
    EXPECT_EQ(form.saved(), !changed);
}

// Space gives one blank column although the font has a lit block for it. Ctrl+B types its control
// code, so the undo and redo shortcuts, which carry a control code as well, need cases of their
// own to show that they type nothing. Delete works the same with any of the modifiers tried here.
INSTANTIATE_TEST_SUITE_P(
    Keys, TextKeyTest,
    ::testing::Values(
        KeyCase{"SpaceIsOneBlankColumnWhateverTheFont", 10, Qt::Key_Space, " ", {}, -1, 10, 11},
        KeyCase{"EnterTypesTheEmptyGlyphOfCode13", 10, Qt::Key_Return, "\r", {}, -1, 10, 11},
        KeyCase{"EscTypesTheEmptyGlyphOfCode27", 10, Qt::Key_Escape, "\x1b", {}, -1, 10, 11},
        KeyCase{"ControlCodeTypesItsEmptyGlyph", 10, Qt::Key_B, "\x02", Qt::ControlModifier, -1, 10, 11},
        KeyCase{"BackspaceAtColumn0ChangesNothing", 0, Qt::Key_Backspace, "\b", {}, -1, -1, 0},
        KeyCase{"BackspaceRemovesTheColumnLeftOfTheCursor", 10, Qt::Key_Backspace, "\b", {}, 9, -1, 9},
        KeyCase{"DeleteRemovesTheColumnAtTheCursor", 10, Qt::Key_Delete, "\x7f", {}, 10, -1, 10},
        KeyCase{"ShiftDelete", 10, Qt::Key_Delete, "\x7f", Qt::ShiftModifier, 10, -1, 10},
        KeyCase{"CtrlDelete", 10, Qt::Key_Delete, "", Qt::ControlModifier, 10, -1, 10},
        KeyCase{"CtrlShiftAltDelete", 10, Qt::Key_Delete, "\x7f",
                Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier, 10, -1, 10},
        KeyCase{"DeleteOnTheLastColumn", 71, Qt::Key_Delete, "\x7f", {}, 71, -1, 71},
        KeyCase{"SpaceOnTheLastColumn", 71, Qt::Key_Space, " ", {}, -1, 71, 71},
        KeyCase{"UndoShortcutTypesNothingWhenThereIsNothingToUndo", 10, Qt::Key_Z, "\x1a",
                Qt::ControlModifier, -1, -1, 10},
        KeyCase{"RedoShortcutTypesNothing", 10, Qt::Key_Z, "\x1a", Qt::ControlModifier | Qt::ShiftModifier,
                -1, -1, 10},
        KeyCase{"ACharacterBeyondOneByteTypesNothing", 10, Qt::Key_unknown, "\u2192", {}, -1, -1, 10}),
    CaseName);

TEST_F(CanvasTest, WithoutAFontOnlySpaceAndBackspaceType)
{
    // An empty folder as the one place to look for fonts leaves the form without any.
    QTemporaryDir noFonts;
    TForm1& form = ShowFrame(72, 10, {std::filesystem::path(noFonts.path().toStdString())});
    Light({{5, 5}});
    TextToolAt(5);
    Key(Qt::Key_A, QStringLiteral("A"));
    EXPECT_EQ(LitCells(Screen()), (Cells{{5, 5}}));
    EXPECT_EQ(form.undoStack().count(), 0);
    // The space moves the lamp from column 5 to 6 and the cursor with it. Backspace then takes out
    // the blank column 5 and brings both back.
    Key(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(LitCells(Screen()), (Cells{{6, 5}}));
    Key(Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(LitCells(Screen()), (Cells{{5, 5}}));
    ExpectTextCursorAt(5);
    // The two keys cancel each other in the picture, yet both stay on the stack. The "A" left
    // nothing there.
    EXPECT_EQ(form.undoStack().count(), 2);
}

TEST_F(CanvasTest, EachTypedCharacterIsOneStepToUndoAndRedo)
{
    TForm1& form = ShowFrameWithSevenRowFont();
    TextToolAt(0);
    Key(Qt::Key_A, QStringLiteral("A"));
    // A copy of the picture between the two letters. The first undo and the redo both have to
    // arrive at exactly this state.
    const TmyScreen oneA = Screen();
    Key(Qt::Key_A, QStringLiteral("A"));
    EXPECT_EQ(form.undoStack().count(), 2);

    form.actUndo->trigger();
    EXPECT_TRUE(SamePixels(Screen(), oneA));
    form.actUndo->trigger();
    EXPECT_TRUE(LitCells(Screen()).empty());
    // The cursor was moved and letters were typed, but with both commands undone the project is as
    // it was when shown, and counts as saved.
    EXPECT_TRUE(form.saved());
    form.actRedo->trigger();
    EXPECT_TRUE(SamePixels(Screen(), oneA));
    EXPECT_FALSE(form.saved());
}

// ---- keys with the other tools ----

struct OtherToolKeyCase {
    // A key pressed while another tool than Text is chosen. An empty litAfter means that the key
    // does nothing at all, which the test also takes as saved and without a command.
    const char* name;
    QAction* (*tool)(TForm1&);
    Qt::Key key;
    const char* text;
    Cells litAfter;
};

class OtherToolKeyTest : public CanvasTest, public ::testing::WithParamInterface<OtherToolKeyCase> {};

TEST_P(OtherToolKeyTest, OnlySpaceWithThePencilLightsTheCurrentCell)
{
    const OtherToolKeyCase& c = GetParam();
    TForm1& form = ShowFrameWithSevenRowFont();
    // The click comes before the tool is chosen, so it merely makes (7, 3) the current cell. With
    // the pencil it would light that cell and hide what the key does.
    Click(7, 3);
    c.tool(form)->trigger();
    Key(c.key, QString::fromLatin1(c.text));
    EXPECT_EQ(LitCells(Screen()), c.litAfter);
    EXPECT_EQ(form.saved(), c.litAfter.empty());
    EXPECT_EQ(form.undoStack().count(), c.litAfter.empty() ? 0 : 1);
}

// The letter is tried with a font loaded, so it is the tool and not a missing glyph that keeps it
// from being typed.
INSTANTIATE_TEST_SUITE_P(
    Tools, OtherToolKeyTest,
    ::testing::Values(
        OtherToolKeyCase{"PencilSpace", [](TForm1& f) { return f.actPencil; }, Qt::Key_Space, " ", {{7, 3}}},
        OtherToolKeyCase{"PencilLetter", [](TForm1& f) { return f.actPencil; }, Qt::Key_A, "A", {}},
        OtherToolKeyCase{"PencilDelete", [](TForm1& f) { return f.actPencil; }, Qt::Key_Delete, "\x7f", {}},
        OtherToolKeyCase{"EraserSpace", [](TForm1& f) { return f.actErase; }, Qt::Key_Space, " ", {}},
        OtherToolKeyCase{"MoveSpace", [](TForm1& f) { return f.actDefault; }, Qt::Key_Space, " ", {}},
        OtherToolKeyCase{"MoveLetter", [](TForm1& f) { return f.actDefault; }, Qt::Key_A, "A", {}}),
    CaseName);

// ---- rolling ----

struct RollCase {
    // One roll button with the way a pixel inside goes and the way one on the edge goes, since the
    // second has to wrap round.
    const char* name;
    // A pointer to the member, because the table is built before there is a form to take the
    // button from.
    QToolButton* TForm1::*button;
    int dx, dy;                // the step of a pixel inside
    std::pair<int, int> from;  // a pixel on the edge it leaves by
    std::pair<int, int> to;    // and where it comes back
};

class RollTest : public CanvasTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollTest, MovesEveryPixelOneStepWithWrapAround)
{
    const RollCase& c = GetParam();
    TForm1& form = ShowFrame(33, 6);
    // On this screen of 33 by 6 a roll to the right takes (32, 2) to (0, 2) and (16, 3) to (17,
    // 3). The two pixels together tell a shift with wrapping from one that drops the edge.
    Light({c.from, {16, 3}});
    QTest::mouseClick(form.*c.button, Qt::LeftButton);
    Cells expected{c.to, {16 + c.dx, 3 + c.dy}};
    // The wrapped pixel can come before or after the inner one, so the pair is sorted as LitCells
    // sorts its cells.
    std::ranges::sort(expected);
    EXPECT_EQ(LitCells(Screen()), expected);
    EXPECT_FALSE(form.saved());
    EXPECT_EQ(form.undoStack().count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, RollTest,
                         ::testing::Values(RollCase{"Up", &TForm1::Button1, 0, -1, {5, 0}, {5, 5}},
                                           RollCase{"Down", &TForm1::Button2, 0, 1, {5, 5}, {5, 0}},
                                           RollCase{"Right", &TForm1::Button3, 1, 0, {32, 2}, {0, 2}},
                                           RollCase{"Left", &TForm1::Button4, -1, 0, {0, 2}, {32, 2}}),
                         CaseName);

TEST_F(CanvasTest, RollingRoundTheWholeScreenRestoresIt)
{
    TForm1& form = ShowFrame(33, 6);
    Light({{0, 0}, {1, 0}, {5, 1}, {32, 2}, {17, 5}, {9, 3}});
    const Cells before = LitCells(Screen());
    // A full turn takes as many clicks as the screen has columns, 33, or rows, 6. Each turn starts
    // from the restored picture, so a fault shows up at the button that caused it.
    for (auto [button, times] : {std::pair{form.Button3, 33}, std::pair{form.Button1, 6},
                                 std::pair{form.Button4, 33}, std::pair{form.Button2, 6}}) {
        // The first click is made apart from the others to show that the button moves something; a
        // dead button would pass the final comparison.
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_NE(LitCells(Screen()), before);
        for (int i = 1; i < times; ++i)
            QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(LitCells(Screen()), before);
    }
    // 33 + 6 + 33 + 6 clicks make 78 commands. Clicks are not merged, and a turn that ends at the
    // same picture keeps its steps.
    EXPECT_EQ(form.undoStack().count(), 78);
}

TEST_F(CanvasTest, RollingWorksOnTheWorkScreenOfADisabledGrid)
{
    TForm1& form = Show();
    // No frame has been added, so the grid is disabled and the form shows the work screen. The
    // roll buttons act on that screen all the same.
    ASSERT_FALSE(form.DrawGrid1->isEnabled());
    TmyScreen& work = *form.project().workScreen;
    // The pixel is set directly and not as a command, so the project still counts as saved until
    // the roll.
    work.SetPixel(0, 0, 1);
    form.actPencil->trigger();
    Click(3, 3);
    EXPECT_EQ(LitCells(work), (Cells{{0, 0}})) << "a disabled grid takes no clicks";
    EXPECT_TRUE(form.saved());

    QTest::mouseClick(form.Button4, Qt::LeftButton);
    // The pixel leaves column 0 to the left and comes back at column 71, the last of the 72 on the
    // work screen.
    EXPECT_EQ(LitCells(work), (Cells{{71, 0}}));
    EXPECT_FALSE(form.saved());
    form.actUndo->trigger();
    EXPECT_EQ(LitCells(work), (Cells{{0, 0}}));
    EXPECT_TRUE(form.saved());
}

// ---- zoom and painting ----

TEST_F(CanvasTest, ZoomStaysBetween3And20AndSurvivesAFormatChange)
{
    TForm1& form = ShowFrame();
    EXPECT_EQ(form.DrawGrid1->CellSize(), 9);
    // Each step adds one pixel to the cell size, so 11 steps lead from 9 to 20. One more step must
    // not go beyond that.
    for (int i = 0; i < 11; ++i)
        form.actZoomIn->trigger();
    EXPECT_EQ(form.DrawGrid1->CellSize(), 20);
    form.actZoomIn->trigger();
    EXPECT_EQ(form.DrawGrid1->CellSize(), 20);
    EXPECT_EQ(form.DrawGrid1->size(), QSize(72 * 20, 10 * 20));
    // The scroll bar gets its range when the layout events are handled, so the event loop has to
    // run before the range is read.
    QTest::qWait(10);
#ifndef _WIN32
    // Under Wine the panel has not scrolled (why is not known yet).
    EXPECT_GT(form.Panel5->horizontalScrollBar()->maximum(), 0) << "a grid wider than its panel scrolls";
#endif

    // A new format changes the number of cells but must leave the zoom alone, so the grid's size
    // follows from 33 by 6 cells of 20 pixels.
    form.SetDisplayFormat(33, 6);
    EXPECT_EQ(form.DrawGrid1->CellSize(), 20);
    EXPECT_EQ(form.DrawGrid1->size(), QSize(33 * 20, 6 * 20));
    // 17 steps down from 20 reach the smallest size, 3, and a further one must change nothing.
    for (int i = 0; i < 17; ++i)
        form.actZoomOut->trigger();
    EXPECT_EQ(form.DrawGrid1->CellSize(), 3);
    form.actZoomOut->trigger();
    EXPECT_EQ(form.DrawGrid1->CellSize(), 3);
    // Zoom belongs to the view, so none of these steps may leave the project unsaved.
    EXPECT_TRUE(form.saved());
}

TEST_F(CanvasTest, PaintsLampsOnTheirBackgrounds)
{
    TForm1& form = Show();
    // The grid is painted anew for each call, so the colour shows the state at that moment.
    // Building a QColor from the pixel ignores its alpha, which makes it comparable with the
    // opaque colours below.
    const auto colourAt = [&](int column, int row, QPoint offset) {
        const QImage image = form.DrawGrid1->grab().toImage();
        const QRect cell = form.DrawGrid1->CellRect(column, row);
        return QColor(image.pixel(cell.topLeft() + offset)).rgb();
    };
    // The middle of a cell of 9 pixels falls on the lamp, while the corner shows the background,
    // which also carries the cursor colour. At another cell size this offset would have to change.
    const QPoint middle(4, 4);
    const QPoint corner(0, 0);
    EXPECT_EQ(colourAt(3, 3, middle), QColor(238, 238, 238).rgb()) << "disabled";
    EXPECT_EQ(colourAt(3, 3, corner), QColor(238, 238, 238).rgb());

    // A frame with an empty text gives a dark picture and turns the disabled grid into a working
    // one.
    form.AddTextFrame("");
    form.FillFrameList();
    Light({{3, 3}});
    Click(6, 2);
    EXPECT_EQ(colourAt(3, 3, middle), QColor(128, 0, 0).rgb()) << "lit";
    EXPECT_EQ(colourAt(3, 3, corner), QColor(255, 255, 255).rgb());
    EXPECT_EQ(colourAt(4, 3, middle), QColor(255, 255, 255).rgb()) << "dark";
    // With a drawing tool the blue background marks a single cell. The next check looks at row 9
    // of the same column, which must stay white.
    EXPECT_EQ(colourAt(6, 2, corner), QColor(0, 0, 255).rgb()) << "current";
    EXPECT_EQ(colourAt(6, 9, corner), QColor(255, 255, 255).rgb());

    form.actText->trigger();
    // With the text tool the same column is blue in all 10 rows, and its neighbour must not be.
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(colourAt(6, row, corner), QColor(0, 0, 255).rgb()) << "text cursor, row " << row;
    EXPECT_EQ(colourAt(7, 2, corner), QColor(255, 255, 255).rgb());
}

// ---- what each edit does to `saved` ----

// One edit: choose a tool, then click a cell (no text) or type a key; or
// click a roll button.
struct GridEditCase {
    const char* name;
    QAction* (*tool)(TForm1&);
    Qt::Key key;
    const char* text;
    // Empty unless given, so the cases that do not roll can leave it out.
    QToolButton* TForm1::*roll = nullptr;
};

class CanvasEditTest : public CanvasTest, public ::testing::WithParamInterface<GridEditCase> {};

// Every edit of the picture, typing included, is one command: the project
// is unsaved until it is undone, and New asks before throwing it away.
TEST_P(CanvasEditTest, MarksTheProjectUnsavedUntilUndone)
{
    const GridEditCase& c = GetParam();
    // The numbered columns make each edit visible. On a blank screen Backspace, Delete or a roll
    // would leave the picture as it was, and the comparison could not notice them.
    TForm1& form = ShowNumberedFrame();
    const TmyScreen before = Screen();
    // Makes (10, 1) the current cell while no drawing tool is chosen yet. The column is where the
    // text tool's cursor starts, and the cell is dark, since the numbers fill rows 3 to 9, so a
    // space with the pencil has a lamp to light.
    Click(10, 1);
    c.tool(form)->trigger();
    // The roll button is looked at first and the text second; a case with neither clicks (0, 0),
    // which the numbers leave dark.
    if (c.roll != nullptr)
        QTest::mouseClick(form.*c.roll, Qt::LeftButton);
    else if (c.text != nullptr)
        Key(c.key, QString::fromLatin1(c.text));
    else
        Click(0, 0);

    EXPECT_FALSE(SamePixels(Screen(), before));
    EXPECT_FALSE(form.saved());
    EXPECT_TRUE(form.isWindowModified());
    EXPECT_EQ(form.undoStack().count(), 1);
    // The answer has to be set before New is triggered, since the prompt is answered from this
    // list and not by a user.
    prompts.yesNoCancel = {TUserPrompts::Answer::Cancel};
    form.actNew->trigger();
    // Comparing the whole list shows that New asked this one question and no other.
    EXPECT_EQ(prompts.asked, QStringList{QStringLiteral("Save current data?")});
    // Cancel must keep the frame; if New had gone on, the undo below would have nothing to return
    // to.
    EXPECT_EQ(form.project().positions[0].Count(), 1);

    form.actUndo->trigger();
    // The undo has to restore both the picture and the saved state, also after the cancelled New
    // in between.
    EXPECT_TRUE(SamePixels(Screen(), before));
    EXPECT_TRUE(form.saved());
}

// Backspace takes out column 9 and Delete column 10, as the cursor starts at 10. A new way of
// editing the picture belongs in this table, so that its single command and the question before
// New are checked.
INSTANTIATE_TEST_SUITE_P(
    Edits, CanvasEditTest,
    ::testing::Values(
        GridEditCase{"PencilStroke", [](TForm1& f) { return f.actPencil; }, Qt::Key_unknown, nullptr},
        GridEditCase{"Typing", [](TForm1& f) { return f.actText; }, Qt::Key_A, "A"},
        GridEditCase{"Backspace", [](TForm1& f) { return f.actText; }, Qt::Key_Backspace, "\b"},
        GridEditCase{"Delete", [](TForm1& f) { return f.actText; }, Qt::Key_Delete, "\x7f"},
        GridEditCase{"PencilSpace", [](TForm1& f) { return f.actPencil; }, Qt::Key_Space, " "},
        GridEditCase{"Roll", [](TForm1& f) { return f.actDefault; }, Qt::Key_unknown, nullptr, &TForm1::Button2}),
    CaseName);

}  // namespace
}  // namespace lumivane::testing
