/*
 * Decodes the number fields and texts of records, turning malformed or oversized input away
 * instead of returning a partial value.
 */
#include "update/UpdateRecords.h"

#include <cstdint>

namespace updaterecords {

int32_t fieldNumber(const char* field, size_t width)
{
    size_t at = 0;
    int64_t value = 0;
    for (; at < width && field[at] >= '0' && field[at] <= '9'; ++at) {
        value = value * 10 + (field[at] - '0');
        // Checked after each digit, so the 64-bit value cannot overflow: 2147483647 passes,
        // 2147483648 gives -1.
        if (value > INT32_MAX)
            return -1;
    }
    if (at == 0)
        return -1;
    for (; at < width; ++at)
        if (field[at] != '\0')
            return -1;
    return static_cast<int32_t>(value);
}

bool readText(FILE* in, int32_t length, std::string& out)
{
    if (length < 0 || length >= kMaxText)
        return false;
    out.assign(static_cast<size_t>(length), '\0');
    return length == 0 || std::fread(out.data(), 1, out.size(), in) == out.size();
}

}  // namespace updaterecords
