// Shared by the fuzz targets of the resource updater: an updater on a
// scratch SD card of this process, and the input written as a file there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "FuzzScratch.h"
#include "update/CupdateProcess.h"
#include "update/updateGlobal.h"

namespace fuzzupdate {

// Made once per process; its resource folder is "R".
inline CupdateProcess* updater()
{
    static CupdateProcess* process = [] {
        static const fuzzscratch::Scratch root("qv_fuzz_update", "", true);
        updateGlobal::getInstance()->set_sdCardPath_android(root.path());
        CupdateProcess* p = new CupdateProcess();
        p->m_localResPath = "R";
        return p;
    }();
    return process;
}

// The bytes as the file name in the updater's documents folder; its path,
// or "" when it cannot be written.
inline std::string writeInput(const char* name, const uint8_t* data, size_t size)
{
    const std::string path = updater()->m_documentsPath + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return std::string();
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    return path;
}

// True when a folder the updater produced lies in its resource folder.
inline bool inResourceFolder(const std::string& folder)
{
    const std::string inside = updater()->m_documentsPath + "R/";
    return folder.compare(0, inside.size(), inside) == 0;
}

}  // namespace fuzzupdate
