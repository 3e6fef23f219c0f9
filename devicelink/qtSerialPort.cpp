#include "devicelink/qtSerialPort.h"

#include <QDeadlineTimer>
#include <QFileInfo>

#include "devicelink/portAccess.h"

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

// QSerialPort reports a device the user may not open and one that another
// program holds alike; whether the user could open the device file tells
// them apart.
TPortFailure FailureOf(QSerialPort::SerialPortError error, const QString& location)
{
    switch (error) {
        case QSerialPort::DeviceNotFoundError:
            return TPortFailure::NotFound;
        case QSerialPort::PermissionError:
            return MayOpenDevice(location.toStdString()) ? TPortFailure::Busy : TPortFailure::Permission;
        default:
            return TPortFailure::Other;
    }
}

bool IsTimeout(QSerialPort::SerialPortError error)
{
    return error == QSerialPort::NoError || error == QSerialPort::TimeoutError;
}

}  // namespace

QString SystemLocation(const QString& name)
{
#ifdef Q_OS_UNIX
    if (!name.startsWith(QLatin1Char('/')) && !name.startsWith(QLatin1String("./")) &&
        !name.startsWith(QLatin1String("../")))
        return QStringLiteral("/dev/") + name;
#endif
    return name;
}

std::unique_ptr<TSerialPort> MakeSystemSerialPort() { return std::make_unique<TQtSerialPort>(); }

TQtSerialPort::~TQtSerialPort() { Close(); }

void TQtSerialPort::Raise(const QString& text) const { throw PortError(name_, text.toStdString()); }

void TQtSerialPort::RaiseIoError(const QSerialPort& port) const
{
    // A port that goes away (a USB adapter unplugged, the far end of a
    // pseudo terminal closed) shows as a resource error carrying whatever
    // the system said last, often unrelated ("Inappropriate ioctl for
    // device"), so it is reported for what it is.
    if (port.error() == QSerialPort::ResourceError || !port.isOpen() ||
        !QFileInfo::exists(SystemLocation(QString::fromStdString(name_))))
        Raise(QStringLiteral("the port was closed or disconnected"));
    Raise(port.errorString());
}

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
        // A bare name is looked for in a folder; the message says where.
        const QString name = QString::fromStdString(name_);
        const QString location = SystemLocation(name);
        const TPortFailure kind = name_.empty() ? TPortFailure::Other : FailureOf(port->error(), location);
        QString reason = port->errorString();
        if (kind == TPortFailure::Permission)
            reason = QStringLiteral("permission denied");
        else if (kind == TPortFailure::Busy)
            reason = QStringLiteral("in use by another program");
        openError_ = name_.empty() ? std::string("no port selected")
                     : location == name
                         ? reason.toStdString()
                         : QStringLiteral("cannot open %1: %2").arg(location, reason).toStdString();
        throw PortError(
            name_, openError_, kind,
            kind == TPortFailure::Permission ? PermissionHint(location.toStdString()) : std::string());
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
    if (port_ && !port_->isOpen())
        RaiseIoError(*port_);
    if (!IsOpen())
        Raise(openError_.empty() ? QStringLiteral("the port is not open")
                                 : QString::fromStdString(openError_));
    return *port_;
}

void TQtSerialPort::PurgeInput()
{
    QSerialPort& port = Port();
    port.clearError();
    if (!port.clear(QSerialPort::Input))
        RaiseIoError(port);
}

void TQtSerialPort::Write(std::span<const uint8_t> bytes)
{
    QSerialPort& port = Port();
    port.clearError();
    const auto size = static_cast<qint64>(bytes.size());
    if (port.write(reinterpret_cast<const char*>(bytes.data()), size) != size)
        RaiseIoError(port);
    // Without an event loop the bytes leave only while we wait for them. A
    // write that does not get out in time is not an error of the port: the
    // missing reply tells the caller.
    const QDeadlineTimer deadline(std::chrono::milliseconds(200 + 50 * size));
    while (port.bytesToWrite() > 0) {
        if (port.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) continue;
        if (!IsTimeout(port.error()))
            RaiseIoError(port);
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
                RaiseIoError(port);
        }
    }
    char byte = 0;
    if (!port.getChar(&byte))
        RaiseIoError(port);
    return static_cast<uint8_t>(byte);
}

}  // namespace lumivane
