// Layout files: the reader, the pool look-up of every text and the window
// built from what was read.
#include <cstddef>
#include <cstdint>

#include "RenderFuzzQuiet.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "engine/AutoreleasePool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    quietRenderLog();  // labels look for fonts that are not there
    static const std::vector<std::string> pool = {"", "one", "two"};
    UIDataGroup group;
    if (group.LoadFromMemory("Fuzz.ui", size ? data : nullptr, size)) {
        for (const UIData& d : group.getRecords())
            UILocaledText(d.m_strText, pool);
        UI* root = group.createUIBase();
        root->retain();
        eng::AutoreleasePool::getInstance()->clear();
        root->release();
    }
    return 0;
}
