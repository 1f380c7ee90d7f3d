// Fuzzes the XML property-list reader (particle descriptions).
#include "RenderFuzzQuiet.h"
#include "engine/Plist.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    quietRenderLog();
    eng::PlistValue v;
    if (eng::readPlist(data, size, v, "fuzz.plist"))
        (void)v.number("duration");
    return 0;
}
