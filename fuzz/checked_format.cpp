// Texts from shipped and downloaded files filled through the checked
// formatter: any text, with any of a few argument sets, must be safe.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/util/CheckedFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    char buf[64];
    switch (data[0] % 5) {
    case 0: checkedFormat(text.c_str()); break;
    case 1: checkedFormat(text.c_str(), 42); break;
    case 2: checkedFormat(text.c_str(), "name", 7, 2.5); break;
    case 3: checkedFormat(text.c_str(), 5, 3, static_cast<long long>(-1), "x"); break;
    default: checkedFormatTo(buf, sizeof buf, text.c_str(), 12, "abc"); break;
    }
    return 0;
}
