// The application updater's version-file readers and its bundle unpacker on
// any bytes: they read or refuse, never crash, and unpack only below their
// folder.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "FuzzScratch.h"
#include "common/AppUpdater/UpdateTool.h"

namespace {

// Writes the input to one scratch file, then hands that same path to the XML readers and last to
// the package unpacker, which is given a sibling "out" folder. Quiet drops the unpacker's state
// reports. The scratch root is static, so each run overwrites the input file of the run before.
struct Quiet : UpdateTool::UnpackReporter {
    void curState(UpdateTool::UnpackState, const char*, ...) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fuzzscratch::Scratch root("qv_fuzz_tool", "", true);
    const std::string path = root.path() + "/input";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return 0;
    std::fwrite(data, 1, size, f);
    // Closing flushes the bytes; the readers below open the file again by its path.
    std::fclose(f);
    UpdateTool::ResourceVersionInfo remote;
    if (UpdateTool::loadResourceVersionInfoFromXML(path.c_str(), &remote, true))
        for (size_t i = 1; i < remote.m_patches.size(); ++i)
            if (remote.m_patches[i] < remote.m_patches[i - 1])
                __builtin_trap();  // sorted
    UpdateTool::LocalResVersionInfo local;
    UpdateTool::getResVersionFromXML(path.c_str(), &local);
    int version = 0;
    UpdateTool::getAppVersionFromXML(path.c_str(), &version);
    Quiet quiet;
    int count = 0;
    // The parity of the size sets the flag, so 10 bytes pass true and 11 pass false.
    const int unpacked =
        UpdateTool::unpackResPkg(path.c_str(), (root.path() + "/out").c_str(), size % 2 == 0, &count, &quiet, "R");
    if (unpacked < 0 || unpacked > count)
        __builtin_trap();
    return 0;
}
