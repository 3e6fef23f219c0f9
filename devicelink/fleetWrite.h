#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "devicelink/i2c_com.h"
#include "devicelink/iomemThread.h"

namespace lumivane {

// A port that cannot take part in a write of several signs, and why:
// "ttyUSB3: nothing answered: not a programming cable, or one without power".
struct TRefusedPort {
    QString port;
    QString reason;
};

// The same port under two names ("ttyUSB0", "/dev/ttyUSB0", a link to it)
// gives the same key.
QString PortKey(const QString& name);

// The ports given twice, each named once, in the order given.
QStringList RepeatedPorts(const QStringList& ports);

// Probes each port for the cable at the speed, one after the other; every
// probe leaves its port closed and the cable off. The ports where nothing
// answers, or that cannot be opened, come back with the reason.
std::vector<TRefusedPort> ProbeCables(const QStringList& ports, int speed);

// The ports of the list where a cable answers, in list order.
QStringList FindCables(const QStringList& ports, int speed);

// Several signs written and verified at once: each port gets a cable of its
// own, a copy of the image and a write thread, so every line runs at its own
// pace and the slowest sign alone sets the time. The views are called in the
// thread that made this object, which must run an event loop meanwhile.
class TFleetWrite : public QObject {
    Q_OBJECT
public:
    // viewFor(i) is the view of the i-th port; each must outlive the fleet.
    using ViewFor = std::function<TTransferView&(int)>;

    TFleetWrite(const QStringList& ports, int speed, const TMemImage& image, int memSize, bool showSuccess,
                ViewFor viewFor, QObject* parent = nullptr);
    // Asks every running write to stop and waits for it.
    ~TFleetWrite() override;

    void Start();
    // Asks every write to stop at its next status update (code 9); each then
    // switches its cable off.
    void Abort();

    int Count() const { return static_cast<int>(signs_.size()); }
    QString Port(int i) const { return signs_.at(static_cast<size_t>(i))->port; }
    const TTransferOutcome& Outcome(int i) const
    {
        return signs_.at(static_cast<size_t>(i))->context.outcome;
    }
    bool Running() const { return running_ > 0; }
    // 0 when every sign succeeded, else the highest result code; a port
    // error counts as code 1.
    int HighestCode() const;

signals:
    // Sign i has ended; its cable is switched off.
    void signFinished(int i);
    void finished();

private:
    struct Sign {
        QString port;
        Ti2c_com cable;
        TTransferContext context;
        std::unique_ptr<TWriteThread> thread;
    };
    void SignDone(int i);

    std::vector<std::unique_ptr<Sign>> signs_;
    int running_ = 0;
};

// A sign's outcome as a result line: "ttyUSB1: written and verified",
// "ttyUSB2: Error 3: verify mismatch: ...", "ttyUSB3: <the port's error>".
QString FleetResultText(const QString& port, const TTransferOutcome& outcome);

}  // namespace lumivane
