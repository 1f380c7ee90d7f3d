// The UI string pool reader.
#include <cstddef>
#include <cstdint>

#include "UI/UIData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> pool;
    const bool whole = ParseUIStringPool(size ? data : nullptr, size, pool);
    size_t bytes = 0;
    for (const std::string& s : pool)
        bytes += s.size() + 4;
    if (whole && bytes > size)
        __builtin_trap();  // every record lies in the file
    UILocaledText("1", pool);
    return 0;
}
