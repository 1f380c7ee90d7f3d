// MD5 message digest (RFC 1321), for comparing files with the digests that
// file lists and version files carry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class Md5 {
public:
    Md5();
    void update(const void* data, size_t size);
    // The digest of everything given so far; the object must not be updated
    // afterwards.
    void digest(uint8_t out[16]);
    // The digest as 32 lower-case hex digits.
    std::string hexDigest();

    static std::string hexOf(const void* data, size_t size);

private:
    void block(const uint8_t* p);

    uint32_t m_state[4];
    uint64_t m_length; // bytes given so far
    uint8_t m_buffer[64];
    size_t m_buffered;
};
