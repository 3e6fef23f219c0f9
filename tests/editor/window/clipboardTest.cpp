// Paste from the real clipboard and Clear Display, through the tool bar.
#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QMimeData>
#include <QToolBar>
#include <functional>
#include <string>
#include <vector>

#include "tests/editor/undoCase.h"

namespace lumivane::testing {
namespace {

// A screen as rows of '#' (lit) and '.'.
std::vector<std::string> Lamps(const TmyScreen& screen)
{
    // Rows of text are compared instead of single pixels, so a failed expectation prints both
    // screens as pictures.
    std::vector<std::string> rows;
    for (int y = 0; y < screen.Height(); ++y) {
        std::string row;
        for (int x = 0; x < screen.Width(); ++x)
            row.push_back(screen.GetPixel(x, y) ? '#' : '.');
        rows.push_back(row);
    }
    return rows;
}

// Builds the expected screen from a rule. It goes through a real TmyScreen and the overload above,
// so both sides of a comparison are made in the same way.
std::vector<std::string> Lamps(int width, int height, const std::function<bool(int x, int y)>& lit)
{
    TmyScreen screen(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            screen.SetPixel(x, y, lit(x, y) ? 1 : 0);
    return Lamps(screen);
}

// A fully lit start makes lamps that are wrongly switched off visible, which a blank screen could
// not show.
void LightAll(TmyScreen& screen)
{
    for (int y = 0; y < screen.Height(); ++y)
        for (int x = 0; x < screen.Width(); ++x)
            screen.SetPixel(x, y, 1);
}

QImage Filled(int width, int height, QRgb colour)
{
    // A format with an alpha channel, which the case with transparent pixels depends on.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// How the picture comes on the clipboard: as the toolkit's image, or only as
// the encoded bytes another program may offer.
enum class Carrier { Image, Png, Bmp };

void PutOnClipboard(const QImage& picture, Carrier carrier)
{
    // setImage() leaves the choice of formats to Qt. The other two carriers offer nothing but
    // encoded bytes, so the paste has to decode them.
    if (carrier == Carrier::Image) {
        QGuiApplication::clipboard()->setImage(picture);
        return;
    }
    QByteArray bytes;
    // The buffer writes straight into the array, so the array is filled once save() returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file extension to tell it from.
    picture.save(&buffer, carrier == Carrier::Png ? "PNG" : "BMP");
    auto* data = new QMimeData;
    data->setData(carrier == Carrier::Png ? QStringLiteral("image/png") : QStringLiteral("image/bmp"), bytes);
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

void Click(TForm1& form, QAction* action)
{
    // widgetForAction() returns null when the bar does not hold the action, and the second bar is
    // then tried. Going through the button also checks that the action is on a tool bar at all.
    QWidget* button = form.ToolBar1->widgetForAction(action);
    if (button == nullptr)
        button = form.ToolBar2->widgetForAction(action);
    // This ends Click() alone; the calling test runs on with the failure recorded.
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

class ClipboardTest : public EditorTest {
protected:
    // Two saved frames "A" and "B", "B" current and drawn blank (or all lit).
    TForm1& ShowFrames(bool lit = false)
    {
        TForm1& form = Show();
        form.AddTextFrame("A");
        form.AddTextFrame("B");
        // Drawn directly into the model, past the undo stack, before the list is filled and the
        // frame is chosen.
        TmyScreen& screen = *form.project().positions[0].frames[1].screen;
        screen.Clear();
        if (lit)
            LightAll(screen);
        form.FillFrameList();
        ClickCell(TFrameGrid::kNameColumn, 1);
        // Comes last, so that nothing done above is left to undo: the tests count commands from
        // zero and expect saved() to be true at the start.
        form.undoStack().clear();
        return form;
    }
    // Frames of position 0, where ShowFrames() puts them. The row has to exist.
    TmyScreen& Frame(int row)
    {
        return *form->project().positions[0].frames[static_cast<size_t>(row)].screen;
    }
};

// litScreen is the state before the paste. It is chosen so that a paste that does nothing would
// fail: a picture that darkens lamps starts on a lit screen, one that only lights them on a blank
// one.
struct PasteCase {
    const char* name;
    std::function<QImage()> picture;
    bool litScreen;
    std::function<bool(int x, int y)> lit;  // the 72 x 10 screen afterwards
};

// Indexed by the value of Carrier, so the order here must follow the order of the enum.
const char* const kCarriers[] = {"Image", "Png", "Bmp"};

void PrintTo(const PasteCase& c, std::ostream* os)
{
    *os << c.name;
}

void PrintTo(Carrier carrier, std::ostream* os)
{
    *os << kCarriers[static_cast<int>(carrier)];
}

// Gives names such as "BlackSquare_Png". GoogleTest accepts only letters, digits and underscores
// in them and needs each one to be unique.
std::string PasteCaseName(const ::testing::TestParamInfo<std::tuple<PasteCase, Carrier>>& info)
{
    return std::string(std::get<0>(info.param).name) + "_" +
           kCarriers[static_cast<int>(std::get<1>(info.param))];
}

class PasteTest : public ClipboardTest,
                  public ::testing::WithParamInterface<std::tuple<PasteCase, Carrier>> {};

TEST_P(PasteTest, ThresholdsThePictureOntoTheScreen)
{
    const auto& [c, carrier] = GetParam();
    TForm1& form = ShowFrames(c.litScreen);
    // Kept to compare after the undo, which has to bring back the lamps outside the picture as
    // well as those under it.
    const auto before = Lamps(Frame(1));
    const QImage picture = c.picture();
    PutOnClipboard(picture, carrier);
    Click(form, form.actPaste);

    EXPECT_EQ(Lamps(Frame(1)), Lamps(72, 10, c.lit));
    // The picture is kept in its full size: the one of 100 x 20 stays so, although only 72 x 10 of
    // it fits on the screen.
    EXPECT_EQ(form.pasteBitmap.size(), picture.size());
    EXPECT_FALSE(form.saved());
    // However many lamps change, the paste is one command, and one undo takes all of it back.
    ASSERT_EQ(form.undoStack().count(), 1);
    form.actUndo->trigger();
    EXPECT_EQ(Lamps(Frame(1)), before);
    EXPECT_TRUE(form.saved());
}

// Six pictures with three carriers each make 18 tests. The threshold is on the mean of red, green
// and blue: 100, 100, 100 gives 100 and stays dark, while 99, 100, 100 gives 299 / 3, a little
// under 100, and is lit. Rounding that mean to the nearest number would break the second case.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PasteTest,
    ::testing::Combine(
        ::testing::Values(PasteCase{"MeanOf100IsDark", [] { return Filled(1, 1, qRgb(100, 100, 100)); }, true,
                                    [](int x, int y) { return x != 0 || y != 0; }},
                          PasteCase{"MeanBelow100IsLit", [] { return Filled(1, 1, qRgb(99, 100, 100)); },
                                    false, [](int x, int y) { return x == 0 && y == 0; }},
                          PasteCase{"BlackSquare", [] { return Filled(10, 10, qRgb(0, 0, 0)); }, false,
                                    [](int x, int) { return x < 10; }},
                          PasteCase{"LargerThanTheScreen",
                                    [] {
                                        QImage image = Filled(100, 20, qRgb(0, 0, 0));
                                        // Three white pixels at the edge of the screen: (71, 9) is
                                        // its last lamp and goes dark, while (72, 9) and (5, 10)
                                        // lie one step outside. If they were wrapped around or not
                                        // cut off, a second lamp would be dark.
                                        image.setPixel(71, 9, qRgb(255, 255, 255));
                                        image.setPixel(72, 9, qRgb(255, 255, 255));
                                        image.setPixel(5, 10, qRgb(255, 255, 255));
                                        return image;
                                    },
                                    false, [](int x, int y) { return x != 71 || y != 9; }},
                          PasteCase{"SmallerAndLightOverALitScreen",
                                    [] { return Filled(5, 3, qRgb(255, 255, 255)); }, true,
                                    [](int x, int y) { return x >= 5 || y >= 3; }},
                          PasteCase{"AlphaIsIgnored",
                                    [] {
                                        // Both pixels are fully transparent, yet their colours
                                        // decide: black leaves (0, 0) lit and white turns (1, 0)
                                        // dark.
                                        QImage image = Filled(2, 1, qRgba(0, 0, 0, 0));
                                        image.setPixel(1, 0, qRgba(255, 255, 255, 0));
                                        return image;
                                    },
                                    true, [](int x, int y) { return x != 1 || y != 0; }}),
        ::testing::Values(Carrier::Image, Carrier::Png, Carrier::Bmp)),
    PasteCaseName);

TEST_F(ClipboardTest, PasteDoesNothingOnADisabledGridOrWithoutAPicture)
{
    // A position without frames: the grid is disabled.
    TForm1& empty = Show();
    QGuiApplication::clipboard()->setImage(Filled(4, 4, qRgb(0, 0, 0)));
    Click(empty, empty.actPaste);
    // A picture is on the clipboard this time, so the refusal is due to the position without
    // frames. The work screen shown there must stay blank.
    EXPECT_EQ(Lamps(*empty.project().workScreen), Lamps(72, 10, [](int, int) { return false; }));
    EXPECT_TRUE(empty.pasteBitmap.isNull());
    EXPECT_TRUE(empty.saved());

    TForm1& form = ShowFrames(true);
    // Starts from a lit screen, so that an empty picture pasted by mistake would be noticed.
    const auto lit = Lamps(Frame(1));
    QGuiApplication::clipboard()->setText(QStringLiteral("not a picture"));
    Click(form, form.actPaste);
    // Text and an empty clipboard are two separate ways of having no picture; neither may change a
    // lamp or leave a command.
    QGuiApplication::clipboard()->clear();
    Click(form, form.actPaste);
    EXPECT_EQ(Lamps(Frame(1)), lit);
    EXPECT_TRUE(form.saved());
    EXPECT_EQ(form.undoStack().count(), 0);
}

TEST_F(ClipboardTest, OnTheEmptyRowPasteAndClearGoToTheWorkScreen)
{
    TForm1& form = ShowFrames();
    // With two frames in rows 0 and 1, row 2 is the empty one, and choosing it puts the work
    // screen in place of a frame.
    ClickCell(TFrameGrid::kNameColumn, 2);
    ASSERT_EQ(form.curScreen, form.project().workScreen.get());
    QGuiApplication::clipboard()->setImage(Filled(3, 2, qRgb(0, 0, 0)));
    Click(form, form.actPaste);
    const auto pasted = Lamps(72, 10, [](int x, int y) { return x < 3 && y < 2; });
    EXPECT_EQ(Lamps(*form.project().workScreen), pasted);
    // Frame "B" was current before and must not receive the picture.
    EXPECT_EQ(Lamps(Frame(1)), Lamps(72, 10, [](int, int) { return false; }));

    // The work screen is shown, and cleared, in a position without frames.
    SelectPosition(3);
    // It is the same work screen as on the empty row of position 0, so the 3 x 2 block pasted
    // there is still on it. Unlike Paste, Clear Display does work in a position without frames.
    EXPECT_EQ(form.curScreen, form.project().workScreen.get());
    Click(form, form.actClear);
    EXPECT_EQ(Lamps(*form.project().workScreen), Lamps(72, 10, [](int, int) { return false; }));
    // The stack holds the paste and the clearing; one undo takes back the clearing alone and the
    // block returns.
    form.actUndo->trigger();
    EXPECT_EQ(Lamps(*form.project().workScreen), pasted);
}

TEST_F(ClipboardTest, ClearDisplayEmptiesATextScreenAndIsOneCommand)
{
    TForm1& form = Show();
    form.AddTextFrame("Hello");
    form.FillFrameList();
    form.undoStack().clear();
    // The reference is read again after both undos, so the test relies on commands that change the
    // screen in place and do not exchange the object.
    TmyScreen& screen = Frame(0);
    const auto text = Lamps(screen);
    ASSERT_TRUE(form.isText->isChecked());

    Click(form, form.actClear);
    EXPECT_EQ(Lamps(screen), Lamps(72, 10, [](int, int) { return false; }));
    // Clearing turns the screen from a text into a drawing but keeps the string, so "Hello" is
    // still there when the undo makes it a text again.
    EXPECT_FALSE(screen.isText);
    EXPECT_EQ(screen.text, "Hello");
    EXPECT_FALSE(form.saved());
    EXPECT_EQ(form.undoStack().count(), 1);

    // Clearing a blank frame is an edit all the same.
    Click(form, form.actClear);
    EXPECT_EQ(form.undoStack().count(), 2);

    // Two commands were made, so two undos are needed; after the first one the screen is still
    // blank.
    form.actUndo->trigger();
    form.actUndo->trigger();
    EXPECT_EQ(Lamps(screen), text);
    EXPECT_TRUE(screen.isText);
    EXPECT_TRUE(form.saved());
}

// Adds these two edits to the UndoTest suite of the included header, which runs its own checks on
// each of them. The clipboard is filled within the case, so no case depends on another one.
INSTANTIATE_TEST_SUITE_P(
    Clipboard, UndoTest,
    ::testing::Values(EditCase{"Paste",
                               [](EditorTest&, TForm1& form) {
                                   QGuiApplication::clipboard()->setImage(Filled(8, 8, qRgb(0, 0, 0)));
                                   Click(form, form.actPaste);
                               }},
                      EditCase{"ClearDisplay",
                               [](EditorTest&, TForm1& form) { Click(form, form.actClear); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumivane::testing
