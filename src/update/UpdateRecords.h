// The fixed-width records of patch bundles and file maps: decimal numbers in
// zero-padded fields, then texts of the lengths they give.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace updaterecords {

// Texts of a record are shorter than this.
constexpr int32_t kMaxText = 8192;

// The number at the start of a field of width bytes (leading digits, 0 when none).
int32_t fieldNumber(const char* field, size_t width);
// Reads length bytes as a text; false for a length out of 0..kMaxText-1 or a
// short read.
bool readText(FILE* in, int32_t length, std::string& out);

}  // namespace updaterecords
