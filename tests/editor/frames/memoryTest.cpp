// Where the memory goes: the gauge and its hint after every change, the
// "Memory…" table, and what a project that does not fit is told.
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QTableWidget>

#include "editor/frames/memoryTable.h"
#include "tests/editor/undoCase.h"

namespace lumivane::testing {
namespace {

// Checks the byte counts shown to the user against the size of the compiled project. Edits go
// through the main window, then the gauge, its hint or the table is compared with what ImageSize()
// gets by compiling the project again, so the expected number does not come from the widgets. The
// gauge holds the size less one, while the texts give the size itself. Projects over a limit are
// measured with MeasureMemory() instead, and the reason made from that must appear both in the
// hint and in the refusal to save.
int ImageSize(TForm1& form)
{
    return static_cast<int>(Compiled(form.project()).size());
}

// The percentage comes from size - 1, the number the gauge holds, and the second line from size.
// For 578 bytes, 577 of 32768 is about 1.76 %, shown as 2 %.
QString Hint(int size)
{
    return QString::fromStdString(MemoryUsedText(size - 1)) +
           QStringLiteral("\n%1 of 32768 bytes used").arg(size);
}

TEST_F(EditorTest, TheGaugeAndItsHintFollowEveryChange)
{
    TForm1& form = Show();
    EXPECT_EQ(form.ProgressBar1->toolTip(), QStringLiteral("Memory Used: 2 %\n578 of 32768 bytes used"));

    // Each keystroke of a frame's name costs a byte, shown at once.
    ClickCell(TFrameGrid::kNameColumn, 0);
    TypeKeys(QStringLiteral("H"));
    // Measured after the first letter, so the cost of that one is left open; each letter after it
    // must add exactly one byte.
    int size = ImageSize(form);
    EXPECT_EQ(form.ProgressBar1->value(), size - 1);
    for (const QChar c : QStringLiteral("ello")) {
        TypeKeys(QString(c));
        EXPECT_EQ(ImageSize(form), size + 1);
        size = ImageSize(form);
        EXPECT_EQ(form.ProgressBar1->value(), size - 1);
        EXPECT_EQ(form.ProgressBar1->toolTip(), Hint(size));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    // A text line, and an undo.
    form.Edit3->setFocus();
    TypeKeys(QStringLiteral("ab"));
    // Two letters add two bytes, so the gauge holds size + 2 - 1. The single undo below takes back
    // both.
    EXPECT_EQ(form.ProgressBar1->value(), size + 1);
    form.actUndo->trigger();
    EXPECT_EQ(form.ProgressBar1->value(), size - 1);
    EXPECT_EQ(form.ProgressBar1->toolTip(), Hint(size));
}

// The table's cells as numbers: row label -> the numeric columns.
std::map<QString, std::vector<int>> TableRows(const QTableWidget& table)
{
    // Text that is not a number reads as 0, and a repeated label would keep its last row.
    std::map<QString, std::vector<int>> rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        std::vector<int> numbers;
        for (int c = 1; c < table.columnCount(); ++c)
            numbers.push_back(table.item(r, c)->text().toInt());
        rows[table.item(r, 0)->text()] = numbers;
    }
    return rows;
}

TEST_F(EditorTest, TheMemoryTableAddsUpToTheImageAndFollowsChanges)
{
    TForm1& form = Show();
    const TmyProject& project = form.project();
    TmyScreen* shared = nullptr;
    Arrange(form, [&](TmyProject& project) {
        shared = project.AddScreen();
        shared->text = "shared";
        // Position 0 uses the shared screen twice, 3 and 9 once each. With the text frames added
        // below, position 0 has 4 frames but 2 screens of its own.
        for (const int p : {0, 0, 3, 9})
            project.positions[p].Add(shared, 5);
    });
    form.AddTextFrame("first");
    form.AddTextFrame("second");
    form.pozicia->setCurrentRow(3);
    form.AddTextFrame("third");

    ASSERT_TRUE(form.MenuFile->actions().contains(form.memory().actMemory));
    form.memory().actMemory->trigger();
    auto* dialog = form.findChild<TMemoryDialog*>(QStringLiteral("MemoryDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    auto rows = TableRows(*dialog->MemoryTable);
    // Frames, screens, frame table, screen bytes, bytes.
    EXPECT_EQ(rows[QStringLiteral("00")], (std::vector<int>{4, 2, 16, 2 * 93 + 5 + 6, 16 + 2 * 93 + 11}));
    // A position's frame table takes 3 bytes a frame and 4 more: 3 * 2 + 4 = 10 here, 3 * 4 + 4 =
    // 16 above. The screen of "third" takes 93 + 5 = 98.
    EXPECT_EQ(rows[QStringLiteral("03")], (std::vector<int>{2, 1, 10, 98, 108}));
    EXPECT_EQ(rows[QStringLiteral("09")], (std::vector<int>{1, 0, 7, 0, 7}));
    // Four frames use this screen, yet its 93 + 6 bytes count once, in a row without frames of its
    // own.
    EXPECT_EQ(rows[QStringLiteral("Shared screens")], (std::vector<int>{0, 1, 0, 99, 99}));
    // count() does not insert. operator[] would add an empty row here, and the loop below reads
    // five numbers from each row.
    EXPECT_EQ(rows.count(QStringLiteral("01")), 0u) << "positions without frames are left out";
    std::vector<int> sums(5, 0);
    for (const auto& [label, numbers] : rows)
        if (label != QStringLiteral("Total"))
            for (size_t i = 0; i < sums.size(); ++i)
                sums[i] += numbers[i];
    EXPECT_EQ(rows[QStringLiteral("Total")], sums);
    EXPECT_EQ(sums[4], ImageSize(form));
    EXPECT_EQ(dialog->MemoryTotal->text(), QStringLiteral("%1 of 32768 bytes used").arg(ImageSize(form)));

    // It follows the project; a click on the gauge shows it again.
    form.AddTextFrame("more");
    rows = TableRows(*dialog->MemoryTable);
    EXPECT_EQ(rows[QStringLiteral("Total")][4], ImageSize(form));
    dialog->close();
    QTest::mouseClick(form.ProgressBar1, Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
}

struct TooBigCase {
    const char* name;
    int width;
    int height;
    int screens;
    std::string text;  // of every screen
};

class TooBigTest : public EditorTest, public ::testing::WithParamInterface<TooBigCase> {};

TEST_P(TooBigTest, TheRefusalAndTheHintNameTheLimitWithItsNumbers)
{
    const TooBigCase& c = GetParam();
    TForm1& form = Show();
    ASSERT_TRUE(form.NewProject(c.width, c.height));
    Arrange(form, [&](TmyProject& project) {
        for (int i = 0; i < c.screens; ++i) {
            TmyScreen* screen = project.AddScreen();
            screen->text = c.text;
            // Spread over the positions in turn, so the frames do not pile up in one of them.
            project.positions[i % kPositionCount].Add(screen, 43);
        }
    });
    form.AddTextFrame(c.text);
    const TMemoryUse use = MeasureMemory(form.project());
    const std::string reason = DoesNotFitText(use);
    ASSERT_FALSE(reason.empty());

    const QStringList hint = form.ProgressBar1->toolTip().split(QLatin1Char('\n'));
    ASSERT_EQ(hint.size(), 3);
    EXPECT_EQ(hint[1], QStringLiteral("%1 of 32768 bytes used").arg(use.bytes));
    EXPECT_EQ(hint[2].toStdString(), reason);
    // The gauge stops at 32768 while the hint goes on to give the real size.
    EXPECT_EQ(form.ProgressBar1->value(), std::min<int64_t>(use.bytes - 1, 32768));

    form.actSave->trigger();
    EXPECT_EQ(prompts.messages,
              QStringList{QStringLiteral("chybne data\n") + QString::fromStdString(reason)});
    // The refusal comes before a file name is asked for.
    EXPECT_TRUE(prompts.saveInitial.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Limits, TooBigTest,
                         ::testing::Values(TooBigCase{"TooManyScreens", 33, 6, 256, ""},
                                           TooBigCase{"TooManyBytes", 48, 16, 240, std::string(40, 'x')}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumivane::testing
