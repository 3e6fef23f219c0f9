// Finding the cable among the ports, through QSerialPort on pseudo terminals.
#include <gtest/gtest.h>

#include <QSerialPort>

#include "devicelink/cableDetection.h"
#include "devicelink/portAccess.h"
#include "ptyRig.h"
#include "settingsFolder.h"
#include "tests/missingPort.h"

namespace lumivane {
namespace {

using testing::StartPtyCable;

// Port controls that keep every status text.
class RecordingControls : public TPortSettings {
public:
    using TPortSettings::TPortSettings;
    // The base call still runs, so status() reports the latest text while texts keeps the whole
    // sequence in order.
    void ShowStatus(const QString& text) override
    {
        TPortSettings::ShowStatus(text);
        texts.append(text);
    }
    // The flag latches with |=, so it stays true after the notice is hidden again. pleaseWait()
    // tells the present state, pleaseWaitShown whether the notice was ever up.
    void ShowPleaseWait(bool shown) override
    {
        TPortSettings::ShowPleaseWait(shown);
        pleaseWaitShown |= shown;
    }
    QStringList texts;
    bool pleaseWaitShown = false;
};

// Fixture for scans over a chosen port list. It owns the bus, the settings and the controls, so
// they outlive a connector held in a test body, which is destroyed first.
class CableScan : public testing::SettingsFolder {
protected:
    static QString Missing(int n) { return testing::MissingPort(n); }

