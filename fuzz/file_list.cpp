// File lists from the application package: any bytes must parse, and every
// entry judged safe must stay inside its root.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/util/Misc.h"

namespace {
// Feeds the input to the list parser, checks each entry it yields for emptiness and line breaks,
// then compares isSafeListPath with leavesRoot, a second and simpler judgement of the same path.
bool leavesRoot(const std::string& p)
{
    if (p.empty() || p[0] == '/' || p[0] == '\\')
        return true;
    size_t i = 0;
    // Only a whole part equal to ".." counts: "a/.." splits into "a" and ".." and is caught, while
    // "a..b" is one part and passes.
    while (i <= p.size()) {
        size_t next = p.find_first_of("/\\", i);
        if (next == std::string::npos)
            next = p.size();
        if (p.compare(i, next - i, "..") == 0)
            return true;
        i = next + 1;
    }
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<char> bytes(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
    Misc::FileList list;
    bool ok = Misc::readFileListFileFromMemory(bytes, &list);
    // An empty buffer must fail and any other must succeed, so equal flags mean a broken parser.
    if (ok == bytes.empty())
        __builtin_trap();
    for (const std::string& entry : list.m_files) {
        if (entry.empty() || entry.find('\n') != std::string::npos || entry.find('\r') != std::string::npos)
            __builtin_trap();
        if (Misc::isSafeListPath(entry) && leavesRoot(entry))
            __builtin_trap();
    }
    return 0;
}
