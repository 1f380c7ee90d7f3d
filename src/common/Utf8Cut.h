// Cutting byte strings to a limit without splitting a UTF-8 sequence.
#pragma once

#include <cstddef>

namespace Misc {

// The largest length <= max at which a text of len bytes can be cut so that
// no UTF-8 sequence is split. Returns len when it already fits.
inline size_t utf8CutLength(const char* s, size_t len, size_t max)
{
    if (len <= max)
        return len;
    size_t n = max;
    // Step back over continuation bytes to the lead byte of the last sequence.
    size_t back = 0;
    while (n > 0 && back < 4 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) {
        --n;
        ++back;
    }
    if (back == 4)
        return max; // not UTF-8 at all: cut where asked
    return n;
}

} // namespace Misc
