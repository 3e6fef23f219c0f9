// The pixel grid of the main window at its largest: the 48 x 16 format at
// cell size 20. A whole repaint, and a pencil stroke across the grid (press,
// 48 moves, release, and the repaints they ask for). Both should take well
// under one 16 ms frame.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "devicelink/settingsStore.h"
#include "editor/Unit1.h"
#include "editor/pixelGrid.h"
#include "tests/editor/scriptedPrompts.h"

namespace {

using namespace lumivane;

// A shown main window with one 48 x 16 frame, half its pixels lit, in a
// grid of cell size 20 that is wholly visible.
class Window {
public:
    Window()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
        form_ = std::make_unique<TForm1>(TEditorSetup{store_, prompts_, {}, {}});
        form_->SetDisplayFormat(48, 16);
        form_->AddTextFrame("");
        form_->FillFrameList();
        TmyScreen& screen = *form_->curScreen;
        for (int y = 0; y < screen.Height(); ++y)
            for (int x = 0; x < screen.Width(); ++x)
                screen.SetPixel(x, y, (x + y) % 2);
        while (form_->DrawGrid1->CellSize() < TForm1::kMaxCellSize)
            form_->actZoomIn->trigger();
        form_->resize(1200, 1000);
        form_->Splitter1->setSizes({500, 400});
        form_->show();
        exposed_ = QTest::qWaitForWindowExposed(form_.get());
        QApplication::processEvents();
    }
    ~Window() { form_->undoStack().clear(); }

    TForm1& form() { return *form_; }
    bool GridWhollyVisible() const
    {
        return exposed_ && form_->DrawGrid1->visibleRegion() == QRegion(form_->DrawGrid1->rect());
    }

private:
    QTemporaryDir settings_;
    TSettingsStore store_;
    testing::TScriptedPrompts prompts_;
    std::unique_ptr<TForm1> form_;
    bool exposed_ = false;
};

void BM_RepaintGrid48x16(benchmark::State& state)
{
    Window window;
    if (!window.GridWhollyVisible()) {
        state.SkipWithError("the grid is not wholly visible");
        return;
    }
    for (auto _ : state)
        window.form().DrawGrid1->repaint();
    state.counters["cells"] = 48 * 16;
}
BENCHMARK(BM_RepaintGrid48x16)->Unit(benchmark::kMicrosecond);

void BM_PencilStrokeAcross48x16(benchmark::State& state)
{
    Window window;
    TForm1& form = window.form();
    form.actPencil->trigger();
    TPixelGrid* grid = form.DrawGrid1;
    int row = 0;
    for (auto _ : state) {
        const auto at = [&](int column) { return grid->CellRect(column, row).center(); };
        QTest::mousePress(grid, Qt::LeftButton, {}, at(0));
        for (int column = 1; column <= 48; ++column)
            QTest::mouseMove(grid, at(std::min(column, 47)));
        QTest::mouseRelease(grid, Qt::LeftButton, {}, at(47));
        QApplication::processEvents();  // the repaints the stroke asked for
        row = (row + 1) % 16;
        state.PauseTiming();
        form.undoStack().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PencilStrokeAcross48x16)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
