// The sign view on the real event loop. Pace: a position of 1-tick frames
// (16.384 ms) played for a minute (LUMIVANE_PACE_SECONDS to change it): the
// median and worst lateness of a frame change, in ms, and the drift at the
// end, in ticks, between the frame shown and the frame the sign shows.
// Goals: drift under one tick, median lateness under 2 ms. Repaint: the
// lamps of a 72 x 10 sign at 1920 x 1080, full screen; goal under 4 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "devicelink/settingsStore.h"
#include "editor/window/Unit1.h"
#include "editor/playback/signView.h"
#include "editor/playback/signViewFeature.h"
#include "tests/editor/scriptedPrompts.h"

namespace {

using namespace lumivane;

// A main window whose position 0 holds `frames` frames of `ticks` ticks,
// each with other lamps lit, and its sign view shown.
class SignWindow {
public:
    SignWindow(int frames, uint8_t ticks)
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
        form_ = std::make_unique<TForm1>(TEditorSetup{store_, prompts_, {}, {}, {}});
        for (int i = 0; i < frames; ++i) {
            form_->AddTextFrame("");
            form_->document().Push([&](TmyProject& project) -> QUndoCommand* {
                TmyFrame& frame = project.positions[0].frames.back();
                frame.time = ticks;
                for (int y = 0; y < frame.screen->Height(); ++y)
                    for (int x = 0; x < frame.screen->Width(); ++x)
                        frame.screen->SetPixel(x, y, (x + y + i) % 3 == 0 ? 1 : 0);
                return nullptr;
            });
        }
        form_->FillFrameList();
        form_->show();
        view_ = &form_->findChild<TSignViewFeature*>(QStringLiteral("SignViewFeature"))->View();
        view_->show();
        exposed_ = QTest::qWaitForWindowExposed(view_);
    }
    ~SignWindow() { form_->undoStack().clear(); }

    TSignView& view() { return *view_; }
    bool exposed() const { return exposed_; }

private:
    QTemporaryDir settings_;
    TSettingsStore store_;
    testing::TScriptedPrompts prompts_;
    std::unique_ptr<TForm1> form_;
    TSignView* view_ = nullptr;
    bool exposed_ = false;
};

void BM_SignViewPace(benchmark::State& state)
{
    const int seconds = qEnvironmentVariableIsSet("LUMIVANE_PACE_SECONDS")
                            ? qEnvironmentVariableIntValue("LUMIVANE_PACE_SECONDS")
                            : 60;
    for (auto _ : state) {
        SignWindow window(10, 1);
        TSignView& view = window.view();
        QElapsedTimer clock;
        clock.start();
        view.SetClock([&clock] { return clock.nsecsElapsed(); });
        std::vector<double> lateness;
        int64_t shown = 0;  // frame changes since the start
        TPlayStep last = view.Step();
        // After the view has worked out the step, how long after its start
        // it came to be shown.
        QObject::connect(view.PlayTimer, &QTimer::timeout, &view, [&] {
            const TPlayStep step = view.Step();
            const int64_t now = view.PlayTime();
            if (step.frame == last.frame && step.loops == last.loops)
                return;
            shown = step.loops * 10 + step.frame;
            lateness.push_back(static_cast<double>(now - step.start) / 1e6);
            last = step;
        });
        // An event loop of its own: quitting the application would ask the
        // main window to close, and it asks to save first.
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        // The frame the sign shows at the end against the one shown, in
        // frames of one tick.
        const TPlayStep end = view.Step();
        const double driftTicks =
            static_cast<double>(view.PlayTime() / kTickNs - (end.loops * 10 + end.frame));
        if (lateness.empty()) {
            state.SkipWithError("no frame changed");
            return;
        }
        std::sort(lateness.begin(), lateness.end());
        state.counters["frames"] = static_cast<double>(shown);
        state.counters["late_median_ms"] = lateness[lateness.size() / 2];
        state.counters["late_p99_ms"] = lateness[lateness.size() * 99 / 100];
        state.counters["late_worst_ms"] = lateness.back();
        state.counters["drift_ticks"] = driftTicks;
    }
}
BENCHMARK(BM_SignViewPace)->Iterations(1)->Unit(benchmark::kSecond);

void BM_RepaintSignViewFullScreen72x10(benchmark::State& state)
{
    SignWindow window(1, 43);
    if (!window.exposed()) {
        state.SkipWithError("the sign view is not shown");
        return;
    }
    TSignView& view = window.view();
    view.showFullScreen();
    view.setGeometry(0, 0, 1920, 1080);
    QApplication::processEvents();
    for (auto _ : state)
        view.SignLamps->repaint();
    state.counters["lamp_px"] = view.SignLamps->CellSize();
    state.counters["width"] = view.SignLamps->width();
}
BENCHMARK(BM_RepaintSignViewFullScreen72x10)->Unit(benchmark::kMillisecond);

}  // namespace
