// The chosen tool is kept in one place and its changes are heard.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "editor/canvas/gridCanvas.h"
#include "editor/canvas/toolState.h"

namespace lumivane::testing {
namespace {

TEST(ToolState, ChoosingAnotherToolIsHeardOnceAndAStrokeAloneIsNot)
{
    TToolState tools;
    QSignalSpy changed(&tools, &TToolState::toolChanged);
    EXPECT_EQ(tools.tool(), TGridCanvas::kToolMove);

    tools.SetStroking(true);
    EXPECT_TRUE(tools.Stroking());
    EXPECT_EQ(tools.Current(), TGridCanvas::kToolMove);
    EXPECT_EQ(tools.tool(), TGridCanvas::kToolMove | TGridCanvas::kStrokeFlag);
    tools.SetTool(TGridCanvas::kToolPencil);   // the stroke is over with it
    EXPECT_FALSE(tools.Stroking());
    tools.SetTool(TGridCanvas::kToolPencil);
    tools.SetStroking(false);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), TGridCanvas::kToolPencil);

    tools.SetPenValue(1);
    EXPECT_EQ(tools.penValue(), 1);
}

}  // namespace
}  // namespace lumivane::testing
