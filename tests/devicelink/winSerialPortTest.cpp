// The Windows serial port and port list, under Wine: the list from a registry
// key, and ports that cannot be opened refused with the system's reason.
#include <gtest/gtest.h>
#include <windows.h>

#include <QSettings>
#include <QString>

#include "devicelink/i2c_com.h"
#include "devicelink/portList.h"
#include "devicelink/winSerialPort.h"
#include "tests/processId.h"

namespace lumivane {
namespace {

// A key of the test's own that holds ports the way SERIALCOMM does: values
// named after devices, whose data are the port names.
class PortKey : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings key(QStringLiteral("HKEY_CURRENT_USER\\%1").arg(subKey), QSettings::NativeFormat);
        key.clear();
    }
    void TearDown() override
    {
        RegDeleteTreeW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t*>(subKey.utf16()));
    }
    void Add(const wchar_t* device, const wchar_t* port)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t*>(subKey.utf16()), 0,
                                  nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        const DWORD size = static_cast<DWORD>((wcslen(port) + 1) * sizeof(wchar_t));
        EXPECT_EQ(RegSetValueExW(key, device, 0, REG_SZ, reinterpret_cast<const BYTE*>(port), size),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    const QString subKey =
        QStringLiteral("Software\\LumivanePortTest%1\\SERIALCOMM").arg(testing::ProcessId());
};

TEST_F(PortKey, ListsThePortsSortedAsText)
{
    Add(L"\\Device\\Serial0", L"COM3");
    Add(L"\\Device\\Serial1", L"COM10");
    Add(L"\\Device\\VCP0", L"COM2");
    EXPECT_EQ(RegistryPortNames(subKey, true),
              (QStringList{QStringLiteral("COM10"), QStringLiteral("COM2"), QStringLiteral("COM3")}));
}

TEST_F(PortKey, AMissingKeyListsNone)
{
    EXPECT_TRUE(RegistryPortNames(subKey + QStringLiteral("\\absent"), true).isEmpty());
}

TEST(WinSerialPort, BareNamesAreDevicesOtherPathsStay)
{
    EXPECT_EQ(SystemLocation(QStringLiteral("COM3")), QStringLiteral("\\\\.\\COM3"));
    EXPECT_EQ(SystemLocation(QStringLiteral("com12")), QStringLiteral("\\\\.\\COM12"));
    EXPECT_EQ(SystemLocation(QStringLiteral("\\\\.\\COM4")), QStringLiteral("\\\\.\\COM4"));
}

// A port that is not there is refused with its name and the system's reason,
// and the cable driver says so instead of reporting a silent cable.
TEST(WinSerialPort, AnAbsentPortIsRefusedWithItsReason)
{
    TWinSerialPort port;
    port.SetName("COM199");
    try {
        port.Open();
        FAIL() << "COM199 opened";
    } catch (const PortError& error) {
        EXPECT_EQ(error.kind(), TPortFailure::NotFound);
        const std::string text = error.what();
        EXPECT_EQ(text.rfind("COM199: cannot open \\\\.\\COM199: ", 0), 0u) << text;
        EXPECT_GT(text.size(), std::string("COM199: cannot open \\\\.\\COM199: ").size()) << text;
    }
    EXPECT_FALSE(port.IsOpen());
    EXPECT_THROW(port.ReadByte(), PortError);

    Ti2c_com cable;
    cable.SetPort("COM199");
    EXPECT_FALSE(cable.Detect());
    EXPECT_EQ(cable.OpenError().rfind("COM199: cannot open", 0), 0u) << cable.OpenError();
}

// A file is no serial port: it opens, but refuses the line's settings.
TEST(WinSerialPort, AFileIsNoPort)
{
    const QString file = QStringLiteral("lumivane-not-a-port-%1.txt").arg(testing::ProcessId());
    HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t*>(file.utf16()), GENERIC_WRITE, 0, nullptr,
                                CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    CloseHandle(handle);
    TWinSerialPort port;
    port.SetName(("./" + file).toStdString());
    try {
        port.Open();
        FAIL() << "a file opened as a port";
    } catch (const PortError& error) {
        EXPECT_NE(std::string(error.what()).find("not a serial port"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(port.IsOpen());
    DeleteFileW(reinterpret_cast<const wchar_t*>(file.utf16()));
}

}  // namespace
}  // namespace lumivane
