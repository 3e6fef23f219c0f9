// What the window tells a newcomer: the tips of the right panel, the empty
// grid's hint, the positions' tips, the link mark's legend, and the small
// mends of the dialogs.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

#include "editor/canvas/emptyGridHint.h"
#include "editor/content/exportDialog.h"
#include "editor/content/pictureFeature.h"
#include "editor/content/textEffectDialog.h"
#include "editor/frames/frameCommands.h"
#include "editor/frames/memoryGauge.h"
#include "editor/frames/memoryTable.h"
#include "editor/window/positionTips.h"
#include "model/memoryUse.h"
#include "tests/editor/editorFixture.h"

namespace lumivane::testing {
namespace {

TEST_F(EditorTest, EveryControlOfTheRightPanelAndTheArrowPadHasATip)
{
    TForm1& form = Show();
    int controls = 0;
    for (QWidget* control : form.Panel4->findChildren<QWidget*>()) {
        if (!control->isVisible() || control->objectName().isEmpty())
            continue;
        // Counted so that the loop can't pass by finding nothing: with no named, visible child in
        // Panel4 no tip would be checked, and the lower bound below would fail.
        ++controls;
        EXPECT_FALSE(control->toolTip().isEmpty()) << control->objectName().toStdString();
    }
    // Text, the three lines and their labels, Transfer data, the mode, the arrows.
    EXPECT_GE(controls, 13);
    EXPECT_TRUE(form.Button1->toolTip().contains(QStringLiteral("up")));
    EXPECT_TRUE(form.Edit3->toolTip().startsWith(QStringLiteral("Text line 1")));
    // The Default tool's hint keeps its words and says what the tool does.
    EXPECT_TRUE(form.actDefault->toolTip().startsWith(QStringLiteral("Tool: Move\n")));
}

TEST_F(EditorTest, TheEmptyGridSaysHowToMakeTheFirstFrame)
{
    TForm1& form = Show();
    auto* hint = form.findChild<QLabel*>(QStringLiteral("lblEmptyGrid"));
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_TRUE(hint->text().contains(QStringLiteral("type a word and press Enter")));
    // geometry() is in the coordinates of the hint's parent, so this holds the hint inside the
    // visible part of Panel5 as long as the viewport is that parent.
    EXPECT_TRUE(form.Panel5->viewport()->rect().contains(hint->geometry()));
    TypeName(0, QStringLiteral("First"));
    ClickCell(1, 0);
    EXPECT_FALSE(hint->isVisible()) << "a frame is shown";
    // Position 4 has no frames, so the hint must come back: it follows the position shown, not
    // whether the project has a frame somewhere.
    SelectPosition(4);
    EXPECT_TRUE(hint->isVisible());
}

TEST_F(EditorTest, APositionsTipSaysItsFramesLoopAndMemory)
{
    TForm1& form = Show();
    form.AddTextFrame("A");
    form.AddTextFrame("B");
    auto* tips = form.findChild<TPositionTips*>(QStringLiteral("PositionTips"));
    ASSERT_NE(tips, nullptr);
    const TMemoryUse use = MeasureMemory(form.project());
    // A position's share is its table plus the screens it owns. Both are measured after the last
    // frame is added, or the tip would be held against an older sum.
    const int bytes = use.positions[0].tableBytes + use.positions[0].ownScreenBytes;
    const QLocale locale;
    // The loop is summed in ticks of 16.384 ms and rounded once: the two new frames make 86 ticks,
    // 86 * 0.016384 = 1.409, shown as 1.41. Rounding two halves of 43 ticks first would give 0.70
    // + 0.70 = 1.40. The numbers go through QLocale because decimal mark and digit grouping differ
    // between machines.
    EXPECT_EQ(tips->TipOf(0), QStringLiteral("Position 00: 2 frames, %1 s a loop, %2 bytes, %3 % of the memory")
                                  .arg(locale.toString(86 * 0.016384, 'f', 2), locale.toString(bytes),
                                       locale.toString(bytes * 100.0 / 32768, 'f', 1)));
    EXPECT_TRUE(tips->TipOf(1).startsWith(QStringLiteral("Position 01: no frames")));
}

TEST_F(EditorTest, TheLinkMarksLegendShowsWhileThePositionHasALinkedFrame)
{
    TForm1& form = Show();
    QLabel* legend = form.frameCommands().lblLinkLegend;
    ASSERT_NE(legend, nullptr);
    form.AddTextFrame("A");
    EXPECT_FALSE(legend->isVisible());
    ClickHandle(0);
    QTest::keyClick(form.pgm, Qt::Key_C, Qt::ControlModifier);
    form.frameCommands().PasteLinkClick();
    ASSERT_EQ(form.project().positions[0].Count(), 2);
    EXPECT_TRUE(legend->isVisible());
    auto* words = form.findChild<QLabel*>(QStringLiteral("lblLinkLegendText"));
    ASSERT_NE(words, nullptr);
    EXPECT_TRUE(words->text().startsWith(QStringLiteral("Linked: ")));
    // Position 2 is empty, so the legend goes although position 0 still holds the linked frame.
    SelectPosition(2);
    EXPECT_FALSE(legend->isVisible());
}

TEST_F(EditorTest, TheExportDialogOffersThePositionsAWholePathAndLampsYouCanSee)
{
    TForm1& form = Show();
    form.AddTextFrame("A");
    SelectPosition(5);
    form.AddTextFrame("B");
    form.AddTextFrame("C");
    prompts.exportChoices = {TExportChoice()};   // cancelled
    form.pictures().actExportAnimation->trigger();
    ASSERT_EQ(prompts.exportProposals.size(), 1u);
    TExportChoice proposal = prompts.exportProposals[0];
    EXPECT_EQ(proposal.position, 5);
    EXPECT_EQ(proposal.frameCounts[0], 1);
    EXPECT_EQ(proposal.frameCounts[5], 2);
    EXPECT_GT(proposal.options.scale, 1) << "one picture pixel a lamp is too small to see";

    proposal.fileName = QStringLiteral("/home/someone/signs/winter/show_05.gif");
    proposal.options.scale = 1;
    TExportDialog dialog(&form, proposal);
    auto* position = dialog.findChild<QComboBox*>(QStringLiteral("exportPosition"));
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->currentIndex(), 5);
    EXPECT_EQ(position->itemText(5), QStringLiteral("05 (2 frames)"));
    EXPECT_EQ(position->itemText(0), QStringLiteral("00 (1 frame)"));
    auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("exportFile"));
    // The least width allowed is that of the whole path in the field's own font, so the check
    // follows the font and the path instead of a fixed number.
    EXPECT_GE(file->minimumWidth(), file->fontMetrics().horizontalAdvance(proposal.fileName));
    auto* scale = dialog.findChild<QSpinBox*>(QStringLiteral("exportScale"));
    // text() includes the spin box's prefix and suffix, so the comparison covers the number and
    // the words after it.
    EXPECT_EQ(scale->text(), QStringLiteral("1 pixel a lamp"));
    scale->setValue(3);
    EXPECT_EQ(scale->text(), QStringLiteral("3 pixels a lamp"));
    // Another position: the name made for the position follows it.
    position->setCurrentIndex(0);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex from code, so
    // the signal is sent by hand to stand for such a choice.
    emit position->activated(0);
    EXPECT_EQ(file->text(), QStringLiteral("/home/someone/signs/winter/show_00.gif"));
    EXPECT_EQ(dialog.Choice().position, 0);
}

