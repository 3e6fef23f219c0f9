// The main window comes back where it was closed.
#include <QScreen>
#include <QSettings>

#include "tests/editor/editorFixture.h"

namespace lumivane::testing {
namespace {

// Checks that closing the main window writes its placement under Form1 and that showing it applies
// that value. The value holds a state, left, top, width and height, each ended by a semicolon,
// with state 2 for maximised. Tests seed it through the store before the window opens. They read
// it back through a separate QSettings while the store is closed, then open the store again.
QSettings Raw()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(TSettingsStore::kOrganization),
                     QString::fromLatin1(TSettingsStore::kApplication));
}

TEST_F(EditorTest, PlacementIsSavedOnCloseAndRestoredOnShow)
{
    {
        TForm1& form = Show();
        form.setGeometry(20, 30, 500, 400);
        ASSERT_TRUE(form.close());
    }
    store.CloseSettings();
    EXPECT_EQ(Raw().value(QStringLiteral("Form1")).toString(), QStringLiteral("0;20;30;500;400;"));
    store.OpenSettings();

    TForm1& again = Show();
    EXPECT_EQ(again.geometry(), QRect(20, 30, 500, 400));
}

// The offscreen platform's screen is 800 x 600; every placement here lies on it.
TEST_F(EditorTest, AMaximisedWindowKeepsItsNormalBounds)
{
    // The four numbers are the normal bounds, so closing while maximised must write 640 and 480
    // again, not the maximised size.
    store.WriteSetting(QStringLiteral("Form1"), QStringLiteral("2;100;90;640;480;"));
    TForm1& form = Show();
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(form.close());
    store.CloseSettings();
    EXPECT_EQ(Raw().value(QStringLiteral("Form1")).toString(), QStringLiteral("2;100;90;640;480;"));
    store.OpenSettings();
}

class DamagedPlacementTest : public EditorTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedPlacementTest, LeavesTheWindowWhereItWas)
{
    store.WriteSetting(QStringLiteral("Form1"), QString::fromLatin1(GetParam()));
    Open();
    // Taken before show(), which is when a usable value would change the size.
    const QRect design = form->geometry();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(form->geometry().size(), design.size());
    EXPECT_FALSE(form->windowState() & Qt::WindowMaximized);
}

INSTANTIATE_TEST_SUITE_P(Values, DamagedPlacementTest,
                         ::testing::Values("", "garbage", "0;1;2;", "0;-5;20;500;400;", "0;x;20;500;400;"));

TEST_F(EditorTest, FourNumbersKeepTheWindowsHeight)
{
    // The 800 has no semicolon after it and is not taken: 60, 70 and 450 apply, while the height
    // stays 420.
    store.WriteSetting(QStringLiteral("Form1"), QStringLiteral("0;60;70;450;800"));
    Open();
    form->resize(form->width(), 420);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(form->geometry(), QRect(60, 70, 450, 420));
}

}  // namespace
}  // namespace lumivane::testing
