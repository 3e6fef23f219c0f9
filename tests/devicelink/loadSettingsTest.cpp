// The port controls filled from the stored settings, and the choice of the
// cable's port when the settings say where it is.
#include <gtest/gtest.h>

#include "devicelink/cableDetection.h"
#include "devicelink/emulator/cableEmulator.h"
#include "devicelink/emulator/emulatedPort.h"
#include "settingsFolder.h"

namespace lumivane {
namespace {

// The order matters to the tests: the first entry is what stays selected when no stored port
// matches, the last is what an unreadable value selects.
const QStringList kPorts = {QStringLiteral("ttyS0"), QStringLiteral("ttyS1"), QStringLiteral("ttyUSB0")};

// Fixture that joins a settings store, the port controls and a driver on an emulated cable. SetUp
// builds the driver, then a test calls Load to write its settings and create the connector, which
// works on the other members and is therefore declared after them.
class CableSettings : public testing::SettingsFolder {
protected:
    void SetUp() override
    {
        // The base class goes first, so that its settings folder is prepared before a test stores
        // or loads anything.
        SettingsFolder::SetUp();
        auto emulated = std::make_unique<EmulatedPort>(cable);
        port = emulated.get();
        i2c = std::make_unique<Ti2c_com>(std::move(emulated));
    }

    // Stores the values (a null QVariant leaves one out), then loads them.
    void Load(const std::vector<std::pair<const char*, QVariant>>& values)
    {
        {
            // The inner block ends the life of raw before the store is opened; its destructor
            // writes out what is still pending.
            QSettings raw = Raw();
            // Leaving a name out is different from storing an empty value: it tests what the
            // controls show when the setting does not exist.
            for (const auto& [name, value] : values)
                if (!value.isNull()) raw.setValue(QString::fromLatin1(name), value);
        }
        store.OpenSettings();
        // The connector gets its port list from this callback. Counting the calls lets a test tell
        // whether the list was refreshed.
        connector = std::make_unique<TCableConnector>(*i2c, store, controls, [this] {
            ++listings;
            return kPorts;
        });
        connector->LoadSettings();
    }

    CableEmulator cable;
    EmulatedPort* port = nullptr;
    std::unique_ptr<Ti2c_com> i2c;
    TSettingsStore store;
    TPortSettings controls{kPorts};
    std::unique_ptr<TCableConnector> connector;
    int listings = 0;
};

struct SpeedCase {
    QVariant stored;
    int position;
};

class StoredSpeed : public CableSettings, public ::testing::WithParamInterface<SpeedCase> {};

// A stored speed of 1 selects position 0, and 17 selects position 16.
TEST_P(StoredSpeed, IsThePositionPlusOne)
{
    Load({{"SPEED", GetParam().stored}});
    EXPECT_EQ(controls.SpeedPosition(), GetParam().position);
}

// A missing value, zero, a negative number and a text that is no number all end at position 4, the
// place of speed 5. The stored 6 shows that a valid value near it is still followed.
INSTANTIATE_TEST_SUITE_P(Values, StoredSpeed,
                         ::testing::Values(SpeedCase{1, 0}, SpeedCase{17, 16}, SpeedCase{QVariant(), 4},
                                           SpeedCase{0, 4}, SpeedCase{-3, 4},
                                           SpeedCase{QStringLiteral("x"), 4}, SpeedCase{6, 5}));

struct AutoConfCase {
    QVariant stored;
    bool on;
};

class StoredAutoConf : public CableSettings, public ::testing::WithParamInterface<AutoConfCase> {};

// A missing setting counts as on, and so do 0 and 1; the number is not read as a truth value.
TEST_P(StoredAutoConf, OnlyMinusOneTurnsItOff)
{
    Load({{"AUTO_CONF", GetParam().stored}});
    EXPECT_EQ(controls.AutoConf(), GetParam().on);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredAutoConf,
                         ::testing::Values(AutoConfCase{0, true}, AutoConfCase{1, true},
                                           AutoConfCase{QVariant(), true}, AutoConfCase{-1, false}));

struct ComPortCase {
    QVariant stored;
    const char* selected;
};

class StoredComPort : public CableSettings, public ::testing::WithParamInterface<ComPortCase> {};

TEST_P(StoredComPort, SelectsItsEntry)
{
    // PORT_TYPE is the same in all cases, so only COM_PORT decides the selection.
    Load({{"PORT_TYPE", QStringLiteral("COM")}, {"COM_PORT", GetParam().stored}});
    EXPECT_EQ(controls.SelectedPort(), QString::fromLatin1(GetParam().selected));
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoredComPort,
    ::testing::Values(ComPortCase{QStringLiteral("ttyS1"), "ttyS1"},
                      // A port that is not present leaves the first selected.
                      ComPortCase{QStringLiteral("ttyACM7"), "ttyS0"}, ComPortCase{QVariant(), "ttyS0"},
                      // A value that cannot be read as a text selects the last entry.
                      ComPortCase{QStringList{QStringLiteral("a"), QStringLiteral("b")}, "ttyUSB0"}));

TEST_F(CableSettings, WithoutAutoConfigureTheSelectedPortIsTakenUntested)
{
    // With AUTO_CONF at -1 the connector accepts the selected port without asking the cable.
    Load({{"COM_PORT", QStringLiteral("ttyS1")}, {"SPEED", 8}, {"AUTO_CONF", -1}});
    ASSERT_TRUE(connector->ConnectCable());
    EXPECT_EQ(connector->bus(), i2c.get());
    EXPECT_EQ(i2c->PortName(), "ttyS1");
    EXPECT_TRUE(port->writes().empty()) << "nothing is sent before the transfer opens the port";
    i2c->Open();
    // The cable receives the position, not the stored value: 8 is shown at position 7, and 7 is
    // sent.
    EXPECT_EQ(cable.speed(), 7);
}

TEST_F(CableSettings, TheCableOnTheSelectedPortIsUsedWithoutAScan)
{
    // AUTO_CONF is left out and therefore on, so the selected port is tested before it is
    // accepted.
    Load({{"COM_PORT", QStringLiteral("ttyS1")}});
    ASSERT_TRUE(connector->ConnectCable());
    EXPECT_EQ(controls.status(), QStringLiteral("Cable detected"));
    EXPECT_EQ(i2c->PortName(), "ttyS1");
    EXPECT_EQ(listings, 0) << "the port list is not refreshed";
    // Load did not write PORT_TYPE here, so finding it now would mean that ConnectCable had stored
    // something.
    EXPECT_FALSE(Raw().contains(QStringLiteral("PORT_TYPE"))) << "nothing is stored";
    // The test of the port closes it again; the transfer opens it for itself later.
    EXPECT_FALSE(i2c->IsOpen());
    EXPECT_FALSE(controls.pleaseWait());
}

TEST_F(CableSettings, ConnectingAgainSwitchesALeftOpenCableOff)
{
    Load({{"AUTO_CONF", -1}});
    ASSERT_TRUE(connector->ConnectCable());
    i2c->Open();  // as "cable on" leaves it
    // Drops what Open sent, so that the check below sees only the second ConnectCable.
    port->ClearWrites();
    ASSERT_TRUE(connector->ConnectCable());
    // One switch-off and nothing more: the cable is released, and with auto-configure off no
    // detection follows.
    EXPECT_EQ(port->writes(), (std::vector<std::vector<uint8_t>>{{27, 48}}));
    EXPECT_FALSE(i2c->IsOpen());
}

}  // namespace
}  // namespace lumivane
