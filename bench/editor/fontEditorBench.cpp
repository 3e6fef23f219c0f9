// The font editor on a font of 19 rows, the tallest there is, made from a
// TrueType font as New font makes one: a click of the pencil in the glyph
// grid, and everything that follows it (the command, the glyph table's
// entry, the sample line at 72 x 10, the legibility check and the
// repaints), should take well under one 16 ms frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <fstream>
#include <iterator>

#include "editor/canvas/glyphGrid.h"
#include "editor/canvas/pixelGrid.h"
#include "editor/content/fontEdit.h"
#include "editor/content/fontEditor.h"
#include "editor/widgets/actionRegistry.h"
#include "tests/editor/scriptedPrompts.h"
#include "text/fontAtHeight.h"
#include "text/fontGlyphs.h"

namespace {

using namespace lumivane;

TmyChars TallFont()
{
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (FontImportResult made = ImportFontAtHeight(file, kMaxFontHeight))
        return *made.font;
    return EmptyFont(kMaxFontHeight);
}

void BM_PencilClickInAGlyphOf19Rows(benchmark::State& state)
{
    testing::TScriptedPrompts prompts;
    TActionRegistry actions;
    TFontEditor editor({prompts, actions, [](QWidget* parent) { return new TGlyphGrid(parent); }, {}, {}});
    editor.Open(TallFont());
    editor.show();
    if (!QTest::qWaitForWindowExposed(&editor)) {
        state.SkipWithError("the font editor was not shown");
        return;
    }
    editor.ChooseCode('W');
    TPixelGrid& grid = qobject_cast<TGlyphGrid*>(editor.GlyphGrid)->Grid();
    int cell = 0;
    for (auto _ : state) {
        // Every click changes its lamp: the left button lights a dark one,
        // the right one darkens a lit one.
        const int column = cell % 8;
        const int row = cell / 8 % kMaxFontHeight;
        const bool lit = GlyphLamp(editor.Edit().Glyph('W'), column, row);
        QTest::mouseClick(&grid, lit ? Qt::RightButton : Qt::LeftButton, {}, grid.CellRect(column, row).center());
        QApplication::processEvents();  // the repaints the edit asked for
        ++cell;
    }
    state.counters["commands"] = editor.Edit().Stack().count();
    state.counters["findings"] = static_cast<double>(editor.Findings().size());
}
BENCHMARK(BM_PencilClickInAGlyphOf19Rows)->Unit(benchmark::kMillisecond);

}  // namespace
