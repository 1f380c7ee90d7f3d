/*
 * Builds and reads the byte form of frames: a little-endian 32-bit length that counts the header,
 * a 16-bit word with id and sequence number, then the body. A compressed frame carries a zlib
 * stream as its body, with a flag bit in the length and a zero word. The hex functions turn bytes
 * into text and back.
 */
#include "tools/wire/Wire.h"

#include <vector>
#include <zlib.h>

namespace wire {

void putU16(std::string& out, uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void putU32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The caller must provide two readable bytes. They are read as unsigned, since a plain char of
// 0x80 or more may be negative and would spill ones into the high byte.
uint16_t getU16(const char* p)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}

uint32_t getU32(const char* p)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(p);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

std::string frame(int id, int seq, const std::string& body)
{
    std::string out;
    putU32(out, static_cast<uint32_t>(HEAD_SIZE + body.size()));
    // Id 0x102 with sequence 3 gives 0x102 | 0x1800 = 0x1902, sent as 02 19. Larger values are cut
    // to their bits, so sequence 33 goes out as 1.
    putU16(out, static_cast<uint16_t>((id & 0x7FF) | (seq & 31) << 11));
    return out + body;
}

std::string compressedFrame(const std::string& content, uint32_t declaredLength, int level, bool corrupt)
{
    // The buffer has zlib's worst-case size; compress2 then overwrites size with the bytes really
    // written, and only those are copied.
    uLongf size = compressBound(static_cast<uLong>(content.size()));
    std::vector<Bytef> z(size);
    compress2(z.data(), &size, reinterpret_cast<const Bytef*>(content.data()), static_cast<uLong>(content.size()),
              level);
    std::string data(reinterpret_cast<const char*>(z.data()), size);
    if (corrupt) {
        // Keep the zlib header, break the deflate data after it.
        for (size_t i = 2; i < data.size(); ++i)
            data[i] = static_cast<char>(data[i] ^ 0x5A);
    }
    // A declared length of 0 means the true one; another value is sent as given, so a script can
    // announce a length that does not fit the data.
    uint32_t length = declaredLength ? declaredLength : static_cast<uint32_t>(HEAD_SIZE + data.size());
    std::string out;
    putU32(out, length | COMPRESSED_BIT);
    putU16(out, 0);
    return out + data;
}

static int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool fromHex(const std::string& text, std::string& out)
{
    out.clear();
    // -1 means no first digit is waiting. Blanks are skipped even inside a pair, so "1 2" gives
    // the byte 0x12, while an odd number of digits returns false. On failure out keeps the bytes
    // decoded so far.
    int high = -1;
    for (char c : text) {
        if (c == ' ' || c == '\t')
            continue;
        int d = hexDigit(c);
        if (d < 0)
            return false;
        if (high < 0) {
            high = d;
        } else {
            out.push_back(static_cast<char>(high << 4 | d));
            high = -1;
        }
    }
    return high < 0;
}

std::string toHex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // Unsigned, so that both digit indexes stay within 0 to 15: 0xAF gives 10 and 15, "af".
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

}  // namespace wire
