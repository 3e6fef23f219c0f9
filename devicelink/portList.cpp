/*
 * Lists port names from the environment variable if it is set, otherwise from the system.
 */
#include "devicelink/portList.h"

#include <QSerialPortInfo>
#include <QtGlobal>

namespace lumivane {

QStringList SerialPortNames()
{
    QStringList names;
    // Being set is enough: an empty value gives an empty list, not the system's ports, and "a, ,b"
    // gives a and b.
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
    return names;
}

}  // namespace lumivane
