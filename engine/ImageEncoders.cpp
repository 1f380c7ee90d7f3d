/*
 * Writes the picture files that Image decodes, starting from RGBA8888 pixels or, for the CCZ
 * wrapper, from finished PVR bytes. Pixels are packed to the target format, a fixed head is
 * appended field by field, and the payload follows; a ".pvr.ccz" is made by passing the result of
 * encodePVR to encodeCCZ. Field order, byte order and format codes must agree with the decoders in
 * Image.cpp, which keep their own copies of these numbers. The CCZ and WEN writers report failure
 * as an empty vector.
 */
#include "engine/ImageEncoders.h"

#include "engine/PNGCodec.h"

#include <zlib.h>

#include <cstring>

namespace eng {

namespace {

void putBE16(std::vector<uint8_t>& v, uint16_t x)
{
    v.push_back(uint8_t(x >> 8));
    v.push_back(uint8_t(x));
}
// Highest byte first, for CCZ and WEN heads: 0x01020304 is written as 01 02 03 04. PVR heads and
// 16-bit pixels use the little-endian writers instead, which put 04 first.
void putBE32(std::vector<uint8_t>& v, uint32_t x)
{
    for (int s = 24; s >= 0; s -= 8)
        v.push_back(uint8_t(x >> s));
}
void putLE32(std::vector<uint8_t>& v, uint32_t x)
{
    for (int s = 0; s < 32; s += 8)
        v.push_back(uint8_t(x >> s));
}
void putLE16(std::vector<uint8_t>& v, uint16_t x)
{
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}

// Must yield the very codes in kPVR3Formats, or decodePVR refuses the file. RGB565 gives
// 0x0005060500626772.
uint64_t pvr3Code(PixelFormat f)
{
    auto code = [](const char* n, uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
        uint64_t c = 0;
        // Stops at the terminator, so a short name such as "la" leaves the remaining name bytes
        // zero, just as the padded names do on the reading side.
        for (int i = 0; i < 4 && n[i]; ++i)
            c |= uint64_t(uint8_t(n[i])) << (8 * i);
        return c | uint64_t(b0) << 32 | uint64_t(b1) << 40 | uint64_t(b2) << 48 | uint64_t(b3) << 56;
    };
    switch (f) {
    case PixelFormat::RGBA8888: return code("rgba", 8, 8, 8, 8);
    case PixelFormat::RGBA4444: return code("rgba", 4, 4, 4, 4);
    case PixelFormat::RGB5A1: return code("rgba", 5, 5, 5, 1);
    case PixelFormat::RGB565: return code("rgb", 5, 6, 5, 0);
    case PixelFormat::RGB888: return code("rgb", 8, 8, 8, 0);
    case PixelFormat::A8: return code("a", 8, 0, 0, 0);
    case PixelFormat::I8: return code("l", 8, 0, 0, 0);
    case PixelFormat::AI88: return code("la", 8, 8, 0, 0);
    }
    return 0;
}

// These numbers repeat the kPVR2 constants in Image.cpp; change them together.
uint32_t pvr2Type(PixelFormat f)
{
    switch (f) {
    case PixelFormat::RGBA4444: return 0x10;
    case PixelFormat::RGB5A1: return 0x11;
    case PixelFormat::RGBA8888: return 0x12;
    case PixelFormat::RGB565: return 0x13;
    case PixelFormat::RGB888: return 0x15;
    case PixelFormat::I8: return 0x16;
    case PixelFormat::AI88: return 0x17;
    case PixelFormat::A8: return 0x1B;
    }
    return 0;
}

}  // namespace

// rgba must hold width * height * 4 bytes with no gaps between rows. Channels are cut, not
// rounded, so a trip through toRGBA8888 may shift a value: green 128 becomes 32 in RGB565 and
// returns as 130.
std::vector<uint8_t> packPixels(const uint8_t* rgba, uint32_t width, uint32_t height, PixelFormat format)
{
    const size_t n = size_t(width) * height;
    std::vector<uint8_t> out;
    out.reserve(n * bitsPerPixel(format) / 8);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* p = rgba + i * 4;
        const unsigned r = p[0], g = p[1], b = p[2], a = p[3];
        switch (format) {
        case PixelFormat::RGBA8888: out.insert(out.end(), p, p + 4); break;
        case PixelFormat::RGB888: out.insert(out.end(), p, p + 3); break;
        case PixelFormat::RGB565: putLE16(out, uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3))); break;
        // Keeps the top four bits of each channel: 0x12, 0x34, 0x56, 0x78 pack to 0x1357, stored
        // as bytes 57 13.
        case PixelFormat::RGBA4444:
            putLE16(out, uint16_t((r >> 4) << 12 | (g >> 4) << 8 | (b >> 4) << 4 | (a >> 4)));
            break;
        case PixelFormat::RGB5A1:
            // Alpha shrinks to one bit with the cut at half: 127 becomes 0 and 128 becomes 1.
            putLE16(out, uint16_t((r >> 3) << 11 | (g >> 3) << 6 | (b >> 3) << 1 | (a >> 7)));
            break;
        case PixelFormat::A8: out.push_back(uint8_t(a)); break;
        case PixelFormat::I8: out.push_back(uint8_t(r)); break;
        case PixelFormat::AI88:
            out.push_back(uint8_t(r));
            out.push_back(uint8_t(a));
            break;
        }
    }
    return out;
}

