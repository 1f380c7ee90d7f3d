// The localised data-string pool, then a localised group whose entries index
// it (some inside, some outside).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzTableCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    _LoadLocaledDataStr(std::string_view(reinterpret_cast<const char*>(data), size));
    static const std::string_view str = "   0^1^2^3^-1^ 4^99999999999^7x^^";
    static const int32_t cells[] = {1, 2, 2, 2, 3, 1, 4, 2, 5, 3, 0, -1, 7, 1000};
    TTableGroup g;
    g.LoadFromMemory("g", str, std::string_view(reinterpret_cast<const char*>(cells), sizeof cells));
    fuzzWalkGroup(g);
    return 0;
}
