// Preview playback: the steps through the frame list and their lengths, driven
// step by step as the timer would.
#include <QAction>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <vector>

#include "tests/editor/editorFixture.h"

namespace lumivane::testing {
namespace {

class PreviewTest : public EditorTest {
protected:
    // Frames of the given times in position 0, saved, and a row made current.
    TForm1& ShowFrames(const std::vector<int>& times, int currentRow)
    {
        TForm1& form = Show();
        for (const int time : times) {
            form.AddTextFrame(std::to_string(time));
            Arrange(form, [time](TmyProject& project) {
                project.positions[0].frames.back().time = static_cast<uint8_t>(time);
            });
        }
        form.FillFrameList();
        form.pgm->setCurrentCell(currentRow, TFrameGrid::TableColumn(TFrameGrid::kNameColumn));
        form.undoStack().clear();
        return form;
    }
    void ClickPreview()
    {
        QTest::mouseClick(form->ToolBar1->widgetForAction(form->btnPreview), Qt::LeftButton);
    }
    // The screen the pixel grid shows for a row.
    TmyScreen* ScreenOf(int row) const
    {
        const TmyAnim& anim = *form->curAnim;
        return row < anim.Count() ? anim.frames[static_cast<size_t>(row)].screen
                                  : form->project().workScreen.get();
    }
};

struct StepCase {
    const char* name;
    std::vector<int> times;  // ticks of the frames
    int startRow;
    std::vector<int> rows;  // the current row after each step
    std::vector<int> intervals;
};

void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << c.name;
}

class PreviewStepTest : public PreviewTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PreviewStepTest, StepsThroughTheFramesForTheirShownTimes)
{
    const StepCase& c = GetParam();
    TForm1& form = ShowFrames(c.times, c.startRow);
    ClickPreview();  // the first step at once
    ASSERT_TRUE(form.btnPreview->isChecked());
    for (size_t step = 0; step < c.rows.size(); ++step) {
        if (step > 0)
            form.Timer1Timer();
        EXPECT_EQ(form.CurrentRow(), c.rows[step]) << "step " << step;
        EXPECT_EQ(form.curScreen, ScreenOf(c.rows[step])) << "step " << step;
        EXPECT_EQ(form.Timer1->interval(), c.intervals[step]) << "step " << step;
        EXPECT_TRUE(form.Timer1->isActive()) << "step " << step;
    }
    EXPECT_TRUE(form.saved());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PreviewStepTest,
    ::testing::Values(
        // 122 ticks show as 2.00, 10 as 0.16: the step is what the cell shows.
        StepCase{
            "FromRow2Of5", {31, 43, 61, 122, 10}, 2, {3, 4, 0, 1, 2, 3}, {2000, 160, 510, 700, 1000, 2000}},
        StepCase{"FromTheLastFrame", {31, 43, 61}, 2, {0, 1, 2, 0}, {510, 700, 1000, 510}},
        StepCase{"FromTheEmptyRow", {31, 43, 61}, 3, {0, 1}, {510, 700}},
        StepCase{"SingleFrame", {61}, 0, {0, 0, 0}, {1000, 1000, 1000}},
        StepCase{"EmptyPosition", {}, 0, {0, 0}, {500, 500}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreviewTest, AZeroFrameEndsPlaybackUntilTheButtonIsPressedAgain)
{
    TForm1& form = ShowFrames({43, 0, 61}, 0);
    ClickPreview();
    EXPECT_EQ(form.CurrentRow(), 1);
    EXPECT_EQ(form.Timer1->interval(), 0);
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_TRUE(form.btnPreview->isChecked());

    ClickPreview();  // up
    EXPECT_FALSE(form.btnPreview->isChecked());
    EXPECT_EQ(form.CurrentRow(), 1);
    ClickPreview();  // and down again
    EXPECT_EQ(form.CurrentRow(), 2);
    EXPECT_EQ(form.Timer1->interval(), 1000);
    EXPECT_TRUE(form.Timer1->isActive());
}

TEST_F(PreviewTest, EditsDuringPlaybackTakeEffectAtTheNextStepAndReleaseStopsWhereItIs)
{
    TForm1& form = ShowFrames({31, 43, 61}, 0);
    ClickPreview();
    ASSERT_EQ(form.CurrentRow(), 1);
    form.SetRowTime(2, QStringLiteral("2"));
    form.pgm->SetCellText(TFrameGrid::kTimeColumn, 0, QStringLiteral("0,7x"));
    form.Timer1Timer();
    EXPECT_EQ(form.CurrentRow(), 2);
    EXPECT_EQ(form.Timer1->interval(), 2000);
    form.Timer1Timer();
    EXPECT_EQ(form.CurrentRow(), 0);
    EXPECT_EQ(form.Timer1->interval(), 500) << "a cell that is no number";

    // Another position: the next step plays its frames.
    SelectPosition(1);
    form.AddTextFrame("p");
    form.AddTextFrame("q");
    form.FillFrameList();
    form.Timer1Timer();
    EXPECT_EQ(form.curAnim, &form.project().positions[1]);
    EXPECT_EQ(form.CurrentRow(), 1);
    EXPECT_EQ(form.curScreen, ScreenOf(1));

    ClickPreview();
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_EQ(form.CurrentRow(), 1);
    EXPECT_EQ(form.curScreen, ScreenOf(1));
}

// A stroke held down while Preview steps on: its command restores what it
// changed, so that undoing to the clean state gives back the saved project.
TEST_F(PreviewTest, AStrokeHeldAcrossAStepEndsOnTheScreenItBeganOn)
{
    TForm1& form = ShowFrames({31, 43, 61}, 0);
    form.actPencil->trigger();
    const auto at = [&](int column, int row) { return form.DrawGrid1->CellRect(column, row).center(); };
    std::vector<TmyScreen> saved;
    for (int row = 0; row < 3; ++row)
        saved.push_back(*ScreenOf(row));

    QTest::mousePress(form.DrawGrid1, Qt::LeftButton, {}, at(60, 1));
    QTest::mouseMove(form.DrawGrid1, at(62, 1));
    form.Timer1Timer();  // the next step, the button still down
    ASSERT_EQ(form.CurrentRow(), 1);
    QTest::mouseMove(form.DrawGrid1, at(64, 8));
    form.Timer1Timer();
    QTest::mouseMove(form.DrawGrid1, at(66, 8));
    QTest::mouseRelease(form.DrawGrid1, Qt::LeftButton, {}, at(66, 8));
    form.Timer1->stop();

    const auto same = [](const TmyScreen& a, const TmyScreen& b) {
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                if (a.GetPixel(x, y) != b.GetPixel(x, y))
                    return false;
        return true;
    };
    EXPECT_FALSE(same(*ScreenOf(0), saved[0])) << "the stroke drew on the frame it began on";
    EXPECT_TRUE(same(*ScreenOf(1), saved[1]));
    EXPECT_TRUE(same(*ScreenOf(2), saved[2]));
    form.actUndo->trigger();
    EXPECT_TRUE(form.saved());
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(same(*ScreenOf(row), saved[static_cast<size_t>(row)])) << "row " << row;
}

}  // namespace
}  // namespace lumivane::testing
