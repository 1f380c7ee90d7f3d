// Avatar pictures from downloaded bytes: PNG, JPEG or TIFF, recognised by
// their first bytes and decoded by libpng, libjpeg-turbo and libtiff into
// 8-bit RGBA rows, top-down.
//
// Every picture a peer sends (an avatar, a head picture) is decoded here, on
// the engine's thread inside one frame, so a JPEG's work is bounded as well as
// its size: a progressive picture may hold any number of scans, each of which
// walks the whole picture again. Decoding stops at the scan that passes
// kMaxJpegScans, or that takes the picture's pixels times its scans past
// kMaxJpegWork (an arithmetic-coded scan counts kArithmeticWeight times, as it
// costs that much more). The bounds hold the densest picture they admit to a
// few tens of milliseconds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {
class Texture2D;
}

namespace pelmo {

enum class AvatarFormat { Unknown, PNG, JPEG, TIFF };

// Bytes of a picture at most; longer ones are refused unread.
constexpr size_t kMaxAvatarBytes = size_t(4) << 20;
// Largest side of a picture that is decoded; bigger ones are refused.
constexpr uint32_t kMaxAvatarSide = 2048;

// Scans of a JPEG at most.
constexpr int kMaxJpegScans = 64;
// Pixels times scans of a JPEG at most: one scan of the largest picture, so a
// baseline picture of any side within the limit, or a ten-scan progressive one
// of 647 x 647.
constexpr uint64_t kMaxJpegWork = uint64_t(kMaxAvatarSide) * kMaxAvatarSide;
constexpr uint64_t kArithmeticWeight = 32;

AvatarFormat sniffAvatar(const uint8_t* data, size_t size);

// Why a picture was not decoded.
enum class AvatarRefusal { None, Unknown, Bytes, Broken, Side, Scans, Work };
const char* refusalText(AvatarRefusal refusal);

struct AvatarDecodeReport {
    AvatarRefusal refusal = AvatarRefusal::None;
    int scans = 0;  // the JPEG scans begun, the refused one included
};

struct AvatarPixels {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes
};

// False for bytes of no recognised format, more than kMaxAvatarBytes, a
// broken or truncated picture, one larger than kMaxAvatarSide on a side, or a
// JPEG past its bounds; the report, when given, says which.
bool decodeAvatar(const uint8_t* data, size_t size, AvatarPixels& out, AvatarDecodeReport* report = nullptr);

// A texture of decoded pixels with one reference for the caller, or null. It takes the
// pixels' buffer as its copy for a reload: they are left empty.
eng::Texture2D* avatarTexture(AvatarPixels&& pixels);

}  // namespace pelmo
