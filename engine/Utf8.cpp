/*
 * Decodes, checks and encodes UTF-8. decodeAt() holds the rules for a well-formed sequence;
 * isValidUtf8() stops at its first failure, while the conversions go through forEachCodePoint(),
 * which puts U+FFFD in place of each bad byte and carries on.
 */
#include "engine/Utf8.h"

namespace eng {

namespace utf8detail {

// A malformed sequence: a bad lead or continuation, an overlong form, a surrogate, beyond
// U+10FFFF, cut off by the end.
unsigned decodeAt(const unsigned char* s, size_t n, size_t i, uint32_t& cp)
{
    // The caller must ensure i < n. On failure cp may hold a partial value, so the returned length
    // has to be checked first.
    const unsigned c = s[i];
    const unsigned len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || len > n - i)
        return 0;
    // The mask drops the length bits of the lead byte. E2 82 AC has length 3 and mask 0x0F: 2,
    // then 0x82, then 0x20AC.
    cp = len == 1 ? c : c & (0xFF >> (len + 1));
    for (unsigned k = 1; k < len; ++k) {
        if ((s[i + k] & 0xC0) != 0x80)
            return 0;
        cp = cp << 6 | (s[i + k] & 0x3F);
    }
    static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    // The minimum for each length rejects overlong forms: C0 80 decodes to 0, below 0x80.
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

}  // namespace utf8detail

std::vector<uint32_t> utf8ToCodePoints(const std::string& text)
{
    std::vector<uint32_t> out;
    forEachCodePoint(text, [&](uint32_t cp) { out.push_back(cp); });
    return out;
}

bool isValidUtf8(std::string_view text)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    uint32_t cp = 0;
    for (size_t i = 0; i < text.size();) {
        // Uses decodeAt() directly, since a U+FFFD from forEachCodePoint() could also be a genuine
        // character of the text.
        const unsigned len = utf8detail::decodeAt(s, text.size(), i, cp);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

size_t utf8Length(const std::string& text)
{
    size_t n = 0;
    forEachCodePoint(text, [&](uint32_t) { ++n; });
    return n;
}

std::string codePointToUtf8(uint32_t cp)
{
    std::string out;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            return out;
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp <= 0x10FFFF) {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
    return out;
}

std::u16string utf8ToUtf16(const std::string& text)
{
    std::u16string out;
    forEachCodePoint(text, [&](uint32_t cp) {
        if (cp < 0x10000) {
            out.push_back(char16_t(cp));
        } else {
            // Leaves at most 20 bits, ten for each half: U+1F600 becomes 0xF600, giving D83D and
            // DE00.
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 | (cp >> 10)));
            out.push_back(char16_t(0xDC00 | (cp & 0x3FF)));
        }
    });
    return out;
}

}  // namespace eng
