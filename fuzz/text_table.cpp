// The text table file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/tables/CText.h"

// Reads the input as a text table and fetches ids -1 to getCount(), so an empty table is still
// asked for -1 and 0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CText text;
    text.InitFromMemory(std::string_view(reinterpret_cast<const char*>(data), size));
    size_t sink = 0;
    for (int id = -1; id <= text.getCount(); ++id)
        sink += text.GetText(id).size();
    asm volatile("" : : "g"(sink) : "memory");  // keep the reads
    return 0;
}
