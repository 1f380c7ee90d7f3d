// A bounded reader of little-endian fields of a byte buffer, for the readers
// of shipped and downloaded files: every read checks what is left first and
// fails (reading nothing) past the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : m_data(data), m_size(data ? size : 0) {}

    size_t offset() const { return m_pos; }
    size_t left() const { return m_size - m_pos; }

    bool i32(int32_t& v)
    {
        if (left() < 4)
            return false;
        const uint32_t u = uint32_t(m_data[m_pos]) | uint32_t(m_data[m_pos + 1]) << 8 |
                           uint32_t(m_data[m_pos + 2]) << 16 | uint32_t(m_data[m_pos + 3]) << 24;
        std::memcpy(&v, &u, 4);
        m_pos += 4;
        return true;
    }
    bool i16(int16_t& v)
    {
        if (left() < 2)
            return false;
        const uint16_t u = uint16_t(m_data[m_pos] | m_data[m_pos + 1] << 8);
        std::memcpy(&v, &u, 2);
        m_pos += 2;
        return true;
    }
    // The next n bytes (moving past them), or null when fewer are left.
    const uint8_t* take(size_t n)
    {
        if (n > left())
            return nullptr;
        const uint8_t* at = m_data + m_pos;
        m_pos += n;
        return at;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};
