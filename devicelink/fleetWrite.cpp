/*
 * Probes serial ports for programming cables and writes one image to several signs at once, each
 * in its own thread. A fleet builds all its signs up front; Start launches the threads, and the
 * end of each comes back as a queued call to SignDone in the thread that owns the fleet, so the
 * workers never touch the running count. Results stay in each sign's context, from which
 * HighestCode makes one code; FleetResultText words a single outcome.
 */
#include "devicelink/fleetWrite.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <exception>

#ifdef _WIN32
#include "devicelink/winSerialPort.h"
#else
#include "devicelink/qtSerialPort.h"
#endif

namespace lumivane {

QString PortKey(const QString& name)
{
    const QString location = SystemLocation(name);
    const QString canonical = QFileInfo(location).canonicalFilePath();
    // canonicalFilePath resolves links but is empty for a path that does not exist, so such a port
    // is compared by its location alone.
    return canonical.isEmpty() ? location : canonical;
}

// The first spelling of a port only marks its key as seen; the later spelling is what comes back.
// For ttyUSB0 followed by /dev/ttyUSB0 the result is /dev/ttyUSB0.
QStringList RepeatedPorts(const QStringList& ports)
{
    QStringList seen;
    QStringList repeated;
    for (const QString& port : ports) {
        const QString key = PortKey(port);
        if (seen.contains(key)) {
            if (!repeated.contains(port))
                repeated.append(port);
        } else {
            seen.append(key);
        }
    }
    return repeated;
}

namespace {

// Empty when a cable answers on the port, else why not.
QString ProbeCable(const QString& port, int speed)
{
    Ti2c_com cable;
    try {
        cable.SetPort(port.toStdString());
        cable.SetSpeed(static_cast<uint8_t>(speed));
        if (cable.Detect())
            return {};
    } catch (const std::exception& error) {
        return QString::fromStdString(error.what());
    }
    // Open keeps its failure as text instead of throwing, so this is asked before the port is
    // called silent.
    if (!cable.OpenError().empty())
        return QString::fromStdString(cable.OpenError());
    return QString::fromStdString(NoAnswerText(port.toStdString()));
}

}  // namespace

std::vector<TRefusedPort> ProbeCables(const QStringList& ports, int speed)
{
    std::vector<TRefusedPort> refused;
    for (const QString& port : ports) {
        const QString reason = ProbeCable(port, speed);
        if (!reason.isEmpty())
            refused.push_back({port, reason});
    }
    return refused;
}

QStringList FindCables(const QStringList& ports, int speed)
{
    QStringList found;
    for (const QString& port : ports)
        if (ProbeCable(port, speed).isEmpty())
            found.append(port);
    return found;
}

TFleetWrite::TFleetWrite(const QStringList& ports, int speed, const TMemImage& image, int memSize,
                         bool showSuccess, ViewFor viewFor, QObject* parent)
    : QObject(parent)
{
    for (int i = 0; i < ports.size(); ++i) {
        // The thread keeps a reference to the context and a pointer to the cable, so each Sign
        // sits on the heap, where it stays put while the vector grows.
        auto sign = std::make_unique<Sign>();
        sign->port = ports.at(i);
        sign->cable.SetPort(sign->port.toStdString());
        sign->cable.SetSpeed(static_cast<uint8_t>(speed));
        sign->context.memImage = image;
        sign->context.memSize = memSize;
        sign->context.showSuccess = showSuccess;
        sign->thread = std::make_unique<TWriteThread>(sign->context, viewFor(i));
        sign->thread->bus = &sign->cable;
        connect(
            sign->thread.get(), &QThread::finished, this, [this, i] { SignDone(i); }, Qt::QueuedConnection);
        signs_.push_back(std::move(sign));
    }
}

TFleetWrite::~TFleetWrite()
{
    Abort();
    for (const auto& sign : signs_) {
        // A write waits in each view call for this thread to serve it, so
        // the calls are served until it has ended.
        while (!sign->thread->wait(10))
            QCoreApplication::processEvents();
    }
}

void TFleetWrite::Start()
{
    for (const auto& sign : signs_) {
        sign->context.abortRequested = false;
        ++running_;
        sign->thread->start();
    }
    // With no signs, no SignDone would come to report the end.
    if (signs_.empty())
        emit finished();
}

// Sets the flags and returns at once; a transfer reads its flag in UpdateStatus, so a page already
// being sent still goes out whole.
void TFleetWrite::Abort()
{
    for (const auto& sign : signs_)
        sign->context.abortRequested = true;
}

void TFleetWrite::SignDone(int i)
{
    Sign& sign = *signs_.at(static_cast<size_t>(i));
    // QThread emits finished shortly before the thread has really ended; the wait closes that gap
    // before the cable is touched here.
    sign.thread->wait();
    // The thread has closed its port already, but for a port error on the
    // way; the cable is switched off in any case.
    try {
        sign.cable.Close();
    } catch (const std::exception&) {
    }
    // Counted down before the signals, so a slot on the last sign's signFinished already sees
    // Running() false.
    --running_;
    emit signFinished(i);
    if (running_ == 0)
        emit finished();
}

int TFleetWrite::HighestCode() const
{
    int highest = 0;
    for (const auto& sign : signs_) {
        const TTransferOutcome& outcome = sign->context.outcome;
        if (outcome.succeeded())
            continue;
        // An outcome that neither succeeded nor failed counts as 1: a success, a port error and a
        // failure with code 3 give 3.
        highest = std::max(highest, outcome.kind == TTransferOutcome::Kind::Failed ? outcome.code : 1);
    }
    return highest;
}

QString FleetResultText(const QString& port, const TTransferOutcome& outcome)
{
    switch (outcome.kind) {
        case TTransferOutcome::Kind::Succeeded:
            return QStringLiteral("%1: written and verified").arg(port);
        case TTransferOutcome::Kind::Failed: {
            // The line names the port once.
            QString meaning = QString::fromStdString(outcome.message.empty() ? ResultCodeMeaning(outcome.code)
                                                                             : outcome.message);
            // The no-answer text begins with the port's name. For ttyUSB1, 7 + 2 = 9 characters
            // are removed, so the name is not repeated after the error code.
            if (meaning.startsWith(port + QStringLiteral(": ")))
                meaning.remove(0, port.size() + 2);
            return QStringLiteral("%1: Error %2: %3").arg(port).arg(outcome.code).arg(meaning);
        }
        case TTransferOutcome::Kind::Error:
            break;
        case TTransferOutcome::Kind::NotRun:
            return QStringLiteral("%1: not written").arg(port);
    }
    // A port error names the port itself.
    const QString message = QString::fromStdString(outcome.message);
    return message.startsWith(port + QLatin1Char(':')) ? message
                                                       : QStringLiteral("%1: %2").arg(port, message);
}

}  // namespace lumivane
