#include "update/VersionCompare.h"

#include <cstdint>

namespace {

// The number of one part starting at pos (its leading digits); pos moves
// past the part and its dot.
uint64_t nextPart(const std::string& text, size_t& pos)
{
    uint64_t value = 0;
    bool digits = true;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    while (pos < text.size() && text[pos] != '.') {
        const char c = text[pos++];
        if (digits && c >= '0' && c <= '9' && value < UINT64_MAX / 10)
            value = value * 10 + static_cast<uint64_t>(c - '0');
        else
            digits = false;
    }
    if (pos < text.size())
        ++pos;  // the dot
    return value;
}

}  // namespace

int compareVersionParts(const std::string& a, const std::string& b)
{
    size_t pa = 0, pb = 0;
    while (pa < a.size() || pb < b.size()) {
        const uint64_t x = pa < a.size() ? nextPart(a, pa) : 0;
        const uint64_t y = pb < b.size() ? nextPart(b, pb) : 0;
        if (x != y)
            return x > y ? 1 : -1;
    }
    return 0;
}