    // Opens the settings and builds the controls before handing both to the connector. The lambda
    // captures its own copy of the list, so it stays valid after this call returns. A second call
    // in one test would replace controls and destroy the object the earlier connector was given.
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

// Covers the ways a port can be passed over: the first cannot be opened, the second opens but
// never answers, the third is the cable. The last two must stay untouched.
TEST_F(CableScan, FindsTheCableOnTheThirdOfFivePorts)
{
    auto silent = StartPtyCable(EmulatorOptions{.faults = {.silent = true}});
    auto cable = StartPtyCable();
    // A working cable behind the right one. It would answer if asked, so its empty receive log
    // shows that the scan stopped at the third port.
    auto fourth = StartPtyCable();
    const QString third = QString::fromStdString(cable->path());
    const QStringList ports = {Missing(1), QString::fromStdString(silent->path()), third,
                               QString::fromStdString(fourth->path()), Missing(5)};
    auto connector = Connector(ports);
    // Starts away from position 4, so the check for 4 below can pass only if the scan moved it.
    controls->SetSpeedPosition(9);
    // The selection begins on the first port. Without this the later check for the third port
    // would not prove that the scan changed it.
    ASSERT_EQ(controls->SelectedPort(), Missing(1));

    ASSERT_TRUE(connector->ConnectCable());
    EXPECT_EQ(connector->bus(), &i2c);
    // Three ports are tried and one is found, which makes four texts. The two failures add no text
    // of their own on the way.
    EXPECT_EQ(
        controls->texts,
        (QStringList{QStringLiteral("Testing %1").arg(ports[0]), QStringLiteral("Testing %1").arg(ports[1]),
                     QStringLiteral("Testing %1").arg(third), QStringLiteral("Found %1").arg(third)}));
    // The notice was up during the scan and is down again at its end.
    EXPECT_TRUE(controls->pleaseWaitShown);
    EXPECT_FALSE(controls->pleaseWait());
    EXPECT_EQ(controls->SelectedPort(), third);
    EXPECT_EQ(controls->SpeedPosition(), 4);
    // The emulated cable must have been set to the same speed position that the controls show.
    EXPECT_EQ(cable->emulator().speed(), 4);
    // The port found is also written to the settings, read back here through Raw().
    EXPECT_EQ(Raw().value(QStringLiteral("COM_PORT")).toString(), third);
    EXPECT_EQ(Raw().value(QStringLiteral("PORT_TYPE")).toString(), QStringLiteral("COM"));
    EXPECT_TRUE(fourth->WithEmulator([](CableEmulator& e) { return e.received().empty(); }))
        << "no port after the cable is probed";
    // bus() hands out i2c, yet the scan leaves its port closed.
    EXPECT_FALSE(i2c.IsOpen());
}

// With three ports that cannot be opened, the scan gives no bus, reports the reasons and stores no
// port.
TEST_F(CableScan, NoCableAnywhere)
{
    auto connector = Connector({Missing(1), Missing(2), Missing(3)});
    EXPECT_FALSE(connector->ConnectCable());
    EXPECT_EQ(connector->bus(), nullptr);
    // One text for each of the three ports tried, then the final result.
    EXPECT_EQ(controls->texts.size(), 4);
    // Ports that cannot even be opened are named, each once, with the reason.
    const QStringList lines = controls->status().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4) << controls->status().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Programming cable not found"));
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(lines[n].startsWith(Missing(n) + QStringLiteral(": "))) << lines[n].toStdString();
    EXPECT_EQ(connector->notFoundText(), controls->status());
    // A failed scan must not save a port name.
    EXPECT_FALSE(Raw().contains(QStringLiteral("COM_PORT")));
}

// A port that refuses to open in a way of its own choosing.
class RefusingPort : public TSerialPort {
public:
    // The kind, text and hint are kept as given and go unchanged into the error that Open()
    // throws.
    RefusingPort(TPortFailure kind, std::string text, std::string hint)
        : kind_(kind), text_(std::move(text)), hint_(std::move(hint))
    {
    }
    void SetName(const std::string& name) override { name_ = name; }
    std::string Name() const override { return name_; }
    // Uses the name set last, so one object can stand in for several ports in turn.
    void Open() override { throw PortError(name_, text_, kind_, hint_); }
    void Close() override {}
    bool IsOpen() const override { return false; }
    // The port never becomes open, so purging, writing and reading throw as well.
    void PurgeInput() override { throw PortError(name_, "not open"); }
    void Write(std::span<const uint8_t>) override { throw PortError(name_, "not open"); }
    int ReadByte() override { throw PortError(name_, "not open"); }

private:
    std::string name_;
    TPortFailure kind_;
    std::string text_;
    std::string hint_;
};

// One way for a port to refuse: the failure kind, the reason expected after the port name, and the
// advice expected at the end.
struct RefusalCase {
    const char* name;
    TPortFailure kind;
    const char* text;
    const char* hint;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RefusalCase. Failures then print the case name and not the raw bytes of the struct.
void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

// Combines the settings fixture with a test parameter. The leading :: is needed because plain
// testing means lumivane::testing here.
class RefusedPortScan : public testing::SettingsFolder, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedPortScan, NamesThePortWithTheReasonAndWhatToDo)
{
    const RefusalCase& c = GetParam();
    Ti2c_com i2c(std::make_unique<RefusingPort>(c.kind, c.text, c.hint));
    TSettingsStore store;
    store.OpenSettings();
    const QStringList ports = {QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB1")};
    RecordingControls controls(ports);
    TCableConnector connector(i2c, store, controls, [ports] { return ports; });
    EXPECT_FALSE(connector.ConnectCable());
    QStringList expected = {QStringLiteral("Programming cable not found"),
                            QStringLiteral("ttyUSB0: %1").arg(QString::fromLatin1(c.text)),
                            QStringLiteral("ttyUSB1: %1").arg(QString::fromLatin1(c.text))};
    // The Permission case expects four lines: the heading, ttyUSB0, ttyUSB1, then the hint once.
    if (*c.hint != 0)
        expected << QString::fromLatin1(c.hint);  // once, for both ports
    EXPECT_EQ(controls.status(), expected.join(QLatin1Char('\n')));
}

// The lambda turns the case name into the last part of the test name, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusedPortScan,
    ::testing::Values(RefusalCase{"NotFound", TPortFailure::NotFound, "no such device", ""},
                      RefusalCase{"Permission", TPortFailure::Permission, "permission denied",
                                  "join the group dialout"},
                      RefusalCase{"Busy", TPortFailure::Busy, "in use by another program", ""},
                      RefusalCase{"Other", TPortFailure::Other, "input/output error", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// QSerialPort reports a port that another program holds as a permission
// error; the driver tells the two apart.
TEST_F(CableScan, APortInUseIsNamedAsSuch)
{
    // The cable itself works; the open handle below is the sole reason the scan cannot use it.
    auto cable = StartPtyCable();
    const QString path = QString::fromStdString(cable->path());
    QSerialPort holder(path);
    // The holder has to get the port before the scan starts, and keeps it until the test ends.
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite)) << holder.errorString().toStdString();
    auto connector = Connector({path});
    EXPECT_FALSE(connector->ConnectCable());
    EXPECT_EQ(controls->status(),
              QStringLiteral("Programming cable not found\n%1: in use by another program").arg(path));
}

#ifdef __linux__
// The group is read from the device itself: /dev/null belongs to root. A path that does not exist
// has no group to read, and the hint then names dialout.
TEST(PortAccess, APermissionHintNamesTheGroupThatOwnsTheDevice)
{
    const std::string hint = PermissionHint("/dev/null");
    EXPECT_NE(hint.find("\"root\""), std::string::npos) << hint;
    EXPECT_NE(hint.find("adduser"), std::string::npos) << hint;
    EXPECT_NE(PermissionHint(testing::MissingPort(1).toStdString()).find("\"dialout\""), std::string::npos);
}
#endif

}  // namespace
}  // namespace lumivane
