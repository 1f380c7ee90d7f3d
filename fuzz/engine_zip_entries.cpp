// Fuzzes the zip entry reader: the input is written to a file, opened as an
// archive, and every entry is read by name.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "FuzzScratch.h"
#include "engine/Console.h"
#include "engine/ZipArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fuzzscratch::Scratch scratch("qv_fuzz_zip", ".zip", false);
    static const bool quiet = [] {
        eng::Console::setSink([](eng::Console::Channel, const std::string&, const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string& path = scratch.path();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    eng::ZipArchive zip;
    if (zip.open(path)) {
        std::vector<char> out;
        for (const std::string& name : zip.entryNames(64)) {
            zip.hasEntry(name);
            zip.readEntry(name, out);
        }
        zip.readEntry("assets/missing", out);
    }
    std::remove(path.c_str());
    return 0;
}
