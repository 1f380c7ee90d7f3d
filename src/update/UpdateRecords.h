// The fixed-width records of patch bundles and file maps: decimal numbers in
// zero-padded fields, then texts of the lengths they give.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace updaterecords {

// Texts of a record are shorter than this.
constexpr int32_t kMaxText = 8192;

// The number of a field of width bytes: decimal digits, then zero bytes to
// the field's end. -1 for a field that is anything else or holds a number
// past INT32_MAX (so a size that does not fit is refused, never wrapped).
int32_t fieldNumber(const char* field, size_t width);
// Reads length bytes as a text; false for a length out of 0..kMaxText-1 or a
// short read.
bool readText(FILE* in, int32_t length, std::string& out);

}  // namespace updaterecords
