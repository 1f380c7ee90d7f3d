/*
 * Turns the bytes of a picture file into a tightly packed pixel buffer plus size, format and a
 * premultiplied flag. One entry point picks a decoder by file name, or by leading bytes when the
 * name tells nothing, and the wrappers hand on inward: a WEN goes to the PNG path, a CCZ is
 * inflated and goes to the PVR path. Heads are checked before any pixels are taken from them, and
 * a failed decode leaves the picture empty. PVR pixels stay in their stored format until a caller
 * asks for them widened to RGBA8888. The only state shared between pictures is the premultiplied
 * default for PVR version 2.
 */
#include "engine/Image.h"

#include "engine/Inflate.h"
#include "engine/PNGCodec.h"
#include "engine/RenderLog.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace eng {

namespace {

// Read each time a version 2 head is decoded, so a change affects later decodes and leaves
// pictures already decoded as they were. Being atomic, it can be set on one thread while another
// decodes.
std::atomic<bool> g_pvrv2Premultiplied{false};

uint16_t be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }
uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
// Built byte by byte, so the result depends neither on the host's byte order nor on the alignment
// of p. The caller must have checked that four bytes are there.
uint32_t le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint64_t le64(const uint8_t* p) { return uint64_t(le32(p)) | uint64_t(le32(p + 4)) << 32; }

// Only s is lowered, so suffix must be given in lower case: "HERO.PNG" matches ".png", but nothing
// with a letter in it would match ".PNG". The folding covers ASCII letters and takes no notice of
// the locale.
bool endsWith(const std::string& s, const char* suffix)
{
    const size_t n = std::strlen(suffix);
    // Also keeps s.size() - n below from wrapping round when the name is shorter than the suffix.
    if (s.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        char c = s[s.size() - n + i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != suffix[i])
            return false;
    }
    return true;
}

constexpr uint32_t kPVR2Tag = 0x21525650;    // "PVR!" little-endian
constexpr uint32_t kPVR3Magic = 0x03525650;  // "PVR\3" little-endian
constexpr size_t kPVRHeadSize = 52;

// Pixel type codes of version 2 heads (low byte of the flags).
enum : uint32_t {
    kPVR2MglPVRTC2 = 0x0C,
    kPVR2MglPVRTC4 = 0x0D,
    kPVR2RGBA4444 = 0x10,
    kPVR2RGBA5551 = 0x11,
    kPVR2RGBA8888 = 0x12,
    kPVR2RGB565 = 0x13,
    kPVR2RGB888 = 0x15,
    kPVR2I8 = 0x16,
    kPVR2AI88 = 0x17,
    kPVR2PVRTC2 = 0x18,
    kPVR2PVRTC4 = 0x19,
    kPVR2A8 = 0x1B,
};

// Version 3 pixel formats: channel names in the low word, bit counts in the high one.
constexpr uint64_t pvr3Format(const char (&names)[5], uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3)
{
    // The first name lands in the lowest byte, as the file stores it. "rgba" with 8, 8, 8, 8 gives
    // 0x0808080861626772. The parameter takes exactly four characters and a terminator, which is
    // why shorter names in the table are padded with \0.
    return uint64_t(uint8_t(names[0])) | uint64_t(uint8_t(names[1])) << 8 | uint64_t(uint8_t(names[2])) << 16 |
           uint64_t(uint8_t(names[3])) << 24 | uint64_t(b0) << 32 | uint64_t(b1) << 40 | uint64_t(b2) << 48 |
           uint64_t(b3) << 56;
}

struct PVR3Entry {
    uint64_t code;
    PixelFormat format;
};

// The version 3 layouts that decodePVR accepts, matched on the whole 64-bit code: the same
// channels with other bit counts are a different format. pvr3Code in ImageEncoders.cpp builds the
// same codes on its own, so a new format has to be added in both places.
const PVR3Entry kPVR3Formats[] = {
    {pvr3Format("rgba", 8, 8, 8, 8), PixelFormat::RGBA8888}, {pvr3Format("rgba", 4, 4, 4, 4), PixelFormat::RGBA4444},
    {pvr3Format("rgba", 5, 5, 5, 1), PixelFormat::RGB5A1},   {pvr3Format("rgb\0", 5, 6, 5, 0), PixelFormat::RGB565},
    {pvr3Format("rgb\0", 8, 8, 8, 0), PixelFormat::RGB888},  {pvr3Format("a\0\0\0", 8, 0, 0, 0), PixelFormat::A8},
    {pvr3Format("l\0\0\0", 8, 0, 0, 0), PixelFormat::I8},    {pvr3Format("la\0\0", 8, 8, 0, 0), PixelFormat::AI88},
};

