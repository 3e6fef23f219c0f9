// Whole transfers through QSerialPort and the transfer thread, as the dialog
// runs them, against the cable emulator on a pseudo terminal.
//
// Paced at 115200 baud with 1 ms turnaround, a transfer cannot beat the
// protocol's own bound: every byte each way at 11520 bytes a second, plus
// one turnaround per reply, as the emulator counted them. "ratio" is the
// time over that bound. Unpaced, the time per exchange is the software's own
// overhead (pseudo terminal, QSerialPort, driver, engine, thread hand-offs);
// in-process it is the driver and engine alone.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "devicelink/cableDetection.h"
#include "devicelink/emulator/cableEmulator.h"
#include "devicelink/emulator/emulatedPort.h"
#include "devicelink/emulator/ptyCable.h"
#include "devicelink/fleetWrite.h"
#include "devicelink/i2c_com.h"
#include "devicelink/iomemThread.h"

namespace lumivane {
namespace {

constexpr int kBaud = 115200;
constexpr int kTurnaroundUs = 1000;
constexpr double kBytesPerSecond = kBaud / 10.0;  // 8N1: ten bit times a byte

class QuietView : public TTransferView {
public:
    void ShowStatus(const QString&) override {}
    void SetProgressMax(int) override {}
    void SetProgressPosition(int) override {}
    bool AskRetry(int) override { return false; }
    void ShowSuccess() override {}
    void ShowVerifyMismatch(const TVerifyMismatch&) override {}
    void ShowPortError(const QString&) override {}
};

enum class Direction { Write, Read };

void Fill(TMemImage& image)
{
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 31 + (i >> 8));
}

// One whole transfer in its own thread, the view served by this one.
bool Transfer(Direction direction, Ti2c& bus, TTransferContext& ctx)
{
    QuietView view;
    ctx.memSize = kMemSize;
    std::unique_ptr<TiomemThread> thread;
    if (direction == Direction::Write)
        thread = std::make_unique<TWriteThread>(ctx, view);
    else
        thread = std::make_unique<TReadThread>(ctx, view);
    thread->bus = &bus;
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    thread->wait();
    return ctx.outcome.succeeded();
}

void OverPty(benchmark::State& state, Direction direction, bool paced)
{
    EmulatorOptions options;
    if (paced) {
        options.baud = kBaud;
        options.turnaroundUs = kTurnaroundUs;
    }
    PtyCable cable(options);
    std::string error;
    if (!cable.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Ti2c_com i2c;
    i2c.SetPort(cable.path());
    TTransferContext ctx;
    Fill(ctx.memImage);
    if (direction == Direction::Read)
        cable.WithEmulator([&](CableEmulator& e) { return e.eeprom() = ctx.memImage, 0; });

    double seconds = 0;
    double bound = 0;
    uint64_t replies = 0;
    uint64_t bytes = 0;
    for (auto _ : state) {
        cable.ResetCounters();
        const auto start = std::chrono::steady_clock::now();
        if (!Transfer(direction, i2c, ctx)) {
            state.SkipWithError(ctx.outcome.message.empty() ? "transfer failed"
                                                            : ctx.outcome.message.c_str());
            return;
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        const CableEmulator::Counters counted = cable.counters();
        seconds += took.count();
        bytes += counted.bytesIn + counted.bytesOut;
        replies += counted.replies;
        bound += static_cast<double>(counted.bytesIn + counted.bytesOut) / kBytesPerSecond +
                 (paced ? static_cast<double>(counted.replies) * kTurnaroundUs / 1e6 : 0.0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bytes"] = static_cast<double>(bytes) / n;
    state.counters["replies"] = static_cast<double>(replies) / n;
    state.counters["per_exchange"] = seconds / static_cast<double>(replies);
    if (paced) {
        state.counters["bound_s"] = bound / n;
        state.counters["ratio"] = seconds / bound;
    }
}

void BM_PacedWriteWithVerify(benchmark::State& state) { OverPty(state, Direction::Write, true); }
void BM_PacedRead(benchmark::State& state) { OverPty(state, Direction::Read, true); }
void BM_UnpacedWriteWithVerify(benchmark::State& state) { OverPty(state, Direction::Write, false); }
void BM_UnpacedRead(benchmark::State& state) { OverPty(state, Direction::Read, false); }

// The driver and the engine alone: the emulator behind the serial-port
// interface, the view called directly.
void BM_InProcessWriteWithVerify(benchmark::State& state)
{
    CableEmulator cable;
    Ti2c_com i2c(std::make_unique<EmulatedPort>(cable));
    QuietView view;
    TTransferContext ctx;
    Fill(ctx.memImage);
    ctx.memSize = kMemSize;
    uint64_t replies = 0;
    for (auto _ : state) {
        cable.ResetCounters();
        TWriteThread thread(ctx, view);
        thread.bus = &i2c;
        thread.RunTransfer();
        if (!ctx.outcome.succeeded()) {
            state.SkipWithError("transfer failed");
            return;
        }
        replies += cable.counters().replies;
    }
    // Seconds per exchange, shown with an SI prefix (1.5u = 1.5 microseconds).
    state.counters["per_exchange"] = benchmark::Counter(
        static_cast<double>(replies), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Several signs written at once, each paced on a line of its own, as
// "write --port A --port B ..." and "All cables" run them: the time for n
// signs against the time for one, and against the slowest line's bound.
void BM_PacedSignsWriteWithVerify(benchmark::State& state)
{
    const int signs = static_cast<int>(state.range(0));
    const EmulatorOptions options{.baud = kBaud, .turnaroundUs = kTurnaroundUs, .faults = {}};
    std::vector<std::unique_ptr<PtyCable>> cables;
    QStringList ports;
    for (int i = 0; i < signs; ++i) {
        cables.push_back(std::make_unique<PtyCable>(options));
        std::string error;
        if (!cables.back()->Start(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        ports << QString::fromStdString(cables.back()->path());
    }
    TMemImage image{};
    Fill(image);
    std::vector<QuietView> views(static_cast<size_t>(signs));
    double seconds = 0;
    double bound = 0;
    for (auto _ : state) {
        for (auto& cable : cables)
            cable->ResetCounters();
        TFleetWrite fleet(ports, TPortControls::kScanSpeed, image, kMemSize, false,
                          [&](int i) -> TTransferView& { return views[static_cast<size_t>(i)]; });
        QEventLoop loop;
        QObject::connect(&fleet, &TFleetWrite::finished, &loop, &QEventLoop::quit);
        const auto start = std::chrono::steady_clock::now();
        fleet.Start();
        loop.exec();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (fleet.HighestCode() != 0) {
            state.SkipWithError("a write failed");
            return;
        }
        state.SetIterationTime(took.count());
        seconds += took.count();
        double slowest = 0;
        for (auto& cable : cables) {
            const CableEmulator::Counters counted = cable->counters();
            slowest =
                std::max(slowest, static_cast<double>(counted.bytesIn + counted.bytesOut) / kBytesPerSecond +
                                      static_cast<double>(counted.replies) * kTurnaroundUs / 1e6);
        }
        bound += slowest;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["signs"] = signs;
    state.counters["bound_s"] = bound / n;
    state.counters["ratio"] = seconds / bound;
}

BENCHMARK(BM_PacedSignsWriteWithVerify)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PacedWriteWithVerify)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PacedRead)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnpacedWriteWithVerify)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnpacedRead)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InProcessWriteWithVerify)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumivane

int main(int argc, char** argv)
{
    // The transfer thread reaches its view through this thread's event loop.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
