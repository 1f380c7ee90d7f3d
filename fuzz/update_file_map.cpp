// File maps on any bytes: the check reads them to their end or fails with
// its code, and every queued file lies below the resource folder.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "update/CupdateProcess.h"
#include "update/updateGlobal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string root = "/tmp/qv_fuzz_map_" + std::to_string(::getpid());
    static CupdateProcess* process = [] {
        ::mkdir(root.c_str(), 0770);
        updateGlobal::getInstance()->set_sdCardPath_android(root);
        CupdateProcess* p = new CupdateProcess();
        p->m_localResPath = "R";
        return p;
    }();
    const std::string path = process->m_documentsPath + "fuzz.map";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    process->clearData();
    const int rc = process->checkResourceByMap(path, "http://127.0.0.1:9/p.pak");
    if (rc != 0 && rc != -2)
        __builtin_trap();
    for (const auto& record : process->m_need_download_file_list) {
        if (record->destPath.compare(0, process->m_documentsPath.size() + 2, process->m_documentsPath + "R/") != 0)
            __builtin_trap();
        if (record->fileName.empty() || record->fileName.find_first_of("/\\") != std::string::npos)
            __builtin_trap();
        if (record->end - record->begin < 128)
            __builtin_trap();
    }
    return 0;
}
