// The string file of a table group, plain or localised, against a fixed
// cell file and localised pool.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzTableCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool once = [] {
        std::string pool;
        for (const char* s : {"t", "id", "name", "x"}) {
            uint32_t n = static_cast<uint32_t>(std::string_view(s).size());
            pool.append(reinterpret_cast<const char*>(&n), 4);
            pool += s;
        }
        _LoadLocaledDataStr(pool);
        return true;
    }();
    (void)once;
    static const int32_t cells[] = {1, 2, 2, 2, 3, 1, 4, 2, 5, 3, 0, -1, 7, 1000};
    TTableGroup g;
    g.LoadFromMemory("g", std::string_view(reinterpret_cast<const char*>(data), size),
                     std::string_view(reinterpret_cast<const char*>(cells), sizeof cells));
    fuzzWalkGroup(g);
    return 0;
}
