// The quest file: records back to back until the end or the first bad one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/task/CTask.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    taskfile::Reader reader(data, size);
    CTask task;
    std::string error;
    size_t total = 0;
    while (!reader.atEnd() && reader.next(task, error)) {
        for (const CTaskStoryDesc& s : task.acceptStories)
            total += s.text.size() + s.button.size();
        total += task.name.size() + task.aims.size() + task.bonuses.size();
        if (reader.offset() > size)
            __builtin_trap();
    }
    return total == static_cast<size_t>(-1);
}
