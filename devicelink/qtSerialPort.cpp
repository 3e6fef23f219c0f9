#include "devicelink/qtSerialPort.h"

#include <QDeadlineTimer>

#ifdef __linux__
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

namespace lumivane {

namespace {

// USB-serial adapters hold a reply back for up to their latency timer (16 ms
// by default on FTDI chips) and a transfer makes about 1,500 exchanges. The
// driver is asked to pass bytes on at once where it knows how; ports that do
// not (a pseudo terminal, a plain UART) carry on as they are.
void RequestLowLatency(QSerialPort& port)
{
#ifdef __linux__
    const int fd = static_cast<int>(port.handle());
    serial_struct info{};
    if (fd < 0 || ioctl(fd, TIOCGSERIAL, &info) != 0) return;
    if ((info.flags & ASYNC_LOW_LATENCY) != 0) return;
    info.flags |= ASYNC_LOW_LATENCY;
    ioctl(fd, TIOCSSERIAL, &info);
#else
    (void)port;
#endif
}

bool IsTimeout(QSerialPort::SerialPortError error)
{
    return error == QSerialPort::NoError || error == QSerialPort::TimeoutError;
}

}  // namespace

TQtSerialPort::~TQtSerialPort() { Close(); }

void TQtSerialPort::Raise(const QString& text) const { throw PortError(name_, text.toStdString()); }

void TQtSerialPort::Open()
{
    if (IsOpen()) return;
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(QString::fromStdString(name_));
    port->setBaudRate(kBaudRate);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    port->setFlowControl(QSerialPort::NoFlowControl);
    if (name_.empty() || !port->open(QIODevice::ReadWrite)) {
        openError_ = name_.empty() ? std::string("no port selected") : port->errorString().toStdString();
        throw PortError(name_, openError_);
    }
    openError_.clear();
    // A pseudo terminal has no modem lines and refuses these with
    // "Inappropriate ioctl for device"; the lines are then left alone.
    port->setDataTerminalReady(false);
    port->setRequestToSend(false);
    port->clearError();
    port->clear();
    RequestLowLatency(*port);
    port_ = std::move(port);
}

void TQtSerialPort::Close()
{
    if (!port_) return;
    port_->close();
    port_.reset();
}

bool TQtSerialPort::IsOpen() const { return port_ && port_->isOpen(); }

QSerialPort& TQtSerialPort::Port()
{
    if (!IsOpen())
        Raise(openError_.empty() ? QStringLiteral("the port is not open")
                                 : QString::fromStdString(openError_));
    return *port_;
}

void TQtSerialPort::PurgeInput()
{
    QSerialPort& port = Port();
    port.clearError();
    if (!port.clear(QSerialPort::Input)) Raise(port.errorString());
}

void TQtSerialPort::Write(std::span<const uint8_t> bytes)
{
    QSerialPort& port = Port();
    port.clearError();
    const auto size = static_cast<qint64>(bytes.size());
    if (port.write(reinterpret_cast<const char*>(bytes.data()), size) != size) Raise(port.errorString());
    // Without an event loop the bytes leave only while we wait for them. A
    // write that does not get out in time is not an error of the port: the
    // missing reply tells the caller.
    const QDeadlineTimer deadline(std::chrono::milliseconds(200 + 50 * size));
    while (port.bytesToWrite() > 0) {
        if (port.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) continue;
        if (!IsTimeout(port.error())) Raise(port.errorString());
        if (deadline.hasExpired()) break;
    }
}

int TQtSerialPort::ReadByte()
{
    QSerialPort& port = Port();
    // waitForReadyRead watches the descriptor only: bytes already buffered
    // must be taken first or it would wait for more that never come.
    if (port.bytesAvailable() == 0) {
        const QDeadlineTimer deadline(kReadTimeout);
        while (port.bytesAvailable() == 0) {
            if (deadline.hasExpired()) return -1;
            port.clearError();
            if (!port.waitForReadyRead(static_cast<int>(deadline.remainingTime())) &&
                !IsTimeout(port.error()))
                Raise(port.errorString());
        }
    }
    char byte = 0;
    if (!port.getChar(&byte)) Raise(port.errorString());
    return static_cast<uint8_t>(byte);
}

}  // namespace lumivane
