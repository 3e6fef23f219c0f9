/*
 * Checks how the program's arguments are searched for a request for help or version, and under
 * which names the application presents itself and stores its settings. The argument cases are a
 * table run through one parameterised test; the names need a live QGuiApplication, which is why
 * the tests bring their own main.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QFile>
#include <QGuiApplication>

#include "app/programInfo.h"
#include "tests/devicelink/settingsFolder.h"

namespace lumivane {
namespace {

struct InfoCase {
    const char* name;
    QStringList arguments;
    InfoRequest expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// InfoCase; a failure then prints the case's name.
void PrintTo(const InfoCase& c, std::ostream* os)
{
    *os << c.name;
}

class FindInfoRequestTest : public ::testing::TestWithParam<InfoCase> {};

TEST_P(FindInfoRequestTest, WalksTheArgumentsAsTheWindowDoes)
{
    EXPECT_EQ(FindInfoRequest(GetParam().arguments), GetParam().expected);
}

// The expected results fix three rules: -f takes the next argument as its value, even "--help";
// nothing after -q is looked at; and options match by exact case. Case names become part of the
// test names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Arguments, FindInfoRequestTest,
    ::testing::Values(
        InfoCase{"none", {}, InfoRequest::None}, InfoCase{"help", {"--help"}, InfoRequest::Help},
        InfoCase{"version_after_a_file", {"show.gdf", "-x", "--version"}, InfoRequest::Version},
        InfoCase{"the_first_wins", {"--help", "--version"}, InfoRequest::Help},
        InfoCase{"a_file_named_help", {"-f", "--help"}, InfoRequest::None},
        InfoCase{"a_file_named_help_then_version", {"-f", "--help", "--version"}, InfoRequest::Version},
        InfoCase{"after_quit", {"-q", "--help"}, InfoRequest::None},
        InfoCase{"short_forms_stay_ignored", {"-h", "-v", "-H"}, InfoRequest::None},
        InfoCase{"case_counts", {"--HELP", "--Version"}, InfoRequest::None}),
    [](const ::testing::TestParamInfo<InfoCase>& info) { return std::string(info.param.name); });

class ApplicationName : public testing::SettingsFolder {};

// The desktop knows the program as Lumivane (menu entry lumivane.desktop);
// its settings stay where every earlier version kept them.
TEST_F(ApplicationName, IsLumivaneWhileTheSettingsKeepTheirPlace)
{
    NameApplication();
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    // Stops the test here, since the next line goes through the pointer.
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(application->text(QAccessible::Name), QStringLiteral("Lumivane"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("lumivane"));
    EXPECT_EQ(QGuiApplication::applicationVersion(), QStringLiteral(LUMIVANE_VERSION));
    // Without a display name of its own, the desktop shows each window's
    // title as it stands, not with the program's name appended again.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());
    // The newline in the prefix also checks that the version ends the first line.
    EXPECT_TRUE(EditorVersionText().startsWith(QStringLiteral("lumivane " LUMIVANE_VERSION "\n")));

    // Written only after the application has been named, so the check covers the place used under
    // the new names.
    TSettingsStore store;
    store.OpenSettings();
    store.WriteSetting(QStringLiteral("COM_PORT"), QStringLiteral("ttyUSB1"));
    store.CloseSettings();
    EXPECT_EQ(Raw().fileName(), testing::ExpectedSettingsPlace(folder.path()));
    EXPECT_EQ(Raw().value(QStringLiteral("COM_PORT")).toString(), QStringLiteral("ttyUSB1"));
}

}  // namespace
}  // namespace lumivane

int main(int argc, char** argv)
{
    // Must come before the QGuiApplication, which picks its platform when constructed. Offscreen
    // needs no display; a platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
