// The resource updater's version-file readers on any bytes: the remote file
// and the local file must read or fail with their codes, never crash.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "FuzzScratch.h"
#include "update/CupdateProcess.h"

namespace {

const std::string& scratchFile()
{
    static const fuzzscratch::Scratch file("qv_fuzz_version", ".xml", false);
    return file.path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CupdateProcess* process = new CupdateProcess();
    const std::string path = scratchFile();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    const int remote = process->paraVersionXml(path);
    if (remote > 0 || remote < -4)
        __builtin_trap();
    // A second read gives the same lists, not more.
    const size_t patches = process->m_patchList.size();
    const size_t notices = process->getNoticeList().size();
    if (process->paraVersionXml(path) != remote || process->m_patchList.size() != patches ||
        process->getNoticeList().size() != notices)
        __builtin_trap();
    for (const auto& step : process->m_patchList)
        if (step->fileName.find('/') != std::string::npos)
            __builtin_trap();
    const int local = process->getLocalResVersion(path);
    if (local > 0 || local < -2)
        __builtin_trap();
    process->getLocalAppVersion(path);
    process->isUpdate();
    process->findUpdateInfo(process->m_localPatchResVersion);
    process->findUpdateInfoFromBase("no");
    CupdateProcess::compareVersion(process->m_localPatchResVersion, process->m_updateTo);
    return 0;
}
