#include "platform/bridge/ModifiedUtf8.h"

#include <cstdint>

namespace bridge::detail {

namespace {

constexpr int32_t kInvalid = -1;
constexpr char32_t kReplacement = 0xFFFD;

bool isCont(unsigned char c) { return (c & 0xC0) == 0x80; }
bool isHigh(int32_t cp) { return cp >= 0xD800 && cp <= 0xDBFF; }
bool isLow(int32_t cp) { return cp >= 0xDC00 && cp <= 0xDFFF; }

// Decodes one sequence at s[i] and advances i. Accepts the union of UTF-8 and
// modified UTF-8: C0 80 for NUL and 3-byte surrogates. A malformed sequence
// consumes one byte and yields kInvalid.
int32_t decodeOne(std::string_view s, size_t& i)
{
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    const size_t left = s.size() - i;
    if (c < 0x80) {
        ++i;
        return c;
    }
    if (c == 0xC0 && left >= 2 && b(i + 1) == 0x80) {
        i += 2;
        return 0;
    }
    if (c >= 0xC2 && c <= 0xDF && left >= 2 && isCont(b(i + 1))) {
        int32_t cp = ((c & 0x1F) << 6) | (b(i + 1) & 0x3F);
        i += 2;
        return cp;
    }
    if (c >= 0xE0 && c <= 0xEF && left >= 3 && isCont(b(i + 1)) && isCont(b(i + 2))) {
        int32_t cp = ((c & 0x0F) << 12) | ((b(i + 1) & 0x3F) << 6) | (b(i + 2) & 0x3F);
        if (cp >= 0x800) {
            i += 3;
            return cp;
        }
    }
    if (c >= 0xF0 && c <= 0xF4 && left >= 4 && isCont(b(i + 1)) && isCont(b(i + 2)) && isCont(b(i + 3))) {
        int32_t cp = ((c & 0x07) << 18) | ((b(i + 1) & 0x3F) << 12) | ((b(i + 2) & 0x3F) << 6) | (b(i + 3) & 0x3F);
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            i += 4;
            return cp;
        }
    }
    ++i;
    return kInvalid;
}

// Next character with surrogate pairs joined; lone surrogates become kInvalid.
int32_t nextChar(std::string_view s, size_t& i)
{
    int32_t cp = decodeOne(s, i);
    if (isLow(cp))
        return kInvalid;
    if (!isHigh(cp))
        return cp;
    size_t j = i;
    if (j < s.size()) {
        int32_t lo = decodeOne(s, j);
        if (isLow(lo)) {
            i = j;
            return 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
        }
    }
    return kInvalid;
}

void put3(std::string& out, char32_t cp)
{
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
}

// Standard UTF-8 of a BMP character other than NUL.
void putBmp(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        put3(out, cp);
    }
}

}  // namespace

std::string toModifiedUtf8(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size() + 8);
    for (size_t i = 0; i < utf8.size();) {
        int32_t cp = nextChar(utf8, i);
        if (cp == kInvalid) {
            put3(out, kReplacement);
        } else if (cp == 0) {
            out += static_cast<char>(0xC0);
            out += static_cast<char>(0x80);
        } else if (cp >= 0x10000) {
            const char32_t v = static_cast<char32_t>(cp) - 0x10000;
            put3(out, 0xD800 + (v >> 10));
            put3(out, 0xDC00 + (v & 0x3FF));
        } else {
            putBmp(out, static_cast<char32_t>(cp));
        }
    }
    return out;
}

std::string fromModifiedUtf8(std::string_view modified)
{
    std::string out;
    out.reserve(modified.size());
    for (size_t i = 0; i < modified.size();) {
        int32_t cp = nextChar(modified, i);
        if (cp == kInvalid) {
            put3(out, kReplacement);
        } else if (cp == 0) {
            out += '\0';
        } else if (cp >= 0x10000) {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            putBmp(out, static_cast<char32_t>(cp));
        }
    }
    return out;
}

}  // namespace bridge::detail
