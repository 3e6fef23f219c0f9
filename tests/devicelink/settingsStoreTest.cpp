/*
 * Checks that settings survive a round trip through the store and that window placements are
 * written and parsed by fixed rules. The store tests run on a fixture that points QSettings at a
 * temporary folder, and they look at the same values from two sides: through TSettingsStore, which
 * has to be opened first, and through Raw(), a separate QSettings. Values set through Raw() must
 * be written out before the store reads them, which happens when that object is destroyed. The
 * placement tests need no storage; they compare texts with parsed numbers, one case at a time.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "devicelink/settingsStore.h"
#include "devicelink/windowPlacement.h"
#include "settingsFolder.h"

namespace lumivane {
namespace {

using Store = testing::SettingsFolder;

TEST_F(Store, WrittenTextsReadBackAndLandInTheSetingsFile)
{
    TSettingsStore store;
    store.OpenSettings();
    ASSERT_TRUE(store.IsOpen());
    store.WriteSetting(QStringLiteral("COM_PORT"), QStringLiteral("ttyUSB3"));
    EXPECT_EQ(store.ReadSetting(QStringLiteral("COM_PORT")), QStringLiteral("ttyUSB3"));
    EXPECT_EQ(store.ReadSetting(QStringLiteral("missing")), QString());
    store.CloseSettings();

    // Raw() makes a new QSettings for each call, so these checks see what the closed store left
    // behind and not values it still keeps in memory.
    EXPECT_EQ(Raw().fileName(), testing::ExpectedSettingsPlace(folder.path()));
    EXPECT_TRUE(Raw().contains(QStringLiteral("COM_PORT")));
    EXPECT_EQ(Raw().value(QStringLiteral("COM_PORT")).toString(), QStringLiteral("ttyUSB3"));
}

TEST_F(Store, IntegersReadAsZeroUnlessTheyAre32BitNumbers)
{
    {
        // The enclosing block matters: a QSettings writes its pending changes when it is
        // destroyed, so the values are in place before the store opens.
        QSettings raw = Raw();
        raw.setValue(QStringLiteral("SPEED"), 17);
        raw.setValue(QStringLiteral("AUTO_CONF"), QStringLiteral("-1"));
        raw.setValue(QStringLiteral("TEXT"), QStringLiteral("fast"));
        // This is 2 to the power 32. Cut down to 32 bits it would be 0 as well, so the plain read
        // cannot tell a refusal from a truncation; the optional read further down can, because it
        // must give nothing.
        raw.setValue(QStringLiteral("HUGE"), QStringLiteral("4294967296"));
        raw.setValue(QStringLiteral("LIST"), QStringList{QStringLiteral("1"), QStringLiteral("2")});
    }
    TSettingsStore store;
    store.OpenSettings();
    EXPECT_EQ(store.ReadIntegerSetting(QStringLiteral("SPEED")), 17);
    EXPECT_EQ(store.ReadIntegerSetting(QStringLiteral("AUTO_CONF")), -1);
    EXPECT_EQ(store.ReadIntegerSetting(QStringLiteral("TEXT")), 0);
    EXPECT_EQ(store.ReadIntegerSetting(QStringLiteral("HUGE")), 0);
    EXPECT_EQ(store.ReadIntegerSetting(QStringLiteral("LIST")), 0);
    EXPECT_EQ(store.ReadIntegerSetting(QStringLiteral("missing")), 0);
    // Where 0 means something, a missing or unreadable value reads as nothing.
    EXPECT_EQ(store.ReadOptionalIntegerSetting(QStringLiteral("SPEED")), 17);
    // The value was stored as the text "-1", so a number kept as text counts as an integer, and a
    // negative one is a valid result and no sign of failure.
    EXPECT_EQ(store.ReadOptionalIntegerSetting(QStringLiteral("AUTO_CONF")), -1);
    for (const char* name : {"TEXT", "HUGE", "LIST", "missing"})
        EXPECT_EQ(store.ReadOptionalIntegerSetting(QString::fromLatin1(name)), std::nullopt) << name;
}

TEST_F(Store, AValueOfAnotherKindIsAnErrorForReadSetting)
{
    // The temporary QSettings is destroyed at the end of this statement, which writes the list out
    // before the store opens.
    Raw().setValue(QStringLiteral("COM_PORT"), QStringList{QStringLiteral("a"), QStringLiteral("b")});
    TSettingsStore store;
    store.OpenSettings();
    EXPECT_THROW(store.ReadSetting(QStringLiteral("COM_PORT")), SettingsError);
}

TEST_F(Store, AClosedStoreDoesNothing)
{
    // A value is really stored here, so the empty answers below come from the store being closed
    // and not from a missing entry.
    Raw().setValue(QStringLiteral("COM_PORT"), QStringLiteral("ttyS0"));
    TSettingsStore store;
    EXPECT_EQ(store.ReadSetting(QStringLiteral("COM_PORT")), QString());
    EXPECT_EQ(store.ReadIntegerSetting(QStringLiteral("COM_PORT")), 0);
    // A write before opening is dropped and not kept for later: opening and closing the store
    // afterwards must not bring PORT_TYPE into the file, as the last check shows.
    store.WriteSetting(QStringLiteral("PORT_TYPE"), QStringLiteral("COM"));
    store.OpenSettings();
    store.CloseSettings();
    EXPECT_FALSE(store.IsOpen());
    EXPECT_EQ(store.ReadSetting(QStringLiteral("COM_PORT")), QString());
    EXPECT_FALSE(Raw().contains(QStringLiteral("PORT_TYPE")));
}

TEST(Placement, TextOfTheMainWindowsFirstPlace)
{
    // Every number is followed by a semicolon, the last one included. The parser needs that final
    // one to accept the height.
    EXPECT_EQ(PlacementText({0, 255, 147, 990, 670}), QStringLiteral("0;255;147;990;670;"));
}

// An empty expected value means that the whole text is refused. A text that lacks just a usable
// height is still accepted, with the height left empty.
struct PlacementCase {
    const char* text;
    std::optional<TWindowPlacement> expected;
};

class ParsePlacementCases : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(ParsePlacementCases, FollowTheScanRules)
{
    const std::optional<TWindowPlacement> got = ParsePlacement(QString::fromLatin1(GetParam().text));
    const std::optional<TWindowPlacement>& want = GetParam().expected;
    // This has to stop the test on a mismatch, since the comparisons below dereference both
    // optionals.
    ASSERT_EQ(got.has_value(), want.has_value()) << GetParam().text;
    if (!want) return;
    EXPECT_EQ(got->state, want->state);
    EXPECT_EQ(got->left, want->left);
    EXPECT_EQ(got->top, want->top);
    EXPECT_EQ(got->width, want->width);
    EXPECT_EQ(got->height, want->height);
}

// Four counted numbers are enough for a placement. "0;255;147;990;-1;" stops at the fifth and
// keeps the first four, while "0;255;-1;990;670;" stops after two and "0;255;147;" ends after
// three, so both give nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParsePlacementCases,
    ::testing::Values(PlacementCase{"0;255;147;990;670;", TWindowPlacement{0, 255, 147, 990, 670}},
                      PlacementCase{"2;255;147;990;670;", TWindowPlacement{2, 255, 147, 990, 670}},
                      // Without the last ";" the height is not read.
                      PlacementCase{"0;255;147;990;670", TWindowPlacement{0, 255, 147, 990, std::nullopt}},
                      // Only five numbers are read.
                      PlacementCase{"0;1;2;3;4;5;x;", TWindowPlacement{0, 1, 2, 3, 4}},
                      // A negative number ends the scan uncounted.
                      PlacementCase{"0;-8;147;990;670;", std::nullopt},
                      PlacementCase{"0;255;-1;990;670;", std::nullopt},
                      PlacementCase{"0;255;147;990;-1;", TWindowPlacement{0, 255, 147, 990, std::nullopt}},
                      // Anything that is not an integer spoils the whole text.
                      PlacementCase{"0;255;x;990;670;", std::nullopt},
                      PlacementCase{"0;255;;990;670;", std::nullopt},
                      // The first character is never a separator.
                      PlacementCase{";0;255;147;990;670;", std::nullopt},
                      PlacementCase{"0;255;147;", std::nullopt}, PlacementCase{"", std::nullopt}));

}  // namespace
}  // namespace lumivane
