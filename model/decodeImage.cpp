#include "model/memImage.h"
namespace lumivane {
DecodeResult DecodeImage(const TMemImage&, int) { return {}; }
std::optional<ImageError> CheckImageFormat(const TMemImage&) { return {}; }
}