TEST_F(EditorTest, ALampCountSaysLampForOne)
{
    TForm1& form = Show();
    TTextEffectDialog effect(form.project(), 0, true, form.fonts(), 0, &form);
    effect.StepBox->setValue(1);
    EXPECT_EQ(effect.StepBox->text(), QStringLiteral("1 lamp"));
    effect.StepBox->setValue(2);
    EXPECT_EQ(effect.StepBox->text(), QStringLiteral("2 lamps"));
}

TEST_F(EditorTest, TheMemoryTableShowsEveryColumnWhole)
{
    TForm1& form = Show();
    for (int p = 0; p < 12; ++p) {
        SelectPosition(p);
        form.AddTextFrame("a frame");
    }
    form.memory().actMemory->trigger();
    auto* dialog = form.findChild<TMemoryDialog*>(QStringLiteral("MemoryDialog"));
    ASSERT_NE(dialog, nullptr);
    // Runs the event loop for a moment so that pending show and layout events are handled; the
    // scroll bar and the column widths read earlier could belong to an unfinished layout.
    QTest::qWait(20);
    QTableWidget& table = *dialog->MemoryTable;
    EXPECT_FALSE(table.horizontalScrollBar()->isVisible()) << "the Bytes column is in view";
    for (int c = 0; c < table.columnCount(); ++c) {
        const QString header = table.horizontalHeaderItem(c)->text();
        EXPECT_GE(table.columnWidth(c), table.fontMetrics().horizontalAdvance(header)) << header.toStdString();
    }
}

TEST_F(EditorTest, TheFontBoxIsAsWideAsTheLongestNameNeedsAndTellsItWhole)
{
    TForm1& form = Show();
    QComboBox& fonts = *form.ComboBox1;
    int longest = 0;
    for (int i = 0; i < fonts.count(); ++i)
        longest = std::max(longest, fonts.fontMetrics().horizontalAdvance(fonts.itemText(i)));
    // The box must fit the longest name up to a limit of 220 pixels: a longest name of 150 asks
    // for 150, one of 300 for just 220. The 112 below is the floor for short names or an empty
    // list.
    EXPECT_GE(fonts.width(), std::min(220, longest));
    EXPECT_GE(fonts.width(), 112);
    EXPECT_EQ(fonts.toolTip(), QStringLiteral("Font: ") + fonts.currentText());
    // The drop-down list has no such limit, so a name cut off in the box can be read whole there.
    EXPECT_GE(fonts.view()->minimumWidth(), longest);
}

}  // namespace
}  // namespace lumivane::testing
