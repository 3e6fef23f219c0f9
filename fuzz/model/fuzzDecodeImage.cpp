// Decodes any bytes as a display file would be read (at most 32768 bytes
// into a cleared image). Whatever decodes must compile again and decode to
// the same image.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "model/memImage.h"

using namespace lumivane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TMemImage image{};
    std::memcpy(image.data(), data, size < image.size() ? size : image.size());
    DecodeResult decoded = DecodeImage(image);
    if (!decoded)
        return 0;
    TMemImage compiled;
    const int last = CompileImage(*decoded.project, compiled);
    if (last < 0)
        return 0;   // e.g. lines longer than the image can hold again
    DecodeResult again = DecodeImage(compiled);
    if (!again)
        std::abort();   // the compiler made an image its own decoder refuses
    TMemImage recompiled;
    if (CompileImage(*again.project, recompiled) != last || recompiled != compiled)
        std::abort();   // decoding and compiling are not stable
    return 0;
}
