// Downloaded avatar bytes through the PNG, JPEG and TIFF decoders: a picture
// decodes to exactly width x height RGBA pixels within the size limit, or not at all.
#include <cstddef>
#include <cstdint>

#include "PelmoFriend/AvatarImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pelmo::AvatarPixels pixels;
    if (pelmo::decodeAvatar(data, size, pixels)) {
        if (pixels.width == 0 || pixels.height == 0 || pixels.width > pelmo::kMaxAvatarSide ||
            pixels.height > pelmo::kMaxAvatarSide || pixels.rgba.size() != size_t(pixels.width) * pixels.height * 4)
            __builtin_trap();
    } else if (!pixels.rgba.empty()) {
        __builtin_trap();
    }
    return 0;
}
