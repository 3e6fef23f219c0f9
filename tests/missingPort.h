#pragma once

#include <QString>

#include "tests/processId.h"

namespace lumivane::testing {

// A serial port that does not exist, for this test process alone: QSerialPort
// locks a port by its name, so tests running side by side (ctest -j runs
// every test in a process of its own) must never open one of the same name,
// missing or not. MissingPortName is the name without its folder.
inline QString MissingPortName(int n)
{
    return QStringLiteral("lumivane-missing-%1-%2").arg(ProcessId()).arg(n);
}

inline QString MissingPort(int n)
{
    return QStringLiteral("/dev/") + MissingPortName(n);
}

}  // namespace lumivane::testing
