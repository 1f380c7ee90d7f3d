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
        return max;  // not UTF-8 at all: cut where asked
    return n;
}

// The length of a text that was already cut to len bytes (by vsnprintf, for
// instance), less the start of a last sequence whose remaining bytes were cut
// off. Returns len when the text ends with a whole sequence.
inline size_t utf8CompleteLength(const char* s, size_t len)
{
    size_t lead = len;
    size_t continuation = 0;
    while (lead > 0 && continuation < 3 && (static_cast<unsigned char>(s[lead - 1]) & 0xC0) == 0x80) {
        --lead;
        ++continuation;
    }
    if (lead == 0)
        return len;
    const unsigned char c = static_cast<unsigned char>(s[lead - 1]);
    const size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (need == 1)
        return len;  // ASCII, or continuation bytes without a lead: nothing to mend
    return continuation + 1 < need ? lead - 1 : len;
}

}  // namespace Misc
