#include "update/VersionCompare.h"

#include <array>
#include <cstdint>

namespace {

constexpr size_t kParts = 6;

// The number at the start of a part as atoi reads it (blanks skipped, an
// optional sign, the leading digits), held within 64 bits.
int64_t partValue(const std::string& text, size_t begin, size_t end)
{
    size_t i = begin;
    while (i < end && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' || text[i] == '\f' ||
                       text[i] == '\v'))
        ++i;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i)
        if (value < INT64_MAX / 10)
            value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

// The numbers of a version: each part before a dot, then the remainder
// once it holds no further dot; a text without a dot gives none.
std::array<int64_t, kParts> versionParts(const std::string& text)
{
    std::array<int64_t, kParts> parts{};
    size_t count = 0;
    size_t begin = 0;
    for (size_t dot = text.find('.'); dot != std::string::npos && count < kParts; dot = text.find('.', begin)) {
        parts[count++] = partValue(text, begin, dot);
        begin = dot + 1;
        if (text.find('.', begin) == std::string::npos && count < kParts)
            parts[count++] = partValue(text, begin, text.size());
    }
    return parts;
}

}  // namespace

int compareVersionParts(const std::string& a, const std::string& b)
{
    if (a == b)
        return 0;
    const std::array<int64_t, kParts> x = versionParts(a);
    const std::array<int64_t, kParts> y = versionParts(b);
    for (size_t i = 0; i < kParts; ++i)
        if (x[i] != y[i])
            return x[i] > y[i] ? 1 : -1;
    return 0;
}
