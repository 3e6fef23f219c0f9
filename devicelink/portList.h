#pragma once

#include <QStringList>

namespace lumivane {

// The serial ports to offer and to scan for the cable: the system's ports by
// name, sorted as text (so ttyS10 comes before ttyS2, COM10 before COM2),
// then the pseudo terminals of the cable emulators running now
// (emulatorPorts.h). When the environment variable LUMIVANE_PORTS is set,
// the comma-separated names it holds instead, in its order, so that pseudo
// terminals can stand in for ports.
QStringList SerialPortNames();

#ifdef _WIN32
// The ports Windows lists under the registry key HKEY_LOCAL_MACHINE\subKey
// (HARDWARE\DEVICEMAP\SERIALCOMM for the system's own; another key in
// tests): the text data of its values, sorted as text. A key that cannot be
// opened lists none.
QStringList RegistryPortNames(const QString& subKey, bool currentUser = false);
#endif

}  // namespace lumivane