std::vector<uint8_t> encodePVR(const uint8_t* rgba, uint32_t width, uint32_t height, PixelFormat format, int version,
                               bool premultiplied)
{
    const std::vector<uint8_t> pixels = packPixels(rgba, width, height, format);
    std::vector<uint8_t> out;
    // Any version other than 2 gets the version 3 head. Both heads are thirteen 32-bit words, 52
    // bytes, and the reader finds fields by offset, so no word may be left out or moved. The
    // version 2 branch does not record premultiplied; on reading, Image::setPVRv2Premultiplied
    // decides.
    if (version == 2) {
        putLE32(out, 52);  // head length
        putLE32(out, height);
        putLE32(out, width);
        putLE32(out, 0);  // mipmaps besides the top level
        putLE32(out, pvr2Type(format));
        putLE32(out, uint32_t(pixels.size()));
        putLE32(out, bitsPerPixel(format));
        for (int i = 0; i < 4; ++i)
            putLE32(out, 0);       // channel masks
        // The twelfth word, at byte 44, where sniff and decodePVR look for it.
        putLE32(out, 0x21525650);  // "PVR!"
        putLE32(out, 1);           // surfaces
    } else {
        putLE32(out, 0x03525650);  // "PVR\3"
        putLE32(out, premultiplied ? 2u : 0u);
        const uint64_t code = pvr3Code(format);
        // Low word first, so that the two halves read back as one little-endian 64-bit code.
        putLE32(out, uint32_t(code));
        putLE32(out, uint32_t(code >> 32));
        putLE32(out, 0);  // colour space: linear
        putLE32(out, 0);  // channel type: unsigned normalised byte
        putLE32(out, height);
        putLE32(out, width);
        putLE32(out, 1);  // depth
        putLE32(out, 1);  // surfaces
        putLE32(out, 1);  // faces
        putLE32(out, 1);  // mipmap levels
        putLE32(out, 0);  // metadata size
    }
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

std::vector<uint8_t> encodeCCZ(const std::vector<uint8_t>& payload)
{
    // The buffer is sized for the worst case; compress2 then overwrites bound with the length
    // really written, and the resize below cuts off the unused tail.
    uLongf bound = compressBound(uLong(payload.size()));
    std::vector<uint8_t> z(bound);
    if (compress2(z.data(), &bound, payload.data(), uLong(payload.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    z.resize(bound);
    std::vector<uint8_t> out;
    out.insert(out.end(), {'C', 'C', 'Z', '!'});
    putBE16(out, 0);  // zlib
    putBE16(out, 2);  // version
    putBE32(out, 0);  // reserved
    // The size before compression, which the stream must inflate to exactly. decodeCCZ refuses a
    // length of 0 or one above kMaxCCZLength.
    putBE32(out, uint32_t(payload.size()));
    out.insert(out.end(), z.begin(), z.end());
    return out;
}

// The flag only describes the pixels and multiplies nothing: the caller passes colours already in
// that state, and decodeWEN then leaves them as they are.
std::vector<uint8_t> encodeWEN(const uint8_t* rgba, uint32_t width, uint32_t height, bool premultiplied)
{
    std::vector<uint8_t> png;
    if (!encodePNG(rgba, width, height, size_t(width) * 4, png))
        return {};
    std::vector<uint8_t> out;
    out.insert(out.end(), {'W', 'E', 'N', '1'});
    putBE16(out, 1);
    putBE16(out, premultiplied ? kWenFlagPremultiplied : 0);
    // Repeats the size held in the PNG; decodeWEN refuses the file when the two differ.
    putBE32(out, width);
    putBE32(out, height);
    out.insert(out.end(), png.begin(), png.end());
    return out;
}

}  // namespace eng
