// Playing the animation of the selected position.
#include <QTimer>

#include "editor/Unit1.h"

namespace lumivane {

void TForm1::btnPreviewClick(bool /*down*/) {}
void TForm1::Timer1Timer() {}

}  // namespace lumivane