constexpr uint32_t kPVR3FlagPremultiplied = 0x02;

// The expand functions repeat the top bits in the freed low bits, so that zero stays 0 and the
// largest value reaches 255. Five bits: 31 gives 248 | 7 = 255 and 16 gives 128 | 4 = 132; a plain
// shift would stop at 248. The argument must already be masked to its width.
uint8_t expand4(unsigned v) { return uint8_t(v << 4 | v); }
uint8_t expand5(unsigned v) { return uint8_t(v << 3 | v >> 2); }
uint8_t expand6(unsigned v) { return uint8_t(v << 2 | v >> 4); }

}  // namespace

const char* pixelFormatName(PixelFormat f)
{
    switch (f) {
    case PixelFormat::RGBA8888: return "RGBA8888";
    case PixelFormat::RGB888: return "RGB888";
    case PixelFormat::RGB565: return "RGB565";
    case PixelFormat::RGBA4444: return "RGBA4444";
    case PixelFormat::RGB5A1: return "RGB5A1";
    case PixelFormat::A8: return "A8";
    case PixelFormat::I8: return "I8";
    case PixelFormat::AI88: return "AI88";
    }
    return "?";
}

// Each format's result is a multiple of 8, so the callers' division by 8 after multiplying by the
// pixel count loses nothing. A format with fewer bits or padded rows would need that arithmetic
// changed as well.
unsigned bitsPerPixel(PixelFormat f)
{
    switch (f) {
    case PixelFormat::RGBA8888: return 32;
    case PixelFormat::RGB888: return 24;
    case PixelFormat::RGB565:
    case PixelFormat::RGBA4444:
    case PixelFormat::RGB5A1:
    case PixelFormat::AI88: return 16;
    case PixelFormat::A8:
    case PixelFormat::I8: return 8;
    }
    return 0;
}

// Not repeatable: a second pass over the same pixels darkens them again, so callers must track
// whether it has run. Adding 127 before the division rounds to nearest: colour 200 at alpha 128
// gives (25600 + 127) / 255 = 100. Alpha 0 turns any colour black.
void premultiplyRGBA8888(uint8_t* p, size_t pixels)
{
    for (size_t i = 0; i < pixels; ++i, p += 4) {
        const unsigned a = p[3];
        // Opaque pixels would come out unchanged, so the three divisions are skipped.
        if (a == 255)
            continue;
        p[0] = uint8_t((p[0] * a + 127) / 255);
        p[1] = uint8_t((p[1] * a + 127) / 255);
        p[2] = uint8_t((p[2] * a + 127) / 255);
    }
}

void Image::setPVRv2Premultiplied(bool on) { g_pvrv2Premultiplied = on; }
bool Image::pvrv2Premultiplied() { return g_pvrv2Premultiplied; }

// Tells what the format can hold, not what the pixels contain: an RGBA8888 picture that is opaque
// throughout still gives true. A format added to the enum counts as having alpha until it is
// listed here.
bool Image::hasAlpha() const
{
    switch (format_) {
    case PixelFormat::RGB888:
    case PixelFormat::RGB565:
    case PixelFormat::I8: return false;
    default: return true;
    }
}

Image::FileType Image::typeForName(const std::string& name)
{
    if (endsWith(name, ".pvr.ccz") || endsWith(name, ".ccz"))
        return FileType::CCZ;
    if (endsWith(name, ".pvr"))
        return FileType::PVR;
    if (endsWith(name, ".png"))
        return FileType::PNG;
    if (endsWith(name, ".wen"))
        return FileType::WEN;
    return FileType::Unknown;
}

// Looks only at the magic, so a match does not mean the head is complete; the decoders check the
// length again. The tests with a magic at the very start come before the version 2 test, whose tag
// sits deep in the head.
Image::FileType Image::sniff(const uint8_t* data, size_t size)
{
    if (!data)
        return FileType::Unknown;
    if (size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0)
        return FileType::PNG;
    if (size >= 4 && std::memcmp(data, "CCZ!", 4) == 0)
        return FileType::CCZ;
    if (size >= 4 && std::memcmp(data, "WEN1", 4) == 0)
        return FileType::WEN;
    if (size >= 4 && le32(data) == kPVR3Magic)
        return FileType::PVR;
    // Version 2 has its tag at byte 44, after the sizes and masks, so the whole 52-byte head must
    // be present before it is read.
    if (size >= kPVRHeadSize && le32(data + 44) == kPVR2Tag)
        return FileType::PVR;
    return FileType::Unknown;
}

