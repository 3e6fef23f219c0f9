/*
 * Writes one image to several signs at the same time and reports on each. WriteSigns first refuses
 * repeated ports and ports without a cable, so that nothing is written unless the whole list is
 * usable. Each port then gets a SignLine, which the fleet feeds with status and progress and asks
 * about retries. A timer in the local event loop draws those lines and passes an interruption on
 * to the fleet. The results are printed once the loop has ended.
 */
#include "cli/signsWrite.h"

#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <memory>
#include <vector>

#include "cli/cliSupport.h"
#include "cli/cliTransferView.h"
#include "cli/signalHandlers.h"
#include "cli/verbs.h"
#include "devicelink/fleetWrite.h"
#include "devicelink/portList.h"

namespace lumivane::cli {

namespace {

// What one sign's write shows: kept for the progress lines; the error
// question is answered Retry as often as allowed, an abort never.
class SignLine : public TTransferView {
public:
    explicit SignLine(int retries) : retriesLeft_(retries) {}

    void ShowStatus(const QString& text) override
    {
        // Only a changed text starts a new phase; the same text again leaves the position as it
        // is.
        if (text != status_) {
            status_ = text;
            position_ = 0;
            hasPosition_ = false;
        }
    }
    void SetProgressMax(int max) override { max_ = max; }
    void SetProgressPosition(int position) override
    {
        position_ = position;
        hasPosition_ = true;
    }
    bool AskRetry(int code) override
    {
        // With 2 retries the first two errors are answered true and the third false. An abort is
        // refused without using one up.
        if (retriesLeft_ <= 0 || code == kAborted)
            return false;
        --retriesLeft_;
        // Makes the next status count as new even when the repeated transfer begins with the same
        // text, so the old position is dropped.
        status_.clear();
        return true;
    }
    void ShowSuccess() override {}
    void ShowVerifyMismatch(const TVerifyMismatch&) override {}
    void ShowPortError(const QString&) override {}

    QString Text() const { return ProgressText(status_, max_, position_, hasPosition_); }

private:
    int retriesLeft_;
    QString status_;
    int max_ = 0;
    int position_ = 0;
    bool hasPosition_ = false;
};

// The progress lines, one a port, redrawn in place: the cursor goes back up
// over the lines drawn before.
class ProgressLines {
public:
    // Both arguments are kept by reference and must outlive this object.
    ProgressLines(const QStringList& ports, const std::vector<std::unique_ptr<SignLine>>& lines)
        : ports_(ports), lines_(lines)
    {
        for (const QString& port : ports_)
            width_ = std::max(width_, static_cast<int>(port.size()));
    }

    void Draw()
    {
        QString text;
        if (drawn_)
            text += QStringLiteral("\x1b[%1A").arg(ports_.size());
        // Each line is cleared before it is written, so a shorter text leaves no remains. The
        // negative width pads on the right: beside COM12, COM3 gets one space.
        for (int i = 0; i < ports_.size(); ++i)
            text += QStringLiteral("\r\x1b[K%1  %2\n")
                        .arg(ports_.at(i), -width_)
                        .arg(lines_.at(static_cast<size_t>(i))->Text());
        PrintErr(text);
        drawn_ = true;
    }

private:
    const QStringList& ports_;
    const std::vector<std::unique_ptr<SignLine>>& lines_;
    int width_ = 0;
    bool drawn_ = false;
};

}  // namespace

QStringList AllCables(int speed)
{
    return FindCables(SerialPortNames(), speed);
}

int WriteSigns(const QStringList& ports, int speed, int retries, const TMemImage& image, int memSize)
{
    if (const QStringList repeated = RepeatedPorts(ports); !repeated.isEmpty())
        return Fail(QStringLiteral("%1: the port is given twice; nothing written")
                        .arg(repeated.join(QStringLiteral(", "))));
    if (const std::vector<TRefusedPort> refused = ProbeCables(ports, speed); !refused.empty()) {
        // Every refusal is printed, the last one through Fail, which also supplies the exit code.
        for (size_t i = 0; i + 1 < refused.size(); ++i)
            PrintErr(QStringLiteral("lumivane-cli: %1\n").arg(refused[i].reason));
        return Fail(refused.back().reason + QStringLiteral("; nothing written"));
    }

    std::vector<std::unique_ptr<SignLine>> lines;
    // All views exist before the fleet is made, since its callback looks them up by port index.
    for (int i = 0; i < ports.size(); ++i)
        lines.push_back(std::make_unique<SignLine>(retries));
    TFleetWrite fleet(ports, speed, image, memSize, false,
                      [&](int i) -> TTransferView& { return *lines.at(static_cast<size_t>(i)); });
    ProgressLines progress(ports, lines);
    const bool terminal = StandardErrorIsTerminal();
    {
        // Declared before the handlers that point to it, so it outlives them. The block puts the
        // earlier handlers back before results are printed.
        std::atomic<bool> interrupted{false};
        AbortOnSignals abortOnSignals(interrupted);
        QEventLoop loop;
        QObject::connect(&fleet, &TFleetWrite::finished, &loop, &QEventLoop::quit);
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            // The signal handler only sets the flag; the abort itself happens here, at the next
            // tick.
            if (interrupted)
                fleet.Abort();
            if (terminal)
                progress.Draw();
        });
        tick.start(100);
        fleet.Start();
        // A quit sent before exec is lost, so a fleet that has already finished must not enter the
        // loop.
        if (fleet.Running())
            loop.exec();
    }
    // Shows what changed since the last tick.
    if (terminal)
        progress.Draw();
    for (int i = 0; i < fleet.Count(); ++i)
        PrintOut(FleetResultText(fleet.Port(i), fleet.Outcome(i)) + QLatin1Char('\n'));
    return fleet.HighestCode();
}

}  // namespace lumivane::cli
