/*
 * Builds the list of port names afresh on each call and caches nothing here. A set LUMIVANE_PORTS
 * decides the result alone, before the system is asked. Otherwise Windows goes through
 * RegistryPortNames, while other systems combine QSerialPortInfo with the running emulators.
 */
#include "devicelink/portList.h"

#include <QtGlobal>

#include "devicelink/emulatorPorts.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <QSerialPortInfo>
#endif

namespace lumivane {

#ifdef _WIN32

QStringList RegistryPortNames(const QString& subKey, bool currentUser)
{
    QStringList names;
    HKEY key = nullptr;
    if (RegOpenKeyExW(currentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE,
                      reinterpret_cast<const wchar_t*>(subKey.utf16()), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return names;
    // Each value is a device ("\Device\Serial0") whose data names its port.
    for (DWORD index = 0;; ++index) {
        wchar_t valueName[256];
        // RegEnumValueW overwrites both lengths with what it returned, so they must be reset for
        // each value.
        DWORD nameLength = static_cast<DWORD>(std::size(valueName));
        wchar_t data[256] = {};
        DWORD dataSize = sizeof data - sizeof(wchar_t);
        DWORD type = 0;
        const LONG status = RegEnumValueW(key, index, valueName, &nameLength, nullptr, &type,
                                          reinterpret_cast<BYTE*>(data), &dataSize);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status != ERROR_SUCCESS || type != REG_SZ) continue;
        // The byte count may include the terminating null: "COM3" stored with it is 10 bytes, so 5
        // characters, cut back to 4 here.
        const QString name = QString::fromWCharArray(data, static_cast<qsizetype>(dataSize / sizeof(wchar_t)))
                                 .section(QChar(0), 0, 0)
                                 .trimmed();
        if (!name.isEmpty() && !names.contains(name)) names.append(name);
    }
    RegCloseKey(key);
    names.sort();
    return names;
}

#endif

QStringList SerialPortNames()
{
    QStringList names;
    // A variable that is set but empty still counts and gives an empty list; "a,, b" gives a and
    // b.
    if (qEnvironmentVariableIsSet("LUMIVANE_PORTS")) {
        const QStringList given = qEnvironmentVariable("LUMIVANE_PORTS").split(QLatin1Char(','));
        for (const QString& name : given) {
            if (!name.trimmed().isEmpty()) names.append(name.trimmed());
        }
        return names;
    }
#ifdef _WIN32
    return RegistryPortNames(QStringLiteral("HARDWARE\\DEVICEMAP\\SERIALCOMM"));
#else
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& port : ports) names.append(port.portName());
    names.sort();
    // Added after the sort so that emulators stay last; a name already listed is not repeated.
    for (const QString& emulator : RunningEmulatorPorts())
        if (!names.contains(emulator)) names.append(emulator);
    return names;
#endif
}

}  // namespace lumivane
