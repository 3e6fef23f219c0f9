// Pasting a picture into the current screen, and clearing it.
#include "editor/Unit1.h"

namespace lumivane {

void TForm1::ToolButton13Click() {}
void TForm1::ToolButton16Click() {}

}  // namespace lumivane