bool Image::initWithImageData(const uint8_t* data, size_t size, const std::string& name, bool premultiply)
{
    // The old picture is dropped before anything is checked, so even a call without data leaves
    // this one empty.
    width_ = height_ = 0;
    data_.clear();
    premultiplied_ = false;
    if (!data || size == 0) {
        renderLog("image %s: no data", name.c_str());
        return false;
    }
    // A known extension settles the decoder for good: CCZ bytes in a file called "a.png" go to the
    // PNG decoder and fail there, without a second try by content.
    FileType type = typeForName(name);
    if (type == FileType::Unknown)
        type = sniff(data, size);
    bool ok = false;
    switch (type) {
    case FileType::PNG: ok = decodePNGImage(data, size, name, premultiply); break;
    case FileType::PVR: ok = decodePVR(data, size, name); break;
    case FileType::CCZ: ok = decodeCCZ(data, size, name); break;
    case FileType::WEN: ok = decodeWEN(data, size, name, premultiply); break;
    case FileType::Unknown: renderLog("image %s: unknown picture format", name.c_str()); break;
    }
    // Needed because a decoder can fail after it has stored a picture: decodeWEN compares the
    // sizes only once decodePNGImage has filled the members.
    if (!ok) {
        width_ = height_ = 0;
        data_.clear();
    }
    return ok;
}

bool Image::initWithRawData(const uint8_t* data, size_t size, uint32_t width, uint32_t height, PixelFormat format,
                            bool premultiplied)
{
    // Widened to 64 bits before multiplying, as a 32-bit product could wrap to a small number.
    // Sides large enough to wrap even this product are refused by the side limits in the same
    // test.
    const uint64_t need = uint64_t(width) * height * bitsPerPixel(format) / 8;
    // Unlike initWithImageData, a refusal here touches no member, so the picture keeps what it
    // held. Bytes beyond the needed count are allowed and left out of the copy.
    if (!data || width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide || size < need) {
        renderLog("image: raw pixels %ux%u %s refused", width, height, pixelFormatName(format));
        return false;
    }
    data_.assign(data, data + need);
    width_ = width;
    height_ = height;
    format_ = format;
    premultiplied_ = premultiplied;
    return true;
}

bool Image::decodePNGImage(const uint8_t* data, size_t size, const std::string& name, bool premultiply)
{
    uint32_t w = 0, h = 0;
    std::vector<uint8_t> rgba;
    const std::string what = "image " + name;
    if (!decodePNG(data, size, w, h, rgba, what.c_str()))
        return false;
    // Multiplied in the local buffer before the members are set, so a failed decode never leaves
    // half-written state behind.
    if (premultiply)
        premultiplyRGBA8888(rgba.data(), size_t(w) * h);
    width_ = w;
    height_ = h;
    format_ = PixelFormat::RGBA8888;
    premultiplied_ = premultiply;
    data_ = std::move(rgba);
    return true;
}

bool Image::decodeWEN(const uint8_t* data, size_t size, const std::string& name, bool premultiply)
{
    if (size < kWenHeadSize) {
        renderLog("image %s: truncated wen head (%zu bytes)", name.c_str(), size);
        return false;
    }
    if (std::memcmp(data, "WEN1", 4) != 0) {
        renderLog("image %s: wrong wen magic", name.c_str());
        return false;
    }
    const uint16_t version = be16(data + 4);
    const uint16_t flags = be16(data + 6);
    const uint32_t w = be32(data + 8), h = be32(data + 12);
    if (version != 1) {
        renderLog("image %s: wen version %u not supported", name.c_str(), version);
        return false;
    }
    // Any bit other than bit 0 refuses the file: flags 3 leave 2 after the mask. A later meaning
    // for another bit is thus not silently ignored.
    if (flags & ~kWenFlagPremultiplied) {
        renderLog("image %s: unknown wen flags 0x%x", name.c_str(), flags);
        return false;
    }
    const bool stored = (flags & kWenFlagPremultiplied) != 0;
    // Colours stored premultiplied must not be multiplied again, so the request is passed on only
    // when the head's flag is clear.
    if (!decodePNGImage(data + kWenHeadSize, size - kWenHeadSize, name, premultiply && !stored))
        return false;
    if (width_ != w || height_ != h) {
        renderLog("image %s: wen head says %ux%u, picture is %ux%u", name.c_str(), w, h, width_, height_);
        return false;
    }
    // decodePNGImage recorded only whether it multiplied, which is false for a
    // stored-premultiplied PNG. The flag has to be set again here, after that call, to cover both
    // cases.
    premultiplied_ = stored || premultiply;
    return true;
}

