/*
 * Computes MD5 over input that arrives in pieces. Bytes gather in a 64-byte buffer, and transform
 * mixes each full block into four state words while count keeps the length in bits. digest pads
 * and finishes the message, then puts the running state back, so it may be called in mid-stream;
 * its result is kept until the next update or reset. Even digest writes members, so threads
 * sharing an object need a lock around it.
 */
#include "common/util/MD5_2.h"

#include <cstring>

namespace {

constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

constexpr int kShift[16] = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

// c must be 1 to 31, since a shift by 32 is undefined; kShift holds 4 to 23.
inline uint32_t rotl(uint32_t x, int c) { return (x << c) | (x >> (32 - c)); }

}  // namespace

const unsigned char MD5_2::PADDING[64] = {0x80};
const char MD5_2::HEX[16] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};

MD5_2::MD5_2() { reset(); }

MD5_2::MD5_2(const void* input, unsigned length)
{
    reset();
    update(input, length);
}

MD5_2::MD5_2(const std::string& text)
{
    reset();
    update(text);
}

MD5_2::MD5_2(std::ifstream& in)
{
    reset();
    update(in);
}

void MD5_2::reset()
{
    finished = false;
    count[0] = count[1] = 0;
    state[0] = 0x67452301;
    state[1] = 0xefcdab89;
    state[2] = 0x98badcfe;
    state[3] = 0x10325476;
    std::memset(buffer, 0, sizeof buffer);
    std::memset(_digest, 0, sizeof _digest);
}

void MD5_2::update(const void* input, unsigned length) { update(static_cast<const unsigned char*>(input), length); }

void MD5_2::update(const std::string& text)
{
    update(reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned>(text.size()));
}

void MD5_2::update(const unsigned char* input, unsigned length)
{
    finished = false;
    // Bytes waiting in buffer, taken from the bit count: after 65 bytes count[0] is 520, and 520
    // >> 3 & 0x3f gives 1.
    unsigned index = (count[0] >> 3) & 0x3f;
    const uint32_t bits = static_cast<uint32_t>(length) << 3;
    // A sum smaller than what was added means the low word wrapped, so one is carried.
    if ((count[0] += bits) < bits)
        ++count[1];
    // The three top bits that the shift by 3 dropped: a length of 0x20000000 gives bits 0 and adds
    // 1 here.
    count[1] += static_cast<uint32_t>(length) >> 29;

    const unsigned partLen = 64 - index;
    unsigned i = 0;
    // With 60 bytes waiting and 70 new ones, 4 complete the buffer, bytes 4 to 67 are transformed
    // straight from input, and the last 2 start the buffer again.
    if (length >= partLen) {
        std::memcpy(&buffer[index], input, partLen);
        transform(buffer);
        for (i = partLen; i + 63 < length; i += 64)
            transform(&input[i]);
        index = 0;
    }
    // Skipped when nothing is left, so an empty update never hands memcpy a null input.
    if (length > i)
        std::memcpy(&buffer[index], &input[i], length - i);
}

void MD5_2::update(std::ifstream& in)
{
    if (!in)
        return;
    char block[1024];
    while (!in.eof()) {
        in.read(block, sizeof block);
        // The last, short read sets the fail state too, so the count decides what is fed, not the
        // stream's state.
        const std::streamsize got = in.gcount();
        if (got > 0)
            update(block, static_cast<unsigned>(got));
        if (got <= 0 && !in.eof())
            break;  // a read error, not the end
    }
    in.close();
}

const unsigned char* MD5_2::digest()
{
    if (!finished) {
        // The updates inside final clear finished, so it is set only afterwards.
        final();
        finished = true;
    }
    return _digest;
}

std::string MD5_2::toString() { return bytesToHexString(digest(), 16); }

void MD5_2::final()
{
    // Pads a copy: feeding more after a digest goes on from the unpadded state.
    uint32_t savedState[4];
    uint32_t savedCount[2];
    unsigned char savedBuffer[64];
    std::memcpy(savedState, state, sizeof state);
    std::memcpy(savedCount, count, sizeof count);
    std::memcpy(savedBuffer, buffer, sizeof buffer);

    unsigned char bits[8];
    // Taken before padding, because the updates below advance count.
    encode(count, bits, 8);
    const unsigned index = (count[0] >> 3) & 0x3f;
    // Pads to 56 bytes modulo 64, always by at least one: index 3 gives 53, index 56 gives 64, the
    // whole of PADDING.
    const unsigned padLen = index < 56 ? 56 - index : 120 - index;
    update(PADDING, padLen);
    // These 8 bytes complete the block, so its transform has run before state is encoded.
    update(bits, 8);
    encode(state, _digest, 16);

    std::memcpy(state, savedState, sizeof state);
    std::memcpy(count, savedCount, sizeof count);
    std::memcpy(buffer, savedBuffer, sizeof buffer);
}

void MD5_2::transform(const unsigned char block[64])
{
    uint32_t x[16];
    decode(block, x, 64);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        switch (i / 16) {
        case 0:
            f = (b & c) | (~b & d);
            g = i;
            break;
        case 1:
            f = (b & d) | (c & ~d);
            g = (5 * i + 1) % 16;
            break;
        case 2:
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
            break;
        default:
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
            break;
        }
        const uint32_t next = d;
        d = c;
        c = b;
        // Four shifts per round, used in turn: i = 17 takes kShift[5], which is 9.
        b = b + rotl(a + f + kSine[i] + x[g], kShift[(i / 16) * 4 + i % 4]);
        a = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

// Writes the low byte first by shifting, so the result doesn't depend on the machine's byte order;
// length must be a multiple of 4.
void MD5_2::encode(const uint32_t* input, unsigned char* output, unsigned length)
{
    for (unsigned i = 0, j = 0; j < length; ++i, j += 4) {
        output[j] = static_cast<unsigned char>(input[i] & 0xff);
        output[j + 1] = static_cast<unsigned char>((input[i] >> 8) & 0xff);
        output[j + 2] = static_cast<unsigned char>((input[i] >> 16) & 0xff);
        output[j + 3] = static_cast<unsigned char>((input[i] >> 24) & 0xff);
    }
}

void MD5_2::decode(const unsigned char* input, uint32_t* output, unsigned length)
{
    for (unsigned i = 0, j = 0; j < length; ++i, j += 4)
        output[i] = static_cast<uint32_t>(input[j]) | static_cast<uint32_t>(input[j + 1]) << 8 |
                    static_cast<uint32_t>(input[j + 2]) << 16 | static_cast<uint32_t>(input[j + 3]) << 24;
}

std::string MD5_2::bytesToHexString(const unsigned char* input, unsigned length)
{
    std::string out;
    out.reserve(length * 2);
    for (unsigned i = 0; i < length; ++i) {
        out += HEX[input[i] >> 4];
        out += HEX[input[i] & 0x0f];
    }
    return out;
}
