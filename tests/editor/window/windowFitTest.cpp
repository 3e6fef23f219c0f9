// The main window fits the screen it opens on, and its tool bars fit the
// window: no caption is ever cut.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QToolBar>
#include <QToolButton>

#include "editor/widgets/toolBarRows.h"
#include "tests/editor/editorFixture.h"

namespace lumivane::testing {
namespace {

// ---- the first size, as the program opens on screens of three sizes ----

struct ScreenCase {
    const char* name;
    int screenWidth;
    int screenHeight;
    // Fields are separated by semicolons; after the first come left, top, width and height.
    const char* stored;     // the placement stored before the run, or none
    int width;              // the window's size at its end
    int height;
};

// Needs no editor fixture, because the program runs as a process of its own.
class FirstSize : public ::testing::TestWithParam<ScreenCase> {};

// Starts the program on the offscreen platform with one screen of the
// case's size, quits at once, and gives the placement it stored.
QString PlacementAfterARun(const ScreenCase& c, const QTemporaryDir& home)
{
    // With the logical DPI equal to its base and a pixel ratio of 1 nothing is scaled, so the
    // sizes in the cases are plain pixels.
    QJsonObject screen{{"name", "Screen"}, {"x", 0}, {"y", 0}, {"width", c.screenWidth},
                       {"height", c.screenHeight}, {"logicalDpi", 96}, {"logicalBaseDpi", 96}, {"dpr", 1}};
    const QString config = home.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    // The function returns a value, so it can use only EXPECT; a fatal ASSERT needs a void
    // function.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{"screens", QJsonArray{screen}}}).toJson());
    file.close();
    // This must be the very file the program uses below XDG_CONFIG_HOME, spelling included, or it
    // would neither find the stored placement nor leave its own where it is read back.
    const QString settings = home.filePath(QStringLiteral("config/Lumivane/setings.conf"));
    // The temporary QSettings writes its value out when it is destroyed at the end of the
    // statement, which is before the program starts.
    if (c.stored != nullptr)
        QSettings(settings, QSettings::IniFormat).setValue(QStringLiteral("Form1"), QString::fromLatin1(c.stored));

    // Keeps the caller's environment but moves the home, configuration, data and runtime folders
    // into the temporary one, so the run neither reads nor changes the user's settings.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    // LUMIVANE_BUILD_DIR must name the folder that holds the built program.
    program.start(QDir(qEnvironmentVariable("LUMIVANE_BUILD_DIR")).filePath(QStringLiteral("lumivane")),
                  {QStringLiteral("-q")});
    EXPECT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    // A new QSettings object reads what the program left in the file. If it stored nothing the
    // text is empty, and the caller's check for at least five fields fails.
    return QSettings(settings, QSettings::IniFormat).value(QStringLiteral("Form1")).toString();
}

TEST_P(FirstSize, TheWindowTakesTheDesignSizeWhereTheScreenHasRoom)
{
#ifdef _WIN32
    GTEST_SKIP() << "the Windows style and fonts give the window other widths; the fit is measured on Linux";
#endif
    const ScreenCase& c = GetParam();
    // Must outlive the run, as the folder is deleted when this goes out of scope.
    QTemporaryDir home;
    const QStringList numbers = PlacementAfterARun(c, home).split(QLatin1Char(';'));
    ASSERT_GE(numbers.size(), 5) << numbers.join(';').toStdString();
    // On the 800 by 600 screen the frame takes 2 pixels on each side, which leaves 796 by 596. A
    // stored 2000 by 1500 is cut down to that as well, while a stored 1100 by 700 fits on 1280 by
    // 800 and is kept.
    EXPECT_EQ(numbers[3].toInt(), c.width);
    EXPECT_EQ(numbers[4].toInt(), c.height);
    // The window lies on the screen.
    EXPECT_GE(numbers[1].toInt(), 0);
    EXPECT_GE(numbers[2].toInt(), 0);
    // With the stored placement that fits, 100 + 1100 = 1200 stays within 1280.
    EXPECT_LE(numbers[1].toInt() + numbers[3].toInt(), c.screenWidth);
    EXPECT_LE(numbers[2].toInt() + numbers[4].toInt(), c.screenHeight);
}

// The offscreen platform frames a window with 2 pixels on every side.
INSTANTIATE_TEST_SUITE_P(
    Screens, FirstSize,
    ::testing::Values(ScreenCase{"Large", 1600, 1200, nullptr, 990, 670},
                      ScreenCase{"Laptop", 1280, 800, nullptr, 990, 670},
                      ScreenCase{"Small", 800, 600, nullptr, 796, 596},
                      ScreenCase{"StoredTooLarge", 800, 600, "0;300;200;2000;1500;", 796, 596},
                      ScreenCase{"StoredFits", 1280, 800, "0;100;50;1100;700;", 1100, 700}),
    CaseName);

// ---- the tool bars at the window's width ----

struct WidthCase {
    const char* name;
    int width;
    // The number of rows the two bars take up together.
    int rows;
    bool compact;   // the buttons beyond the design show their icons alone
};
// Their captions go only where a bar would not fit with them.

class ToolBarFit : public EditorTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(ToolBarFit, EveryButtonShowsWholeAndTheDesignedOnesKeepTheirCaptions)
{
#ifdef _WIN32
    GTEST_SKIP() << "the Windows style and fonts give the window other widths; the fit is measured on Linux";
#endif
    const WidthCase& c = GetParam();
    TForm1& form = Show();
    form.resize(c.width, 670);
    // Runs the event loop for a moment so that the bars are laid out for the new width before they
    // are measured.
    QTest::qWait(20);
    auto* rows = form.findChild<TToolBarRows*>(QStringLiteral("ToolBarRows"));
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->Rows(), c.rows);
    EXPECT_EQ(rows->Compact(), c.compact);
    // The twelve buttons that keep their captions at every width. The other ten of the 22 drop
    // theirs when the bars turn compact.
    const QSet<QString> designed = {"ToolButton14", "ToolButton10", "ToolButton11", "ToolButton3",
                                    "ToolButton1",  "ToolButton5",  "ToolButton2",  "btnPreviewButton",
                                    "ToolButton9",  "ToolButton8",  "ToolButton16", "ToolButton13"};
    int buttons = 0;
    for (QToolBar* bar : {form.ToolBar1, form.ToolBar2}) {
        EXPECT_LE(bar->geometry().right(), form.width());
        // Direct children only, so that buttons nested deeper in other widgets are not counted.
        for (QToolButton* button : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
            SCOPED_TRACE(button->objectName().toStdString());
            // Qt's own extension button is a child of the bar even while hidden, so it is checked
            // apart and left out of the count.
            if (button->objectName() == QLatin1String("qt_toolbar_ext_button")) {
                EXPECT_FALSE(button->isVisible()) << "nothing goes to the overflow menu";
                continue;
            }
            ++buttons;
            EXPECT_TRUE(button->isVisible());
            EXPECT_GE(button->width(), button->sizeHint().width()) << "a caption squeezed";
            // At 800 pixels a button outside the set shows its icon alone; at 990 and above each
            // button is captioned.
            const bool captioned = designed.contains(button->objectName()) || !c.compact;
            EXPECT_EQ(button->toolButtonStyle(),
                      captioned ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
            // A button without a caption can be told only by its name and tool tip, so both are
            // required at each width.
            EXPECT_FALSE(button->accessibleName().isEmpty());
            EXPECT_FALSE(button->toolTip().isEmpty());
        }
    }
    // Counted over both bars, so a button that is lost or added makes the test fail.
    EXPECT_EQ(buttons, 22);
}

INSTANTIATE_TEST_SUITE_P(Widths, ToolBarFit,
                         ::testing::Values(WidthCase{"FullHd", 1920, 1, false}, WidthCase{"Wide", 1600, 2, false},
                                           WidthCase{"Laptop", 1280, 2, false}, WidthCase{"Design", 990, 2, false},
                                           WidthCase{"Small", 800, 2, true}),
                         CaseName);

TEST_F(EditorTest, ANarrowWindowSendsWhatDoesNotFitToTheOverflowMenuWhole)
{
    TForm1& form = Show();
    // Narrower than any width above. Buttons may be hidden here, but one that is shown must have
    // its full width.
    form.resize(500, 670);
    QTest::qWait(20);
    for (QToolBar* bar : {form.ToolBar1, form.ToolBar2})
        for (QToolButton* button : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
            if (button->isVisible())
                EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName().toStdString();
}

}  // namespace
}  // namespace lumivane::testing
