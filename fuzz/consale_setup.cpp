// The consignment sale's category set-up reader.
#include <cstddef>
#include <cstdint>

#include "gameui/consale/ConSalesBankSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ConSalesBankSetup setup;
    if (!setup.parse(reinterpret_cast<const char*>(data), size))
        return 0;
    size_t sink = 0;
    for (const ConSalesType& type : setup.types()) {
        sink += type.name.size();
        for (const ConSalesSubType& sub : type.subTypes)
            sink += sub.name.size() + size_t(sub.id & 1);
    }
    // Never more categories than the document has bytes.
    if (setup.types().size() > size)
        __builtin_trap();
    return sink == SIZE_MAX ? 1 : 0;
}
