// Patch bundles on any bytes: unpacking ends with 0 or a failure code, and
// every file it wrote lies below the resource folder.
#include "FuzzUpdateCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CupdateProcess* process = fuzzupdate::updater();
    const std::string path = fuzzupdate::writeInput("fuzz.pak", data, size);
    if (path.empty())
        return 0;
    process->clearData();
    const int rc = process->unbindRes(path, size % 2 ? 1 : 2);
    if (rc > 0 || rc < -5)
        __builtin_trap();
    for (const auto& record : process->m_bundleFileList)
        if (!fuzzupdate::inResourceFolder(record->destPath) || record->name.find_first_of("/\\") != std::string::npos)
            __builtin_trap();
    return 0;
}
