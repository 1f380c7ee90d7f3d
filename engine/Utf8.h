// UTF-8 text as the labels read it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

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
