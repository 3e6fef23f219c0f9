#include "model/memImage.h"
#include "model/displayFile.h"
namespace lumivane {
ReadImageResult ReadDisplayFile(const std::filesystem::path&) { return {}; }
std::string WriteDisplayFile(const std::filesystem::path&, const TMemImage&, int) { return {}; }
bool LoadFromFile(const std::filesystem::path&, TmyProject&, std::string&) { return false; }
}
