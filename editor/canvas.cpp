// The pixel grid: its lamps, the tools, the text cursor, rolling and zoom.
#include <QKeyEvent>
#include <QPainter>

#include "editor/Unit1.h"
#include "editor/pixelGrid.h"

namespace lumivane {

void TForm1::DrawGrid1DrawCell(QPainter& painter, int column, int row, const QRect& rect, int state)
{
    if (!DrawGrid1->isEnabled()) {
        painter.fillRect(rect, QColor(238, 238, 238));
        return;
    }
    const bool selected = (state & TPixelGrid::kSelected) != 0;
    painter.fillRect(rect, selected ? QColor(0, 0, 255) : QColor(255, 255, 255));
    const bool lit = curScreen != nullptr && curScreen->GetPixel(column, row) != 0;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(lit ? QColor(128, 0, 0) : QColor(192, 192, 192));
    painter.setBrush(lit ? QColor(128, 0, 0) : QColor(255, 255, 255));
    painter.drawEllipse(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5));
}

void TForm1::DrawGrid1MouseDown(Qt::MouseButton /*button*/, QPoint /*pos*/) {}
void TForm1::DrawGrid1MouseMove(QPoint /*pos*/) {}
void TForm1::DrawGrid1MouseUp(Qt::MouseButton /*button*/) {}
void TForm1::DrawGrid1Selection(int /*column*/) {}
void TForm1::DrawGrid1KeyDown(QKeyEvent* /*event*/) {}
void TForm1::DrawGrid1KeyPress(QKeyEvent* /*event*/) {}
void TForm1::SelectTextColumn(int /*column*/) {}

void TForm1::ToolButton3Click()
{
    DrawGrid1->SetRangeSelect(false);
    tool = kToolMove;
}

void TForm1::ToolButton1Click()
{
    DrawGrid1->SetRangeSelect(false);
    tool = kToolPencil;
}

void TForm1::ToolButton5Click()
{
    DrawGrid1->SetRangeSelect(false);
    tool = kToolErase;
}

void TForm1::ToolButton2Click()
{
    tool = kToolText;
}

void TForm1::ToolButton9Click() {}
void TForm1::ToolButton8Click() {}
void TForm1::Button1Click() {}
void TForm1::Button2Click() {}
void TForm1::Button3Click() {}
void TForm1::Button4Click() {}

}  // namespace lumivane
