// PNG reading and writing through libpng (its simplified, longjmp-free API).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Largest picture side and pixel count any decoder accepts.
inline constexpr uint32_t kMaxImageSide = 16384;
inline constexpr uint64_t kMaxImagePixels = uint64_t(8192) * 8192;

// Decodes a PNG held in memory to straight-alpha RGBA8888, rows top-down.
// False with a log line (prefixed by `what`) on any fault.
bool decodePNG(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height, std::vector<uint8_t>& rgba,
               const char* what = "png");

// Encodes RGBA8888 rows (top-down, `stride` bytes apart) as a PNG.
bool encodePNG(const uint8_t* rgba, uint32_t width, uint32_t height, size_t stride, std::vector<uint8_t>& out);
bool writePNGFile(const std::string& path, const uint8_t* rgba, uint32_t width, uint32_t height);

}  // namespace eng
