// The main window as its user meets it: start-up, formats, the New
// question, positions and the frame list.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QToolButton>

#include "model/memImage.h"
#include "tests/editor/editorFixture.h"
#include "text/fontFolder.h"

namespace lumivane::testing {
namespace {

using Answer = TUserPrompts::Answer;

// The name must match an action's object name exactly. FormatTest checks the result for null; the
// other callers trigger it at once and so count on the action being there.
QAction* FormatItem(TForm1& form, const char* name)
{
    for (QAction* item : form.formatItems)
        if (item->objectName() == QLatin1String(name))
            return item;
    return nullptr;
}

// Makes a text frame in position 0 of the window's project, marked unsaved.
void MakeUnsaved(EditorTest& test, TForm1& form)
{
    (void)test;
    // The frame goes to the position shown, so the caller must not have selected another than 0. A
    // failing ASSERT below leaves only this helper; the calling test goes on.
    form.AddTextFrame("Hi");
    ASSERT_FALSE(form.saved());
}

class StartUpTest : public EditorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StartUpTest, OpensOnAnEmptyProjectOfThe72x10Format)
{
    const bool withFonts = GetParam();
    QTemporaryDir noFonts;
    TForm1& form = Show(withFonts ? std::vector{ShippedFonts()} : std::vector{std::filesystem::path(noFonts.path().toStdString())});

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Lumivane 2018.1[*]"));
    EXPECT_EQ(form.project().dispWidth, 72);
    EXPECT_EQ(form.project().dispHeight, 10);
    ASSERT_EQ(form.pozicia->count(), 30);
    EXPECT_EQ(form.pozicia->item(0)->text(), QStringLiteral("00"));
    EXPECT_EQ(form.pozicia->item(29)->text(), QStringLiteral("29"));
    EXPECT_EQ(form.pozicia->currentRow(), 0);
    EXPECT_FALSE(form.DrawGrid1->isEnabled());
    EXPECT_FALSE(form.isText->isEnabled());
    EXPECT_EQ(form.curScreen, form.project().workScreen.get());
    EXPECT_TRUE(form.actDefault->isChecked());
    EXPECT_EQ(form.tool(), TForm1::kToolMove);
    EXPECT_EQ(form.pgm->rowCount(), 1);
    // The box counts from 0 and the project's mode from 1, so index 3 is mode 4.
    EXPECT_EQ(form.ComboBox2->currentIndex(), 3);
    // The bar stands one below the bytes used: 577 for the 578 in the tip. The share is rounded:
    // 578 * 100 / 32768 = 1.76, shown as 2 %.
    EXPECT_EQ(form.ProgressBar1->value(), 577);
    EXPECT_EQ(form.ProgressBar1->toolTip(), QStringLiteral("Memory Used: 2 %\n578 of 32768 bytes used"));
    EXPECT_TRUE(form.saved());
    EXPECT_FALSE(form.isWindowModified());
    EXPECT_EQ(QApplication::focusWidget(), form.pgm);

    if (withFonts) {
        // The expected count and first name come from loading the same folder a second time, so
        // adding a shipped font needs no change here.
        TmyFonts shipped;
        LoadFontFolder(shipped, ShippedFonts());
        ASSERT_EQ(form.ComboBox1->count(), shipped.Count());
        EXPECT_EQ(form.ComboBox1->itemText(0).toStdString(), shipped.FontName(0));
        EXPECT_EQ(form.ComboBox1->currentIndex(), 0);
    } else {
        EXPECT_EQ(form.ComboBox1->count(), 0);
        EXPECT_EQ(form.ComboBox1->currentIndex(), -1);
        // Without a font a typed frame is a blank text screen.
        TypeName(0, QStringLiteral("A"));
        ASSERT_EQ(form.project().positions[0].Count(), 1);
        EXPECT_TRUE(form.project().positions[0].frames[0].screen->isText);
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, StartUpTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ShippedFonts" : "NoFonts"; });

TEST_F(EditorTest, EveryControlHasAnAccessibleName)
{
    TForm1& form = Show();
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->focusPolicy() == Qt::NoFocus)
            continue;
        if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
            qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractItemView*>(widget) ||
            widget == form.DrawGrid1) {
            // A button passes with either an accessible name or a text of its own; the other kinds
            // need the name. The cast is null for a widget that is no button, and the || stops
            // there, before text() would be called on it.
            EXPECT_FALSE(widget->accessibleName().isEmpty() &&
                         (!qobject_cast<QAbstractButton*>(widget) ||
                          qobject_cast<QAbstractButton*>(widget)->text().isEmpty()))
                << widget->metaObject()->className() << " " << widget->objectName().toStdString();
        }
    }
}

