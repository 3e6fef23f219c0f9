#pragma once

#include <QDeadlineTimer>
#include <QSerialPort>
#include <QString>
#include <cstdint>
#include <vector>

namespace lumivane::testing {

// Opens a pseudo terminal as the cable driver opens a serial port.
inline bool OpenLikeTheDriver(QSerialPort& port, const QString& path)
{
    port.setPortName(path);
    port.setBaudRate(QSerialPort::Baud115200);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    if (!port.open(QIODevice::ReadWrite)) return false;
    port.clear();
    return true;
}

// Writes the bytes and collects replies until count bytes came or the time
// is up. Bytes already buffered are taken before waiting on the descriptor.
inline std::vector<uint8_t> Exchange(QSerialPort& port, const std::vector<uint8_t>& bytes, size_t count,
                                     int timeoutMs = 3000)
{
    port.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    port.waitForBytesWritten(timeoutMs);
    std::vector<uint8_t> reply;
    QDeadlineTimer deadline(timeoutMs);
    while (reply.size() < count) {
        if (port.bytesAvailable() == 0 && !port.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            break;
        const QByteArray chunk = port.read(static_cast<qint64>(count - reply.size()));
        reply.insert(reply.end(), chunk.begin(), chunk.end());
        if (deadline.hasExpired()) break;
    }
    return reply;
}

}  // namespace lumivane::testing
