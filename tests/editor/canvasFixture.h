#pragma once

#include <utility>
#include <vector>

#include "tests/editor/editorFixture.h"

namespace lumivane::testing {

using Cells = std::vector<std::pair<int, int>>;

// The lit cells of a screen, column by column.
inline Cells LitCells(const TmyScreen& screen)
{
    Cells lit;
    for (int x = 0; x < screen.Width(); ++x)
        for (int y = 0; y < screen.Height(); ++y)
            if (screen.GetPixel(x, y) != 0)
                lit.emplace_back(x, y);
    return lit;
}

inline bool SamePixels(const TmyScreen& a, const TmyScreen& b)
{
    return a.Width() == b.Width() && a.Height() == b.Height() && LitCells(a) == LitCells(b);
}

// One mouse event of a gesture on the grid, at the middle of a cell (a cell
// outside the grid gives a point off it).
struct Step {
    enum Kind { Press, Move, Release } kind;
    Qt::MouseButton button;
    int column;
    int row;
    Qt::KeyboardModifiers modifiers = {};
};
inline Step Press(Qt::MouseButton button, int column, int row)
{
    return {Step::Press, button, column, row};
}
inline Step Move(int column, int row, Qt::KeyboardModifiers modifiers = {})
{
    return {Step::Move, Qt::NoButton, column, row, modifiers};
}
inline Step Release(Qt::MouseButton button, int column, int row, Qt::KeyboardModifiers modifiers = {})
{
    return {Step::Release, button, column, row, modifiers};
}

constexpr auto L = Qt::LeftButton;
constexpr auto R = Qt::RightButton;

// A position with one blank frame of the chosen format, current in the frame
// list and shown in an enabled grid, with the project saved.
class CanvasFixture : public EditorTest {
public:
    TForm1& ShowFrame(int width = 72, int height = 10,
                      std::vector<std::filesystem::path> fonts = {ShippedFonts()})
    {
        Show(std::move(fonts));
        if (width != 72 || height != 10)
            form->SetDisplayFormat(width, height);
        form->AddTextFrame("");
        form->FillFrameList();
        form->undoStack().clear();
        EXPECT_TRUE(form->saved());
        EXPECT_TRUE(form->DrawGrid1->isEnabled());
        return *form;
    }
    TmyScreen& Screen() { return *form->curScreen; }
    void Light(const Cells& cells)
    {
        for (const auto& [x, y] : cells)
            Screen().SetPixel(x, y, 1);
        form->undoStack().setClean();
    }
    // The middle of a cell, in the grid's coordinates; a cell outside the
    // grid gives a point off it.
    QPoint At(int column, int row) const { return form->DrawGrid1->CellRect(column, row).center(); }
    void Click(int column, int row)
    {
        QTest::mouseClick(form->DrawGrid1, Qt::LeftButton, {}, At(column, row));
    }
    void Perform(const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            const QPoint at = At(step.column, step.row);
            if (step.kind == Step::Press)
                QTest::mousePress(form->DrawGrid1, step.button, step.modifiers, at);
            else if (step.kind == Step::Move)
                QTest::mouseEvent(QTest::MouseMove, form->DrawGrid1, Qt::NoButton, step.modifiers, at);
            else
                QTest::mouseRelease(form->DrawGrid1, step.button, step.modifiers, at);
        }
    }
};

}  // namespace lumivane::testing