// One format and what the window must make of it. The pixel sizes follow the lamps: thumbnailWidth
// is 2 * width + 10 and rowHeight is 2 * height + 10, so 72 x 10 gives 154 and 30. modeIndex is
// the index in ComboBox2, counted from 0.
struct FormatCase {
    const char* item;
    int width;
    int height;
    int thumbnailWidth;
    int rowHeight;
    int modeIndex;
};

class FormatTest : public EditorTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FormatTest, SizesTheGridAndTheFrameList)
{
    const FormatCase& c = GetParam();
    TForm1& form = Show();
    QAction* item = FormatItem(form, c.item);
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(form.project().dispWidth, c.width);
    EXPECT_EQ(form.project().dispHeight, c.height);
    EXPECT_EQ(form.DrawGrid1->ColCount(), c.width);
    EXPECT_EQ(form.DrawGrid1->RowCount(), c.height);
    EXPECT_EQ(form.pgm->columnWidth(TFrameGrid::TableColumn(TFrameGrid::kThumbnailColumn)), c.thumbnailWidth);
    EXPECT_EQ(form.pgm->rowHeight(0), c.rowHeight);
    EXPECT_EQ(form.ComboBox2->currentIndex(), c.modeIndex);
    EXPECT_TRUE(form.saved());
    // N64x101 is the one item here that is kept hidden; triggered from code it must still set its
    // format.
    EXPECT_EQ(item->isVisible(), std::string(c.item) != "N64x101");
}

// N32x61 is 33 lamps wide in spite of its name, and MenuItem1 has the same size but sets mode
// index 4 instead of 3.
INSTANTIATE_TEST_SUITE_P(
    Formats, FormatTest,
    ::testing::Values(FormatCase{"N72x101", 72, 10, 154, 30, 3}, FormatCase{"N64x101", 64, 10, 138, 30, 3},
                      FormatCase{"N60x101", 60, 10, 130, 30, 3}, FormatCase{"N48x141", 48, 14, 106, 38, 3},
                      FormatCase{"N48x161", 48, 16, 106, 42, 3}, FormatCase{"N32x61", 33, 6, 76, 22, 3},
                      FormatCase{"MenuItem1", 33, 6, 76, 22, 4}),
    [](const auto& info) { return std::string(info.param.item); });

