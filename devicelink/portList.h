#pragma once

#include <QStringList>

namespace lumivane {

// The serial ports to offer and to scan for the cable: the system's ports by
// name, sorted as text (so ttyS10 comes before ttyS2), then the pseudo
// terminals of the cable emulators running now (emulatorPorts.h). When the
// environment variable LUMIVANE_PORTS is set, the comma-separated names it
// holds instead, in its order, so that pseudo terminals can stand in for
// ports.
QStringList SerialPortNames();

}  // namespace lumivane
