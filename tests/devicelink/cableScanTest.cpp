// Finding the cable among the ports, through QSerialPort on pseudo terminals.
#include <gtest/gtest.h>

#include "devicelink/cableDetection.h"
#include "ptyRig.h"
#include "settingsFolder.h"

namespace lumivane {
namespace {

using testing::StartPtyCable;

// Port controls that keep every status text.
class RecordingControls : public TPortSettings {
public:
    using TPortSettings::TPortSettings;
    void ShowStatus(const QString& text) override
    {
        TPortSettings::ShowStatus(text);
        texts.append(text);
    }
    void ShowPleaseWait(bool shown) override
    {
        TPortSettings::ShowPleaseWait(shown);
        pleaseWaitShown |= shown;
    }
    QStringList texts;
    bool pleaseWaitShown = false;
};

class CableScan : public testing::SettingsFolder {
protected:
    static QString Missing(int n) { return QStringLiteral("/dev/lumivane-missing-%1").arg(n); }

    std::unique_ptr<TCableConnector> Connector(const QStringList& ports)
    {
        store.OpenSettings();
        controls = std::make_unique<RecordingControls>(ports);
        return std::make_unique<TCableConnector>(i2c, store, *controls, [ports] { return ports; });
    }

    Ti2c_com i2c;
    TSettingsStore store;
    std::unique_ptr<RecordingControls> controls;
};

TEST_F(CableScan, FindsTheCableOnTheThirdOfFivePorts)
{
    auto silent = StartPtyCable(EmulatorOptions{.faults = {.silent = true}});
    auto cable = StartPtyCable();
    auto fourth = StartPtyCable();
    const QString third = QString::fromStdString(cable->path());
    const QStringList ports = {Missing(1), QString::fromStdString(silent->path()), third,
                               QString::fromStdString(fourth->path()), Missing(5)};
    auto connector = Connector(ports);
    controls->SetSpeedPosition(9);
    ASSERT_EQ(controls->SelectedPort(), Missing(1));

    ASSERT_TRUE(connector->ConnectCable());
    EXPECT_EQ(connector->bus(), &i2c);
    EXPECT_EQ(
        controls->texts,
        (QStringList{QStringLiteral("Testing %1").arg(ports[0]), QStringLiteral("Testing %1").arg(ports[1]),
                     QStringLiteral("Testing %1").arg(third), QStringLiteral("Found %1").arg(third)}));
    EXPECT_TRUE(controls->pleaseWaitShown);
    EXPECT_FALSE(controls->pleaseWait());
    EXPECT_EQ(controls->SelectedPort(), third);
    EXPECT_EQ(controls->SpeedPosition(), 4);
    EXPECT_EQ(cable->emulator().speed(), 4);
    EXPECT_EQ(Raw().value(QStringLiteral("COM_PORT")).toString(), third);
    EXPECT_EQ(Raw().value(QStringLiteral("PORT_TYPE")).toString(), QStringLiteral("COM"));
    EXPECT_TRUE(fourth->WithEmulator([](CableEmulator& e) { return e.received().empty(); }))
        << "no port after the cable is probed";
    EXPECT_FALSE(i2c.IsOpen());
}

TEST_F(CableScan, NoCableAnywhere)
{
    auto connector = Connector({Missing(1), Missing(2), Missing(3)});
    EXPECT_FALSE(connector->ConnectCable());
    EXPECT_EQ(connector->bus(), nullptr);
    EXPECT_EQ(controls->texts.size(), 4);
    EXPECT_EQ(controls->status(), QStringLiteral("Programming cable not found"));
    EXPECT_FALSE(Raw().contains(QStringLiteral("COM_PORT")));
}

}  // namespace
}  // namespace lumivane
