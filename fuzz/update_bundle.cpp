// Patch bundles on any bytes: unpacking ends with 0 or a failure code, and
// every file it wrote lies below the resource folder.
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
    static const std::string root = "/tmp/qv_fuzz_bundle_" + std::to_string(::getpid());
    static CupdateProcess* process = [] {
        ::mkdir(root.c_str(), 0770);
        updateGlobal::getInstance()->set_sdCardPath_android(root);
        CupdateProcess* p = new CupdateProcess();
        p->m_localResPath = "R";
        return p;
    }();
    const std::string path = process->m_documentsPath + "fuzz.pak";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    process->clearData();
    const int rc = process->unbindRes(path, size % 2 ? 1 : 2);
    if (rc > 0 || rc < -5)
        __builtin_trap();
    for (const auto& record : process->m_bundleFileList)
        if (record->destPath.compare(0, process->m_documentsPath.size() + 2, process->m_documentsPath + "R/") != 0 ||
            record->name.find_first_of("/\\") != std::string::npos)
            __builtin_trap();
    return 0;
}
