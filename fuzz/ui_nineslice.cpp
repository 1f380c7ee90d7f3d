// The nine-slice description reader.
#include <cstddef>
#include <cstdint>

#include "UI/UI.h"

// Parses the input once and traps if a description is reported as found in zero bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const UI::UIRect9Data d = ParseRect9(reinterpret_cast<const char*>(data), size);
    if (d.found && size == 0)
        __builtin_trap();
    return 0;
}
