// Avatar pictures from downloaded bytes: PNG, JPEG or TIFF, recognised by
// their first bytes and decoded by libpng, libjpeg-turbo and libtiff into
// 8-bit RGBA rows, top-down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelmo {

enum class AvatarFormat { Unknown, PNG, JPEG, TIFF };

// Largest side of a picture that is decoded; bigger ones are refused.
constexpr uint32_t kMaxAvatarSide = 2048;

AvatarFormat sniffAvatar(const uint8_t* data, size_t size);

struct AvatarPixels {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes
};

// False for bytes of no recognised format, a broken or truncated picture,
// or one larger than kMaxAvatarSide on a side.
bool decodeAvatar(const uint8_t* data, size_t size, AvatarPixels& out);

}  // namespace pelmo
