// The ".bui" reader of the image atlases and the image names of its frames.
#include <cstddef>
#include <cstdint>

#include "BaseModule/ImageCenter/ImageResource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BuiFile file;
    std::string error;
    if (ParseBui(size ? data : nullptr, size, file, error)) {
        if (file.frames.empty())
            __builtin_trap();  // a frame count of 0 or less is refused
        for (const BuiFrame& f : file.frames)
            BuiFrameImageName(f.name);
    } else if (error.empty()) {
        __builtin_trap();  // a refusal always says why
    }
    return 0;
}
