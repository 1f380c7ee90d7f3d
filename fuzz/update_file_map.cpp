// File maps on any bytes: the check reads them to their end or fails with
// its code, and every queued file lies below the resource folder.
#include "FuzzUpdateCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CupdateProcess* process = fuzzupdate::updater();
    const std::string path = fuzzupdate::writeInput("fuzz.map", data, size);
    if (path.empty())
        return 0;
    process->clearData();
    const int rc = process->checkResourceByMap(path, "http://127.0.0.1:9/p.pak");
    if (rc != 0 && rc != -2)
        __builtin_trap();
    for (const auto& record : process->m_need_download_file_list) {
        if (!fuzzupdate::inResourceFolder(record->destPath))
            __builtin_trap();
        if (record->fileName.empty() || record->fileName.find_first_of("/\\") != std::string::npos)
            __builtin_trap();
        if (record->end - record->begin < 128)
            __builtin_trap();
    }
    return 0;
}
