// CSV text from files: any bytes must parse without fault.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/util/Misc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<char> bytes(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
    Misc::CSVRows rows;
    Misc::readCSVFromMemory(bytes, rows);
    size_t lines = 0;
    for (char c : bytes) {
        if (c == '\0')
            break;
        lines += c == '\n';
    }
    // Never more rows than lines (plus the last one without a line feed).
    if (rows.size() > lines + 1)
        __builtin_trap();
    for (const auto& row : rows)
        if (row.empty())
            __builtin_trap();
    return 0;
}
