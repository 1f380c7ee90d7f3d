/*
 * Turns the bytes of a ".bui" index into a BuiFile and cuts frame names down to image names.
 * ParseBui walks the buffer once in file order, and the first read that fails ends it with a
 * reason and an offset or count in the error text. Name lengths and the frame count come from the
 * file, so they are checked before anything is sized by them.
 */
#include "BaseModule/ImageCenter/BuiFile.h"

#include <cstring>

#include "common/util/ByteReader.h"

namespace {

constexpr size_t kMaxBuiName = 255;  // bytes before the terminating zero

// A length-prefixed name field: the text up to its first zero.
bool readName(ByteReader& r, std::string& out, std::string& error, const std::string& what)
{
    const size_t at = r.offset();
    int32_t n = 0;
    if (!r.i32(n)) {
        error = what + " length past the end at offset " + std::to_string(at);
        return false;
    }
    // A negative length must not reach size_t, where -1 would become a huge number; it shares the
    // failure path of a length past the end.
    const uint8_t* bytes = n >= 0 ? r.take(size_t(n)) : nullptr;
    if (!bytes) {
        error = what + " of " + std::to_string(n) + " bytes runs past the end at offset " + std::to_string(at);
        return false;
    }
    const size_t len = strnlen(reinterpret_cast<const char*>(bytes), size_t(n));
    // Text and terminating zero together must stay below 256 bytes, so 254 bytes of text pass and
    // 255 fail. Padding after the zero does not count.
    if (len >= kMaxBuiName) {
        error = what + " of 256 bytes or more at offset " + std::to_string(at);
        return false;
    }
    out.assign(reinterpret_cast<const char*>(bytes), len);
    return true;
}

// 4 bytes of name length plus the 20 bytes read after the name.
constexpr size_t kFrameFixedBytes = 24;  // a record without its name bytes

}  // namespace

bool ParseBui(const uint8_t* data, size_t size, BuiFile& out, std::string& error)
{
    out = BuiFile();
    if (!data || size == 0) {
        error = "empty file";
        return false;
    }
    ByteReader r(data, size);
    if (!readName(r, out.atlasName, error, "atlas name"))
        return false;
    int32_t count = 0;
    if (!r.i32(out.headerValue1) || !r.i32(out.headerValue2) || !r.i32(out.squareSize) || !r.i32(count)) {
        error = "header past the end at offset " + std::to_string(r.offset());
        return false;
    }
    if (count <= 0) {
        error = "frame count " + std::to_string(count) + " is not above 0 (frameSize > 0)";
        return false;
    }
    // Keeps a damaged count from driving the reserve below: 239 bytes left hold at most 239 / 24 =
    // 9 records, so a count of 10 is refused.
    if (size_t(count) > r.left() / kFrameFixedBytes) {
        error = "frame count " + std::to_string(count) + " needs more bytes than the " + std::to_string(r.left()) +
                " left at offset " + std::to_string(r.offset());
        return false;
    }
    out.frames.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        BuiFrame f;
        if (!readName(r, f.name, error, "frame " + std::to_string(i) + " name"))
            return false;
        const size_t at = r.offset();
        if (!r.i16(f.sourceX) || !r.i16(f.sourceY) || !r.take(4) || !r.i16(f.trimOffsetX) || !r.i16(f.trimOffsetY) ||
            !r.i16(f.width) || !r.i16(f.height) || !r.i16(f.untrimmedWidth) || !r.i16(f.untrimmedHeight)) {
            error = "frame " + std::to_string(i) + " runs past the end at offset " + std::to_string(at);
            return false;
        }
        out.frames.push_back(std::move(f));
    }
    return true;
}

std::string BuiFrameImageName(const std::string& frameName)
{
    // The dot is cut first, then the folders: "ui/btn.on.png" gives "btn".
    std::string s = frameName.substr(0, frameName.find('.'));
    const size_t slash = s.rfind('/');
    return slash == std::string::npos ? s : s.substr(slash + 1);
}
