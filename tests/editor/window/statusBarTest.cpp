// The main window's status bar: the lamp, the zoom, the position, the
// memory, and what the last command did, as the eye and a screen reader
// get them.
#include <QAccessible>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QTimer>

#include "devicelink/emulator/ptyCable.h"
#include "editor/content/pictureFeature.h"
#include "editor/transfer/Unit2.h"
#include "editor/widgets/liveLabel.h"
#include "editor/widgets/statusLine.h"
#include "editor/window/windowStatusBar.h"
#include "model/memoryUse.h"
#include "tests/editor/editorFixture.h"

namespace lumivane::testing {
namespace {

// Gives the name a screen reader would speak, taken from the widget's accessibility interface
// rather than from the label's own text. The interface is used directly, so the widget must have
// one.
QString NameOf(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

// Builds an animation with one frame for each time. The frames all point at one screen, which is
// static so that its address stays valid in the animations this returns. Times must lie in 0 to
// 255, as each is cast to a byte.
TmyAnim AnimOf(const std::vector<int>& times)
{
    static TmyScreen screen(72, 10);
    TmyAnim anim;
    for (const int time : times)
        anim.Add(&screen, static_cast<uint8_t>(time));
    return anim;
}

TEST(StatusTexts, SayEachFieldInWords)
{
    // The expected numbers go through the same default locale as the texts under test, so the
    // cases hold whatever digit grouping or decimal sign the machine uses.
    const QLocale locale;
    // A tick is 16.384 ms. The times 43, 43 and 100 add up to 186 ticks, or 3.047 s, shown as
    // 3.05; 61 ticks are 0.9994 s, shown as 1.00. A frame of time 0 ends the loop, so the text
    // names the frame it holds at, counted from 0, instead of a length.
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {CellStatusText({12, 3}), QStringLiteral("Lamp 12, 3")},
        {CellStatusText({-1, -1}), QString()},
        {ZoomStatusText(9), QStringLiteral("9 px a lamp")},
        {MemoryStatusText(578), QStringLiteral("578 of %1 bytes").arg(locale.toString(32768))},
        {MemoryStatusText(34500),
         QStringLiteral("%1 of %2 bytes: too much").arg(locale.toString(34500), locale.toString(32768))},
        {PositionStatusText(AnimOf({}), 3), QStringLiteral("Position 03: no frames")},
        {PositionStatusText(AnimOf({61}), 0),
         QStringLiteral("Position 00: 1 frame, %1 s a loop").arg(locale.toString(1.0, 'f', 2))},
        {PositionStatusText(AnimOf({43, 43, 100}), 29),
         QStringLiteral("Position 29: 3 frames, %1 s a loop").arg(locale.toString(186 * 0.016384, 'f', 2))},
        {PositionStatusText(AnimOf({43, 0, 43}), 5), QStringLiteral("Position 05: 3 frames, holds at frame 1")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

// Short ways to the bar and to the text of its notice. Both go through the form, so a test calls
// Show() first.
class StatusBarTest : public EditorTest {
protected:
    TWindowStatusBar& Bar() { return form->statusLine(); }
    QString Notice() { return StatusNotice(*form)->text(); }
};

// A narrow window gives up the lamp and the zoom before it cuts the position
// or the memory.
TEST_F(StatusBarTest, ANarrowWindowCutsNoFieldItShows)
{
#ifdef _WIN32
    GTEST_SKIP() << "the Windows style and fonts give the window other widths; the fit is measured on Linux";
#endif
    TForm1& form = Show();
    // Naming the empty row makes a frame, so the position field has a longer text to fit than "no
    // frames".
    TypeName(0, QStringLiteral("Hi"));
    // The order matters: the last case widens the window again, which shows that the fields hidden
    // at 400 come back.
    const struct {
        int width;
        bool all;   // every field shown
    } cases[] = {{1200, true}, {400, false}, {990, true}};
    for (const auto& c : cases) {
        form.resize(c.width, 500);
        // The layout has to run before widths and visibility can be measured.
        QApplication::processEvents();
        EXPECT_EQ(Bar().lblCell->isVisible() && Bar().lblZoom->isVisible(), c.all) << c.width;
        // Only fields still on show are measured; the size hint is the width the whole text needs.
        for (const TLiveLabel* field : {Bar().lblCell, Bar().lblZoom, Bar().lblPosition, Bar().lblMemory})
            if (field->isVisible())
                EXPECT_GE(field->width(), field->sizeHint().width()) << c.width << field->objectName().toStdString();
        EXPECT_TRUE(Bar().lblPosition->isVisible());
        EXPECT_TRUE(Bar().lblMemory->isVisible());
    }
}

TEST_F(StatusBarTest, TheFieldsFollowThePointerTheZoomThePositionAndTheMemory)
{
    TForm1& form = Show();
    EXPECT_EQ(form.statusBar()->objectName(), QStringLiteral("StatusLine"));
    EXPECT_EQ(Bar().lblCell->text(), QString()) << "no lamp while no frame is shown";
    EXPECT_EQ(Bar().lblPosition->text(), QStringLiteral("Position 00: no frames"));
    // The project of a freshly shown window measures 578 bytes before it has a frame.
    EXPECT_EQ(Bar().lblMemory->text(), MemoryStatusText(578));
    EXPECT_EQ(Bar().lblZoom->text(), QStringLiteral("9 px a lamp"));

    TypeName(0, QStringLiteral("Hi"));
    ClickCell(1, 0);
    EXPECT_TRUE(Bar().lblPosition->text().startsWith(QStringLiteral("Position 00: 1 frame, ")));
    // The expected value is measured from the live project, so this checks that the field follows
    // the project and not that a frame has some fixed size.
    EXPECT_EQ(Bar().lblMemory->text(), MemoryStatusText(MeasureMemory(form.project()).bytes));
    // The pointer's lamp while it is over the grid, else the keyboard's.
    form.DrawGrid1->SetCurrentCell(4, 2);
    EXPECT_EQ(Bar().lblCell->text(), QStringLiteral("Lamp 4, 2"));
    // The hover events are sent straight to the grid, so the test does not depend on where the
    // real pointer is.
    QHoverEvent hover(QEvent::HoverMove, form.DrawGrid1->CellRect(30, 7).center(), QPointF(), QPointF());
    QApplication::sendEvent(form.DrawGrid1, &hover);
    EXPECT_EQ(Bar().lblCell->text(), QStringLiteral("Lamp 30, 7"));
    // With the pointer gone the field falls back to the current cell, still 4, 2 from above.
    QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(), QPointF());
    QApplication::sendEvent(form.DrawGrid1, &leave);
    EXPECT_EQ(Bar().lblCell->text(), QStringLiteral("Lamp 4, 2"));

    form.actZoomIn->trigger();
    EXPECT_EQ(Bar().lblZoom->text(), QStringLiteral("10 px a lamp"));
    SelectPosition(7);
    EXPECT_EQ(Bar().lblPosition->text(), QStringLiteral("Position 07: no frames"));
    // Each field is read by what it shows.
    for (QLabel* label : {Bar().lblZoom, Bar().lblPosition, Bar().lblMemory})
        EXPECT_EQ(NameOf(label), label->text());
}

TEST_F(StatusBarTest, SaveOpenAndExportSayWhatTheyDid)
{
    TForm1& form = Show();
    form.AddTextFrame("A");
    form.AddTextFrame("B");
    const QString name = files.filePath(QStringLiteral("show.gdf"));
    // The prompts object answers in place of the file dialog, with the path queued here.
    prompts.saveNames = {name};
    form.actSave->trigger();
    EXPECT_EQ(Notice(), QStringLiteral("Saved show.gdf"));
    EXPECT_EQ(NameOf(StatusNotice(form)), QStringLiteral("Saved show.gdf"));

    // This loads by path and asks nothing, so no answer is queued for it.
    form.LoadFromFile(name);
    EXPECT_EQ(Notice(), QStringLiteral("Opened show.gdf"));

    // The two triggers below take these answers in order. The PNG name becomes one file for each
    // of the two frames, so the notice counts pictures; the GIF is a single file, so the notice
    // gives its name.
    prompts.exportChoices = {TExportChoice{files.filePath(QStringLiteral("f.png")), {}},
                             TExportChoice{files.filePath(QStringLiteral("all.gif")), {}}};
    form.pictures().actExportAnimation->trigger();
    EXPECT_EQ(Notice(), QStringLiteral("Exported 2 pictures"));
    form.pictures().actExportAnimation->trigger();
    EXPECT_EQ(Notice(), QStringLiteral("Exported all.gif"));
}

TEST_F(StatusBarTest, AWriteSaysWhereItWroteAndThatItVerified)
{
#ifdef _WIN32
    GTEST_SKIP() << "the emulator serves pseudo terminals, which Windows does not have";
#endif
    PtyCable cable;
    // The second cable's emulator has a fault switched on, which makes a write to it fail.
    PtyCable refusing(EmulatorOptions{.faults = {.eepromNak = true}});
    std::string error;
    ASSERT_TRUE(cable.Start(error)) << error;
    ASSERT_TRUE(refusing.Start(error)) << error;
    const QString port = QString::fromStdString(cable.path());
    const QString refused = QString::fromStdString(refusing.path());
    TForm1& form = Show();
    // The dialog gets its ports from this function, so it offers the two emulated cables and none
    // of the machine's own.
    TForm2 dialog(store, prompts, &form, [port, refused] { return QStringList{port, refused}; });
    dialog.SetAutoConf(false);
    form.SetTransferDialog(&dialog);
    form.AddTextFrame("A");
    // Runs the dialog once and clicks the given button in it. The timer is set before
    // SpeedButton1Click, which stays in the dialog's event loop until reject() ends it; the click
    // therefore lands while the dialog is open. The inner function holds references to locals of
    // this call, so it must run before the call returns.
    const auto run = [&](auto inside) {
        QTimer::singleShot(0, &dialog, [&] {
            QTest::mouseClick(inside, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!dialog.Transferring(), 30000);
            dialog.reject();
        });
        form.SpeedButton1Click();
    };
    // No port has been selected by hand, and the notice names the first one in the list.
    run(dialog.Button2);
    EXPECT_EQ(Notice(), QStringLiteral("Written to %1 and verified").arg(port));
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("Data was trasferred correctly")});

    // Closing the dialog without a transfer leaves the notice as it was.
    QTimer::singleShot(0, &dialog, [&] { dialog.reject(); });
    form.SpeedButton1Click();
    EXPECT_EQ(Notice(), QStringLiteral("Written to %1 and verified").arg(port));

    dialog.SelectPort(refused);
    // Answers the question whether to try again with no, so the failed write ends there.
    prompts.retry = {false};
    run(dialog.Button2);
    // Only the start is compared; the rest of the error's wording is left open.
    EXPECT_TRUE(Notice().startsWith(QStringLiteral("Writing to %1 failed: Error ").arg(refused)))
        << Notice().toStdString();
    form.undoStack().clear();
}

}  // namespace
}  // namespace lumivane::testing
