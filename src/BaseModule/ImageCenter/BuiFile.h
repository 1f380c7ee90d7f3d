// The ".bui" atlas index as the client and the atlas packer read it: the
// named regions ("frames") of one atlas picture.
//
// The ".bui" file, little-endian:
//   int32 N, N bytes atlas name (zero-terminated, padded), int32 header value 1,
//   int32 header value 2, int32 square size (side of one page), int32 frame
//   count (> 0), then per frame: int32 L, L bytes frame name (zero-terminated,
//   padded), int16 source x, int16 source y, 4 reserved bytes, int16 trim
//   offset x, int16 trim offset y, int16 width, int16 height, int16 untrimmed
//   width, int16 untrimmed height.
// Source y counts texels down from the top of the atlas picture; in a paged
// atlas it runs over all pages stacked top to bottom.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A ".bui" file as read, before any region is made.
struct BuiFrame {
    std::string name;  // the frame name as stored (up to its terminating zero)
    int16_t sourceX = 0, sourceY = 0;
    int16_t trimOffsetX = 0, trimOffsetY = 0;
    int16_t width = 0, height = 0;
    int16_t untrimmedWidth = 0, untrimmedHeight = 0;
};

struct BuiFile {
    std::string atlasName;
    int32_t headerValue1 = 0;
    int32_t headerValue2 = 0;
    int32_t squareSize = 0;
    std::vector<BuiFrame> frames;
};

// Reads a ".bui" held in memory. Never reads outside [data, data + size).
// False with the reason in `error` (and `out` unspecified) for a file
// shorter than its header and records announce, a frame count of 0 or less,
// or a name of 256 bytes or more.
bool ParseBui(const uint8_t* data, size_t size, BuiFile& out, std::string& error);

// The image name of a frame name: cut at the first "." and then after the last "/".
std::string BuiFrameImageName(const std::string& frameName);
