// From the program's start to the first paint of its main window: the
// editor (settings, fonts from the shipped folder, both windows) beside a
// bare QMainWindow program of its own (bareWindow.cpp), each started as a
// process, in one run, on the offscreen platform and on an X display. The
// editor's child is this same program with "--child editor"; each child says
// "painted" on standard output at its first paint and ends.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

#include "bench/editor/firstPaint.h"
#include "devicelink/settingsStore.h"
#include "editor/window/Unit1.h"
#include "editor/transfer/Unit2.h"
#include "editor/widgets/editorStyle.h"
#include "editor/window/dialogPrompts.h"

namespace {

int RunEditor(int argc, char** argv)
{
    lumivane::TSettingsStore store;
    store.OpenSettings();
    QApplication app(argc, argv);
    FirstPaint watch;
    app.installEventFilter(&watch);
    // As the program starts it.
    lumivane::UseEditorStyle();
    lumivane::TDialogPrompts prompts;
    lumivane::TForm1 form({store, prompts, {std::filesystem::path(LUMIVANE_SOURCE_DIR) / "fonts"}, {}});
    lumivane::TForm2 transfer(store, prompts, &form);
    form.SetTransferDialog(&transfer);
    form.show();
    const int status = QApplication::exec();
    store.CloseSettings();
    return status;
}

QString g_self;

// On the offscreen platform, or on the X display of DISPLAY (run the
// benchmarks under xvfb-run for one); without a display those are skipped.
void StartToFirstPaint(benchmark::State& state, const char* which, const char* platform)
{
    if (std::strcmp(platform, "xcb") == 0 && qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("no X display (DISPLAY is not set)");
        return;
    }
    QTemporaryDir config;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(platform));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), config.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    for (auto _ : state) {
        QProcess child;
        child.setProcessEnvironment(environment);
        if (std::strcmp(which, "bare") == 0)
            child.start(QStringLiteral(LUMIVANE_BARE_WINDOW), {});
        else
            child.start(g_self, {QStringLiteral("--child"), QString::fromLatin1(which)});
        while (!child.canReadLine() && child.waitForReadyRead(10000)) {
        }
        state.PauseTiming();
        if (!child.readLine().startsWith("painted"))
            state.SkipWithError("the child did not paint");
        child.waitForFinished();
        state.ResumeTiming();
    }
}

void BM_BareMainWindowProgram(benchmark::State& state)
{
    StartToFirstPaint(state, "bare", "offscreen");
}
BENCHMARK(BM_BareMainWindowProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EditorProgram(benchmark::State& state)
{
    StartToFirstPaint(state, "editor", "offscreen");
}
BENCHMARK(BM_EditorProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareMainWindowProgramOnX(benchmark::State& state)
{
    StartToFirstPaint(state, "bare", "xcb");
}
BENCHMARK(BM_BareMainWindowProgramOnX)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EditorProgramOnX(benchmark::State& state)
{
    StartToFirstPaint(state, "editor", "xcb");
}
BENCHMARK(BM_EditorProgramOnX)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0 && std::strcmp(argv[2], "editor") == 0)
        return RunEditor(argc, argv);
    QCoreApplication app(argc, argv);
    g_self = QCoreApplication::applicationFilePath();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
