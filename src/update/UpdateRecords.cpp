#include "update/UpdateRecords.h"

#include <cstdlib>
#include <cstring>

namespace updaterecords {

int32_t fieldNumber(const char* field, size_t width)
{
    char text[33] = {};
    std::memcpy(text, field, width < 32 ? width : 32);
    return std::atoi(text);
}

bool readText(FILE* in, int32_t length, std::string& out)
{
    if (length < 0 || length >= kMaxText)
        return false;
    out.assign(static_cast<size_t>(length), '\0');
    return length == 0 || std::fread(out.data(), 1, out.size(), in) == out.size();
}

}  // namespace updaterecords
