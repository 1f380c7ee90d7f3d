#pragma once
// Conversion between UTF-8 (native strings) and the modified UTF-8 that JNI's
// NewStringUTF / GetStringUTFChars use: NUL as C0 80 and characters outside
// the BMP as two 3-byte surrogates. Malformed input becomes U+FFFD, so what is
// handed to the VM is always well formed.

#include <string>
#include <string_view>

namespace bridge::detail {

std::string toModifiedUtf8(std::string_view utf8);
std::string fromModifiedUtf8(std::string_view modified);

}  // namespace bridge::detail
