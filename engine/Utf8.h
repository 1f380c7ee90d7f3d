// UTF-8 text as the labels read it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

namespace utf8detail {
// The code point that starts at s[i]: its length in bytes, or 0 for a malformed sequence.
unsigned decodeAt(const unsigned char* s, size_t n, size_t i, uint32_t& cp);
}  // namespace utf8detail

// Calls f(code point) for each character of the text, read as utf8ToCodePoints reads it,
// without making the list.
template <class F>
void forEachCodePoint(std::string_view text, F&& f)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        uint32_t cp = 0;
        const unsigned len = utf8detail::decodeAt(s, n, i, cp);
        f(len ? cp : uint32_t(0xFFFD));
        i += len ? len : 1;
    }
}

// The first code point of the text, read as forEachCodePoint reads it; `none` for "".
inline uint32_t firstCodePoint(std::string_view text, uint32_t none)
{
    uint32_t cp = 0;
    if (text.empty())
        return none;
    return utf8detail::decodeAt(reinterpret_cast<const unsigned char*>(text.data()), text.size(), 0, cp) ? cp : 0xFFFD;
}

// Code points of the text; each malformed byte (bad lead or continuation,
// overlong form, surrogate, beyond U+10FFFF) becomes U+FFFD.
std::vector<uint32_t> utf8ToCodePoints(const std::string& text);
// Characters in the text, counted as utf8ToCodePoints counts them.
size_t utf8Length(const std::string& text);
// Whether the bytes are well-formed UTF-8 throughout.
bool isValidUtf8(std::string_view text);
// The UTF-8 bytes of a code point; empty for a surrogate or beyond U+10FFFF.
std::string codePointToUtf8(uint32_t cp);
// The text in UTF-16 (surrogate pairs above U+FFFF).
std::u16string utf8ToUtf16(const std::string& text);

}  // namespace eng
