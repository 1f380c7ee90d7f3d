/*
 * Passes data of any size_t length to MD5_2, whose lengths are unsigned, and reads the digest back
 * as bytes or hex.
 */
#include "common/util/Md5.h"

#include <cstring>

void Md5::update(const void* data, size_t size)
{
    const unsigned char* p = static_cast<const unsigned char*>(data);
    // Fits in unsigned; 3 GiB goes as three updates with the same digest as one.
    constexpr size_t kChunk = 1u << 30;
    while (size > 0) {
        const size_t n = size < kChunk ? size : kChunk;
        m_md5.update(p, static_cast<unsigned>(n));
        p += n;
        size -= n;
    }
}

void Md5::digest(uint8_t out[16]) { std::memcpy(out, m_md5.digest(), 16); }

std::string Md5::hexDigest() { return m_md5.toString(); }

std::string Md5::hexOf(const void* data, size_t size)
{
    Md5 m;
    m.update(data, size);
    return m.hexDigest();
}
