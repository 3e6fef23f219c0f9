#include "model/memImage.h"
#include "model/displayFile.h"
namespace lumivane {
int CompileImage(TmyProject&, TMemImage&) { return -1; }
std::string MemoryUsedText(int) { return {}; }
}
