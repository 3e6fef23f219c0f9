#pragma once

#include <QImage>

class QPainter;
class QRect;

namespace lumivane {

class TmyScreen;

// A screen as the frame list shows it: two display pixels per lamp on a
// margin of five, on blue unless it is a text screen.
void DrawThumbnail(QPainter& painter, const QRect& rect, const TmyScreen& screen);
// The same as a picture of its own, on white.
QImage ScreenThumbnail(const TmyScreen& screen);

}  // namespace lumivane
