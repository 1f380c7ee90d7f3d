// A set of small unsigned tags in the bits of one unsigned integer: tag n is
// bit n. Tags above the maximum are a programming error.
#pragma once

#include <cassert>
#include <cstdint>

template <unsigned MaxTag>
class TTag {
    static_assert(MaxTag <= 8, "one byte holds the tags");

public:
    void AddTag(unsigned tag)
    {
        assert(tag < 8 && "tag out of range");
        if (tag < 8)
            m_bits = uint8_t(m_bits | (1u << tag));
    }
    bool QueryTag(unsigned tag) const
    {
        assert(tag < 8 && "tag out of range");
        return tag < 8 && (m_bits & (1u << tag)) != 0;
    }
    uint8_t bits() const { return m_bits; }

private:
    uint8_t m_bits = 0;
};
