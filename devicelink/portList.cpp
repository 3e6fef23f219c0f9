#include "devicelink/portList.h"

#include <QSerialPortInfo>
#include <QtGlobal>

#include "devicelink/emulatorPorts.h"

namespace lumivane {

QStringList SerialPortNames()
{
    QStringList names;
    if (qEnvironmentVariableIsSet("LUMIVANE_PORTS")) {
        const QStringList given = qEnvironmentVariable("LUMIVANE_PORTS").split(QLatin1Char(','));
        for (const QString& name : given) {
            if (!name.trimmed().isEmpty()) names.append(name.trimmed());
        }
        return names;
    }
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& port : ports) names.append(port.portName());
    names.sort();
    for (const QString& emulator : RunningEmulatorPorts())
        if (!names.contains(emulator)) names.append(emulator);
    return names;
}

}  // namespace lumivane