bool Image::decodeCCZ(const uint8_t* data, size_t size, const std::string& name)
{
    if (size < kCCZHeadSize) {
        renderLog("image %s: truncated ccz head (%zu bytes)", name.c_str(), size);
        return false;
    }
    if (std::memcmp(data, "CCZ!", 4) != 0) {
        renderLog("image %s: wrong ccz magic", name.c_str());
        return false;
    }
    const uint16_t compression = be16(data + 4);
    const uint32_t length = be32(data + 12);
    if (compression != 0) {
        renderLog("image %s: ccz compression type %u not supported", name.c_str(), compression);
        return false;
    }
    // Checked before inflating, since this number from the file is the size the output is asked to
    // reach.
    if (length == 0 || length > kMaxCCZLength) {
        renderLog("image %s: ccz length %u refused", name.c_str(), length);
        return false;
    }
    // A lying head costs no more memory than the stream really holds.
    std::vector<uint8_t> inflated;
    const int rc = inflateExact(data + kCCZHeadSize, size - kCCZHeadSize, inflated, length);
    if (rc != Z_OK) {
        renderLog("image %s: ccz stream does not inflate to %u bytes (zlib %d, %zu bytes)", name.c_str(), length, rc,
                  inflated.size());
        return false;
    }
    // The inflated bytes go in twice, as the data to parse and as the holder, so that decodePVR
    // can keep this buffer instead of copying the pixels out of it.
    return decodePVR(inflated.data(), inflated.size(), name, &inflated);
}

bool Image::decodePVR(const uint8_t* data, size_t size, const std::string& name, std::vector<uint8_t>* holder)
{
    if (size < kPVRHeadSize) {
        renderLog("image %s: truncated pvr head (%zu bytes)", name.c_str(), size);
        return false;
    }
    uint32_t w = 0, h = 0;
    size_t offset = 0;
    PixelFormat format{};
    bool premultiplied = false;
    // Both versions have a 52-byte head, with height stored before width. Each branch must set
    // size, format, offset and the premultiplied flag, and must leave offset no greater than size
    // for the subtraction further down.
    if (le32(data) == kPVR3Magic) {
        const uint32_t flags = le32(data + 4);
        const uint64_t code = le64(data + 8);
        h = le32(data + 24);
        w = le32(data + 28);
        const uint32_t depth = le32(data + 32);
        const uint32_t meta = le32(data + 48);
        // The high word carries the bits per channel. When it is zero the low word is a number for
        // a compressed format rather than channel names.
        if ((code >> 32) == 0) {
            if (code <= 5)
                renderLog("image %s: PVRTC compressed pixels are not supported", name.c_str());
            else
                renderLog("image %s: compressed pvr format %llu not supported", name.c_str(),
                          static_cast<unsigned long long>(code));
            return false;
        }
        bool found = false;
        for (const PVR3Entry& e : kPVR3Formats) {
            if (e.code == code) {
                format = e.format;
                found = true;
            }
        }
        if (!found) {
            renderLog("image %s: pvr pixel format 0x%016llx not supported", name.c_str(),
                      static_cast<unsigned long long>(code));
            return false;
        }
        if (depth > 1) {
            renderLog("image %s: pvr depth %u not supported", name.c_str(), depth);
            return false;
        }
        // Compared by subtraction, which cannot wrap because size is at least 52 here; adding meta
        // to the head size first could overflow where size_t has 32 bits.
        if (meta > size - kPVRHeadSize) {
            renderLog("image %s: pvr metadata runs past the end", name.c_str());
            return false;
        }
        offset = kPVRHeadSize + meta;
        premultiplied = (flags & kPVR3FlagPremultiplied) != 0;
    } else if (le32(data + 44) == kPVR2Tag) {
        const uint32_t headLen = le32(data);
        h = le32(data + 4);
        w = le32(data + 8);
        const uint32_t type = le32(data + 16) & 0xff;
        switch (type) {
        case kPVR2RGBA4444: format = PixelFormat::RGBA4444; break;
        case kPVR2RGBA5551: format = PixelFormat::RGB5A1; break;
        case kPVR2RGBA8888: format = PixelFormat::RGBA8888; break;
        case kPVR2RGB565: format = PixelFormat::RGB565; break;
        case kPVR2RGB888: format = PixelFormat::RGB888; break;
        case kPVR2I8: format = PixelFormat::I8; break;
        case kPVR2AI88: format = PixelFormat::AI88; break;
        case kPVR2A8: format = PixelFormat::A8; break;
        case kPVR2PVRTC2:
        case kPVR2PVRTC4:
        case kPVR2MglPVRTC2:
        case kPVR2MglPVRTC4:
            renderLog("image %s: PVRTC compressed pixels are not supported", name.c_str());
            return false;
        default: renderLog("image %s: pvr pixel type 0x%x not supported", name.c_str(), type); return false;
        }
        // The pixels start where the head says it ends, so a length under 52 would take head
        // fields for pixels and one over size would make size - offset wrap.
        if (headLen < kPVRHeadSize || headLen > size) {
            renderLog("image %s: pvr head length %u refused", name.c_str(), headLen);
            return false;
        }
        offset = headLen;
        premultiplied = g_pvrv2Premultiplied;
    } else {
        renderLog("image %s: not a pvr texture", name.c_str());
        return false;
    }
    if (w == 0 || h == 0 || w > kMaxImageSide || h > kMaxImageSide || uint64_t(w) * h > kMaxImagePixels) {
        renderLog("image %s: pvr size %ux%u refused", name.c_str(), w, h);
        return false;
    }
    const uint64_t need = uint64_t(w) * h * bitsPerPixel(format) / 8;
    // Bytes left over are accepted, which is how files with further mipmap levels get through. A
    // 256 x 128 RGBA8888 picture needs 131072 bytes after the offset.
    if (need > size - offset) {
        renderLog("image %s: pvr pixels truncated (%zu of %llu bytes)", name.c_str(), size - offset,
                  static_cast<unsigned long long>(need));
        return false;
    }
    // Only the top level is kept; further mipmap levels are ignored.
    if (holder) {
        // The pixels move to the start of the bytes that hold them, which the picture keeps.
        holder->erase(holder->begin(), holder->begin() + std::ptrdiff_t(offset));
        // Can only shrink, as need was checked against size - offset; it cuts off the smaller
        // levels. From the erase on, data no longer points at the bytes it did, so every head
        // field must have been read by now.
        holder->resize(size_t(need));
        data_ = std::move(*holder);
    } else {
        data_.assign(data + offset, data + offset + need);
    }
    width_ = w;
    height_ = h;
    format_ = format;
    premultiplied_ = premultiplied;
    return true;
}

