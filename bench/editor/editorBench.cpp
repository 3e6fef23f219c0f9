// The pixel grid of the main window at its largest: the 48 x 16 format at
// cell size 20. A whole repaint, and a pencil stroke across the grid (press,
// 48 moves, release, and the repaints they ask for). Both should take well
// under one 16 ms frame. A Box drag across that grid with its previews, and
// a fill of a blank 72 x 10 screen, each click to repaint, should take under
// a tenth of one. Frame commands on a position of 10,000 frames (select all,
// Copy, Duplicate, Ctrl+Delete) should each take under 50 ms, and so should
// each form of the frames copied that another program may ask for; Paste
// is measured beside them. Dragging the whole screen's lamps, lifted as a
// floating selection, across that grid should take under 1.6 ms a move,
// its repaint included.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <random>

#include "devicelink/settingsStore.h"
#include "editor/window/Unit1.h"
#include "editor/canvas/drawingActions.h"
#include "editor/frames/frameCommands.h"
#include "editor/frames/frameGrid.h"
#include "editor/canvas/pixelGrid.h"
#include "editor/widgets/frameClipboard.h"
#include "editor/canvas/tools/cellShapes.h"
#include "tests/editor/scriptedPrompts.h"

namespace {

using namespace lumivane;

// A shown main window with one frame, by default 48 x 16 with half its
// pixels lit, in a grid of cell size 20 that is wholly visible.
class Window {
public:
    explicit Window(int width = 48, int height = 16, bool checkered = true)
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
        form_ = std::make_unique<TForm1>(TEditorSetup{store_, prompts_, {}, {}, {}});
        form_->SetDisplayFormat(width, height);
        form_->AddTextFrame("");
        form_->FillFrameList();
        TmyScreen& screen = *form_->curScreen;
        for (int y = 0; y < screen.Height(); ++y)
            for (int x = 0; x < screen.Width(); ++x)
                screen.SetPixel(x, y, checkered ? (x + y) % 2 : 0);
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

// Ctrl+A and a drag of the floating lamps: 50 moves, each repainted, back
// and forth across the grid. The lamps go back with Esc, untimed.
void BM_FloatingSelectionDrag48x16(benchmark::State& state)
{
    Window window;
    TForm1& form = window.form();
    form.findChild<QAction*>(QStringLiteral("actSelect"))->trigger();
    TPixelGrid* grid = form.DrawGrid1;
    grid->setFocus();
    form.undoStack().clear();
    const auto at = [&](int column) { return grid->CellRect(column, 8).center(); };
    constexpr int kMoves = 50;
    for (auto _ : state) {
        state.PauseTiming();
        QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
        QTest::mousePress(grid, Qt::LeftButton, {}, at(24));
        QApplication::processEvents();
        state.ResumeTiming();
        for (int move = 1; move <= kMoves; ++move) {
            // Out to 12 lamps either side and back, a lamp a move.
            const int offset = move % 48 < 24 ? (move % 24) - 12 : 12 - (move % 24);
            QTest::mouseMove(grid, at(24 + offset));
            grid->repaint();
        }
        state.PauseTiming();
        QTest::mouseRelease(grid, Qt::LeftButton, {}, at(24));
        QTest::keyClick(grid, Qt::Key_Escape);
        QTest::keyClick(grid, Qt::Key_Escape);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (form.undoStack().count() != 0)
        state.SkipWithError("the lamps did not go back");
    // The time a move takes (the goal: under 1.6 ms).
    state.counters["per_move"] = benchmark::Counter(
        kMoves, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FloatingSelectionDrag48x16)->Unit(benchmark::kMillisecond)->UseRealTime();

// Takes the last edit back, outside the time measured.
void UndoUntimed(benchmark::State& state, TForm1& form)
{
    state.PauseTiming();
    form.undoStack().undo();
    form.undoStack().clear();
    QApplication::processEvents();
    state.ResumeTiming();
}

// Press in one corner, 48 moves to the opposite one (each showing the box
// it would draw), release with Shift for a filled box, and the repaints.
void BM_BoxDragAcross48x16(benchmark::State& state)
{
    Window window;
    TForm1& form = window.form();
    form.drawing().actBox->trigger();
    TPixelGrid* grid = form.DrawGrid1;
    const auto at = [&](int column, int row) { return grid->CellRect(column, row).center(); };
    for (auto _ : state) {
        QTest::mousePress(grid, Qt::LeftButton, {}, at(0, 0));
        for (int step = 1; step <= 48; ++step)
            QTest::mouseMove(grid, at(std::min(step, 47), std::min(step / 3, 15)));
        QTest::mouseRelease(grid, Qt::LeftButton, Qt::ShiftModifier, at(47, 15));
        QApplication::processEvents();
        UndoUntimed(state, form);
    }
}
BENCHMARK(BM_BoxDragAcross48x16)->Unit(benchmark::kMicrosecond);

// A click of the Fill tool on a blank 72 x 10 screen, to the repaint.
void BM_FillClick72x10(benchmark::State& state)
{
    Window window(72, 10, false);
    TForm1& form = window.form();
    form.drawing().actFill->trigger();
    TPixelGrid* grid = form.DrawGrid1;
    for (auto _ : state) {
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(30, 5).center());
        QApplication::processEvents();
        UndoUntimed(state, form);
    }
    state.counters["cells"] = 72 * 10;
}
BENCHMARK(BM_FillClick72x10)->Unit(benchmark::kMicrosecond);

// The region a fill of a blank 72 x 10 screen finds, without the window.
void BM_FloodFill72x10(benchmark::State& state)
{
    const TmyScreen blank(72, 10);
    for (auto _ : state)
        benchmark::DoNotOptimize(FloodFill(blank, {30, 5}, 1));
}
BENCHMARK(BM_FloodFill72x10)->Unit(benchmark::kMicrosecond);

// A position of 10,000 frames (one screen shared, so the project fits the
// sign) in a shown window, its frame list focused.
class LongPosition {
public:
    static constexpr int kRows = 10000;

    LongPosition() : window_(72, 10, false)
    {
        TForm1& form = window_.form();
        form.document().Push([](TmyProject& project) -> QUndoCommand* {
            TmyScreen* screen = project.positions[0].frames.at(0).screen;
            for (int i = 1; i < kRows; ++i)
                project.positions[0].Add(screen, 10);
            return nullptr;
        });
        form.FillFrameList();
        form.pgm->setFocus();
        QApplication::processEvents();
    }

    TForm1& form() { return window_.form(); }
    // Ctrl+A in the frame list, as the user selects every row.
    void SelectAll() { QTest::keyClick(form().pgm, Qt::Key_A, Qt::ControlModifier); }
    bool AllSelected()
    {
        return static_cast<int>(form().frameCommands().SelectedFrameRows().size()) == kRows;
    }

private:
    Window window_;
};

// Selecting every row, and reading the selection back as a command does.
void BM_SelectAll10000Rows(benchmark::State& state)
{
    LongPosition position;
    for (auto _ : state) {
        position.SelectAll();
        benchmark::DoNotOptimize(position.form().frameCommands().SelectedFrameRows());
        state.PauseTiming();
        position.form().pgm->SelectRows({0}, 0);
        state.ResumeTiming();
    }
    position.SelectAll();
    if (!position.AllSelected())
        state.SkipWithError("not every row was selected");
}
BENCHMARK(BM_SelectAll10000Rows)->Unit(benchmark::kMillisecond);

void BM_Copy10000Rows(benchmark::State& state)
{
    LongPosition position;
    position.SelectAll();
    for (auto _ : state)
        position.form().frameCommands().actCopyFrames->trigger();
}
BENCHMARK(BM_Copy10000Rows)->Unit(benchmark::kMillisecond);

// What another program gets when it asks for the 10,000 frames copied: the
// frames' own form (JSON) or their strip as a PNG picture, each made in the
// window's thread at the first request; the copy is outside the time. The
// frames show `range(0)` screens of lamps lit at random, in turn: 200 as a
// long animation that fits the sign has them, or one each, the most work.
void TimeCopiedForm(benchmark::State& state, const char* type)
{
    LongPosition position;
    const auto screensUsed = static_cast<int>(state.range(0));
    position.form().document().Push([screensUsed](TmyProject& project) -> QUndoCommand* {
        std::mt19937 random(3);
        std::vector<TmyScreen*> screens;
        for (int n = 0; n < screensUsed; ++n) {
            TmyScreen* screen = project.AddScreen();
            for (int y = 0; y < screen->Height(); ++y)
                for (int x = 0; x < screen->Width(); ++x)
                    screen->SetPixel(x, y, random() % 3 == 0);
            screen->text = "Frame " + std::to_string(n);
            screens.push_back(screen);
        }
        for (size_t i = 0; i < project.positions[0].frames.size(); ++i)
            project.positions[0].frames[i].screen = screens[i % screens.size()];
        return nullptr;
    });
    position.SelectAll();
    QClipboard* clipboard = QGuiApplication::clipboard();
    qsizetype bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        position.form().frameCommands().actCopyFrames->trigger();
        state.ResumeTiming();
        bytes = clipboard->mimeData()->data(QString::fromLatin1(type)).size();
        benchmark::DoNotOptimize(bytes);
    }
    if (bytes == 0)
        state.SkipWithError("nothing was made");
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_CopiedFramesJson10000Rows(benchmark::State& state)
{
    TimeCopiedForm(state, kFramesMimeType);
}
BENCHMARK(BM_CopiedFramesJson10000Rows)->Arg(200)->Arg(LongPosition::kRows)->Unit(benchmark::kMillisecond);

void BM_CopiedFramesPng10000Rows(benchmark::State& state)
{
    TimeCopiedForm(state, "image/png");
}
BENCHMARK(BM_CopiedFramesPng10000Rows)->Arg(200)->Arg(LongPosition::kRows)->Unit(benchmark::kMillisecond);

// A command on every row, with its repaints; undone outside the time.
void TimeOnEveryRow(benchmark::State& state, const std::function<void(TForm1&)>& command)
{
    LongPosition position;
    for (auto _ : state) {
        state.PauseTiming();
        position.SelectAll();
        state.ResumeTiming();
        command(position.form());
        QApplication::processEvents();
        UndoUntimed(state, position.form());
    }
}

void BM_Duplicate10000Rows(benchmark::State& state)
{
    TimeOnEveryRow(state, [](TForm1& form) { form.frameCommands().actDuplicateFrame->trigger(); });
}
BENCHMARK(BM_Duplicate10000Rows)->Unit(benchmark::kMillisecond);

// Pasting 10,000 frames copied (each gets a screen of its own), with the
// repaints; the copy and the undo are outside the time.
void BM_Paste10000Rows(benchmark::State& state)
{
    LongPosition position;
    TFrameCommands& commands = position.form().frameCommands();
    position.SelectAll();
    commands.actCopyFrames->trigger();
    for (auto _ : state) {
        commands.actPasteFrames->trigger();
        QApplication::processEvents();
        UndoUntimed(state, position.form());
    }
}
BENCHMARK(BM_Paste10000Rows)->Unit(benchmark::kMillisecond);

void BM_CtrlDelete10000Rows(benchmark::State& state)
{
    TimeOnEveryRow(state,
                   [](TForm1& form) { QTest::keyClick(form.pgm, Qt::Key_Delete, Qt::ControlModifier); });
}
BENCHMARK(BM_CtrlDelete10000Rows)->Unit(benchmark::kMillisecond);

}  // namespace
