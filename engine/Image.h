// Decoded pictures: PNG, PVR (version 2 and 3, uncompressed pixel formats),
// CCZ-wrapped PVR (".pvr.ccz") and the engine's own ".wen" pictures.
//
// ".pvr.ccz": a 16-byte head, all fields big-endian:
//   0  "CCZ!"            magic
//   4  u16 compression   0 = zlib (the only one read)
//   6  u16 version
//   8  u32 reserved
//   12 u32 length        size of the inflated data
// followed by a zlib stream that inflates to exactly `length` bytes of a PVR
// texture (version 2 or 3). Compressed PVRTC pixels are refused.
//
// ".wen": the engine's picture type; a 16-byte head, big-endian, then a PNG:
//   0  "WEN1"            magic
//   4  u16 version       1
//   6  u16 flags         bit 0: the PNG holds premultiplied colours; others 0
//   8  u32 width         must equal the PNG's width
//   12 u32 height        must equal the PNG's height
//   16 the PNG stream, to the end of the file
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

enum class PixelFormat {
    RGBA8888,
    RGB888,
    RGB565,
    RGBA4444,
    RGB5A1,
    A8,
    I8,
    AI88,
};

const char* pixelFormatName(PixelFormat f);
unsigned bitsPerPixel(PixelFormat f);

// Head sizes of the formats above.
inline constexpr size_t kCCZHeadSize = 16;
inline constexpr size_t kWenHeadSize = 16;
inline constexpr uint16_t kWenFlagPremultiplied = 1;
// Largest inflated size accepted from a CCZ head.
inline constexpr uint32_t kMaxCCZLength = 256u << 20;

class Image {
public:
    enum class FileType { Unknown, PNG, PVR, CCZ, WEN };

    // Decodes `size` bytes; `name` (a file name) selects the decoder by its
    // extension, else the bytes are sniffed. PNG and WEN pictures are
    // premultiplied on load unless `premultiply` is false or the WEN head says
    // they already are. False with a log line naming `name` on any fault.
    bool initWithImageData(const uint8_t* data, size_t size, const std::string& name, bool premultiply = true);
    // Wraps pixels already in memory (rows top-down, tightly packed).
    bool initWithRawData(const uint8_t* data, size_t size, uint32_t width, uint32_t height, PixelFormat format,
                         bool premultiplied);

    uint32_t width() const { return width_; }
    uint32_t height() const { return height_; }
    PixelFormat format() const { return format_; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    bool hasAlpha() const;
    const std::vector<uint8_t>& data() const { return data_; }

    // The pixels widened to RGBA8888 (A8 gives black with that alpha, I8 grey
    // opaque, AI88 grey with alpha); colours as stored.
    std::vector<uint8_t> toRGBA8888() const;

    static FileType typeForName(const std::string& name);
    static FileType sniff(const uint8_t* data, size_t size);

    // PVR version 2 files carry no premultiplied flag; this default applies.
    static void setPVRv2Premultiplied(bool on);
    static bool pvrv2Premultiplied();

private:
    // holder, when given, holds the bytes at data: the picture takes them over.
    bool decodePVR(const uint8_t* data, size_t size, const std::string& name, std::vector<uint8_t>* holder = nullptr);
    bool decodeCCZ(const uint8_t* data, size_t size, const std::string& name);
    bool decodeWEN(const uint8_t* data, size_t size, const std::string& name, bool premultiply);
    bool decodePNGImage(const uint8_t* data, size_t size, const std::string& name, bool premultiply);

    uint32_t width_ = 0;
    uint32_t height_ = 0;
    PixelFormat format_ = PixelFormat::RGBA8888;
    bool premultiplied_ = false;
    std::vector<uint8_t> data_;
};

// Multiplies colour by alpha in place (RGBA8888): c = c * a / 255, rounded.
void premultiplyRGBA8888(uint8_t* rgba, size_t pixels);

}  // namespace eng
