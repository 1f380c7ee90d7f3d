// The cell file of a table group, against a fixed string file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzTableCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string_view str = "QV0t^id^name^Sword^^x^";
    TTableGroup g;
    g.LoadFromMemory("g", str, std::string_view(reinterpret_cast<const char*>(data), size));
    fuzzWalkGroup(g);
    return 0;
}
