// Fuzzes the .pvr.ccz reader (CCZ head, zlib stream, PVR v2/v3 texture).
#include "RenderFuzzQuiet.h"
#include "engine/Image.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    quietRenderLog();
    eng::Image image;
    if (image.initWithImageData(data, size, "fuzz.pvr.ccz")) {
        const auto rgba = image.toRGBA8888();
        if (rgba.size() != size_t(image.width()) * image.height() * 4)
            __builtin_trap();
    }
    // The same bytes as a bare PVR texture.
    eng::Image raw;
    raw.initWithImageData(data, size, "fuzz.pvr");
    return 0;
}
