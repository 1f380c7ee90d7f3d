// MD5 message digest (RFC 1321), for comparing files with the digests that
// file lists and version files carry. A thin front of MD5_2 that takes
// lengths of any size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/util/MD5_2.h"

class Md5 {
public:
    void update(const void* data, size_t size);
    // The digest of everything given so far.
    void digest(uint8_t out[16]);
    // The digest as 32 lower-case hex digits.
    std::string hexDigest();

    static std::string hexOf(const void* data, size_t size);

private:
    MD5_2 m_md5;
};