TEST_F(EditorTest, NewAsksAboutUnsavedWorkAndHonoursTheAnswer)
{
    TForm1& form = Show();
    const QString saveAs = files.filePath(QStringLiteral("kept.gdf"));

    MakeUnsaved(*this, form);
    prompts.yesNoCancel = {Answer::Cancel};
    FormatItem(form, "N48x161")->trigger();
    EXPECT_EQ(prompts.asked, QStringList{QStringLiteral("Save current data?")});
    EXPECT_EQ(form.project().dispWidth, 72);
    EXPECT_EQ(form.project().positions[0].Count(), 1);
    EXPECT_FALSE(form.saved());

    // Yes, then the file dialog cancelled: nothing changes.
    prompts.yesNoCancel = {Answer::Yes};
    // An empty name stands for the cancelled file dialog; New must then stop just as it does after
    // Cancel, or the unsaved frame would be lost.
    prompts.saveNames = {QString()};
    FormatItem(form, "N48x161")->trigger();
    EXPECT_EQ(form.project().dispWidth, 72);
    EXPECT_EQ(form.project().positions[0].Count(), 1);

    // Yes and saved: the new project follows.
    prompts.yesNoCancel = {Answer::Yes};
    prompts.saveNames = {saveAs};
    FormatItem(form, "N48x161")->trigger();
    EXPECT_TRUE(QFileInfo::exists(saveAs));
    EXPECT_EQ(form.project().dispWidth, 48);
    EXPECT_EQ(form.project().positions[0].Count(), 0);

    // No: the work is dropped; the lines are emptied and the mode is 4.
    MakeUnsaved(*this, form);
    form.Edit2->setText(QStringLiteral("x"));
    form.ComboBox2->setCurrentIndex(0);
    Arrange(form, [](TmyProject& project) {
        project.lines[0] = "x";
        project.mode = 1;
    });
    prompts.yesNoCancel = {Answer::No};
    QTest::mouseClick(form.ToolButton14, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(form.project().dispWidth, 48);   // the New button keeps the format
    EXPECT_EQ(form.project().positions[0].Count(), 0);
    EXPECT_EQ(form.Edit2->text(), QString());
    EXPECT_EQ(form.ComboBox2->currentIndex(), 3);
    EXPECT_TRUE(form.saved());

    // Saved work: no question at all.
    prompts.asked.clear();
    // The list of questions was emptied just above because it still held those of the earlier
    // steps; a question put now would be the only entry.
    FormatItem(form, "N60x101")->trigger();
    EXPECT_TRUE(prompts.asked.isEmpty());
    EXPECT_EQ(form.project().dispWidth, 60);
}

TEST_F(EditorTest, SpecialFormatSetsItsModeEvenWhenNewIsCancelled)
{
    TForm1& form = Show();
    MakeUnsaved(*this, form);
    prompts.yesNoCancel = {Answer::Cancel};
    // The mode is set apart from the New question: Cancel keeps the 72 x 10 project, yet the box
    // and the project both go to the item's mode, index 4 and mode 5.
    FormatItem(form, "MenuItem1")->trigger();
    EXPECT_EQ(form.project().dispWidth, 72);
    EXPECT_EQ(form.ComboBox2->currentIndex(), 4);
    EXPECT_EQ(form.project().mode, 5);
}

TEST_F(EditorTest, ReplacingTheProjectRecomputesTheGauge)
{
    TForm1& form = Show();
    form.AddTextFrame("Hello");
    EXPECT_GT(form.ProgressBar1->value(), 577);
    prompts.yesNoCancel = {Answer::No};
    FormatItem(form, "N32x61")->trigger();
    // Back to the reading of an empty project, which is the same 577 at 33 x 6 as at 72 x 10.
    EXPECT_EQ(form.ProgressBar1->value(), 577);
}

TEST_F(EditorTest, PositionsAreChosenWithTheMouseAndTheKeyboard)
{
    TForm1& form = Show();
    form.AddTextFrame("P0");
    // visualItemRect gives viewport coordinates, so the click is sent to the viewport and not to
    // the list widget around it.
    QTest::mouseClick(form.pozicia->viewport(), Qt::LeftButton, {},
                      form.pozicia->visualItemRect(form.pozicia->item(3)).center());
    EXPECT_EQ(form.curAnim, &form.project().positions[3]);
    // The frame list has one row more than the position has frames, the empty one for typing the
    // next: 1 here, and 2 once position 0 with its single frame is back.
    EXPECT_EQ(form.pgm->rowCount(), 1);
    EXPECT_FALSE(form.DrawGrid1->isEnabled());

    form.pozicia->setFocus();
    QTest::keyClick(form.pozicia, Qt::Key_Up);
    QTest::keyClick(form.pozicia, Qt::Key_Up);
    QTest::keyClick(form.pozicia, Qt::Key_Up);
    EXPECT_EQ(form.curAnim, &form.project().positions[0]);
    EXPECT_EQ(form.pgm->rowCount(), 2);
    EXPECT_EQ(NameCell(0), QStringLiteral("P0"));
    EXPECT_TRUE(form.DrawGrid1->isEnabled());
}

}  // namespace
}  // namespace lumivane::testing
