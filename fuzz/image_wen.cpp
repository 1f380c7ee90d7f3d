// Fuzzes the .wen picture reader (our head + PNG payload).
#include "RenderFuzzQuiet.h"
#include "engine/Image.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    quietRenderLog();
    eng::Image image;
    if (image.initWithImageData(data, size, "fuzz.wen")) {
        if (image.data().size() != size_t(image.width()) * image.height() * 4)
            __builtin_trap();
    }
    return 0;
}
