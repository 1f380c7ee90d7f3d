// Writers of the picture formats Image reads (see Image.h for the layouts);
// used by the asset tools and by tests that make their own fixtures.
#pragma once

#include "engine/Image.h"

#include <cstdint>
#include <vector>

namespace eng {

// Packs straight RGBA8888 pixels (top-down) into `format` (low bits are
// dropped; A8 keeps alpha, I8 and AI88 keep red as the intensity).
std::vector<uint8_t> packPixels(const uint8_t* rgba, uint32_t width, uint32_t height, PixelFormat format);

// A PVR texture of one level; `version` is 2 or 3. The version 3 head carries
// the premultiplied flag.
std::vector<uint8_t> encodePVR(const uint8_t* rgba, uint32_t width, uint32_t height, PixelFormat format,
                               int version = 3, bool premultiplied = false);

// The CCZ wrapper: head and zlib stream of `payload`.
std::vector<uint8_t> encodeCCZ(const std::vector<uint8_t>& payload);

// A ".wen" picture of straight (or, with the flag, premultiplied) RGBA pixels.
std::vector<uint8_t> encodeWEN(const uint8_t* rgba, uint32_t width, uint32_t height, bool premultiplied = false);

}  // namespace eng