std::vector<uint8_t> Image::toRGBA8888() const
{
    const size_t n = size_t(width_) * height_;
    std::vector<uint8_t> out(n * 4);
    const uint8_t* s = data_.data();
    uint8_t* d = out.data();
    // The loop below reads without further checks and relies on this test. Callers get an empty
    // vector, not a partial picture.
    if (data_.size() < n * bitsPerPixel(format_) / 8)
        return {};
    for (size_t i = 0; i < n; ++i, d += 4) {
        switch (format_) {
        case PixelFormat::RGBA8888: std::memcpy(d, s + i * 4, 4); break;
        case PixelFormat::RGB888:
            d[0] = s[i * 3];
            d[1] = s[i * 3 + 1];
            d[2] = s[i * 3 + 2];
            d[3] = 255;
            break;
        case PixelFormat::RGB565: {
            const unsigned v = le16(s + i * 2);
            d[0] = expand5(v >> 11);
            d[1] = expand6((v >> 5) & 63);
            d[2] = expand5(v & 31);
            d[3] = 255;
            break;
        }
        case PixelFormat::RGBA4444: {
            const unsigned v = le16(s + i * 2);
            d[0] = expand4(v >> 12);
            d[1] = expand4((v >> 8) & 15);
            d[2] = expand4((v >> 4) & 15);
            d[3] = expand4(v & 15);
            break;
        }
        // The 16-bit formats are read as little-endian words with red in the top bits. Here 0x8421
        // holds 16, 16, 16 and alpha bit 1, which widens to 132, 132, 132, 255.
        case PixelFormat::RGB5A1: {
            const unsigned v = le16(s + i * 2);
            d[0] = expand5(v >> 11);
            d[1] = expand5((v >> 6) & 31);
            d[2] = expand5((v >> 1) & 31);
            d[3] = (v & 1) ? 255 : 0;
            break;
        }
        case PixelFormat::A8:
            d[0] = d[1] = d[2] = 0;
            d[3] = s[i];
            break;
        case PixelFormat::I8:
            d[0] = d[1] = d[2] = s[i];
            d[3] = 255;
            break;
        case PixelFormat::AI88:
            d[0] = d[1] = d[2] = s[i * 2];
            d[3] = s[i * 2 + 1];
            break;
        }
    }
    return out;
}

}  // namespace eng
