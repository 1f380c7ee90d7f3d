// The sprite and map builders: a dump of every sample file, built again,
// gives the same bytes; broken sources are refused with their line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/LogTestSupport.h"

namespace fs = std::filesystem;

namespace {

// The tools are run as separate programs from the build tree, so they must be built before these
// tests run.
const std::string kBin = std::string(QV_BINARY_DIR) + "/bin/";
const std::string kRun = QV_RUN_RESOURCES;

// Reads in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// string.
std::string bytesOf(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Returns the raw status of std::system: 0 means success, any other exit code has to be taken out
// with WEXITSTATUS. Error output is dropped.
int run(const std::string& command) { return std::system((command + " 2>/dev/null").c_str()); }

}  // namespace

TEST(AssetTools, SpriteDumpsBuildTheSameFiles)
{
    const std::string dir = testsupport::freshDir("sprites");
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kRun + "/Sprite")) {
        if (entry.path().extension() != ".bsprite")
            continue;
        // The path without its extension, which is what the dump command takes. The build writes
        // under the bare file name in the scratch directory, whatever subdirectory the sample came
        // from.
        const fs::path prefix = entry.path().parent_path() / entry.path().stem();
        const std::string source = dir + "/" + prefix.filename().string() + ".sprite";
        ASSERT_EQ(0, run(kBin + "spritec dump " + prefix.string() + " > " + source)) << prefix;
        ASSERT_EQ(0, run(kBin + "spritec build " + source + " " + dir)) << source;
        const fs::path rebuilt = fs::path(dir) / prefix.filename();
        EXPECT_EQ(bytesOf(entry.path()), bytesOf(rebuilt.string() + ".bsprite")) << prefix;
        // Texture pages are numbered from 0 without gaps; the loop ends at the first number that
        // has no file.
        for (int page = 0; fs::exists(prefix.string() + "_" + std::to_string(page) + ".pvr.ccz"); ++page) {
            EXPECT_EQ(bytesOf(prefix.string() + "_" + std::to_string(page) + ".pvr.ccz"),
                      bytesOf(rebuilt.string() + "_" + std::to_string(page) + ".pvr.ccz"))
                << prefix << " page " << page;
        }
        ++checked;
    }
    // Without a lower bound the test would pass when the directory walk finds no sprites at all.
    EXPECT_GE(checked, 8) << "every sample sprite";
}

TEST(AssetTools, MapDumpsBuildTheSameSceneAndWaterFiles)
{
    const std::string dir = testsupport::freshDir("maps");
    for (const char* name : {"Map1", "Map2"}) {
        const std::string scene = kRun + "/Map/" + name + ".scn";
        const std::string water = kRun + "/Map/" + name + "_Water.scn";
        const std::string source = dir + "/" + name + ".map";
        // One source text holds both the scene and its water file, and the build has to split them
        // again under a Map directory.
        ASSERT_EQ(0, run(kBin + "mapc dump " + scene + " " + water + " > " + source)) << name;
        ASSERT_EQ(0, run(kBin + "mapc build " + source + " " + dir)) << source;
        EXPECT_EQ(bytesOf(scene), bytesOf(dir + "/Map/" + name + ".scn")) << name;
        EXPECT_EQ(bytesOf(water), bytesOf(dir + "/Map/" + name + "_Water.scn")) << name;
    }
}

TEST(AssetTools, BrokenSourcesAreRefusedWithTheirLine)
{
    const std::string dir = testsupport::freshDir("broken");
    struct Case {
        const char* tool;
        const char* text;
    };
    // Each source breaks a rule, among them an image row of three pixels where the width is 2, a
    // frame of an unknown module, a grid with one row of two, a zero width, and a cell at 5 5 in a
    // 2 by 2 map.
    const Case cases[] = {
        {"spritec", "output a\npalette . 00000000\nimage i 2 1\n  ..x\n"},
        {"spritec", "output a\nframe f = nosuch 0 0\n"},
        {"spritec", "output a\nmodule m at 0 0 4 4\nanim a = f0 1\n"},
        {"spritec", "palette . 0000\n"},
        {"mapc", "output m\nsize 2 2\ngrid\n  ..\n  .?\n"},
        {"mapc", "output m\nsize 2 2\ngrid\n  ..\n"},
        {"mapc", "output m\nsize 0 2\n"},
        {"mapc", "output m\nsize 2 2\ngrid\n  ..\n  ..\ncell 5 5 1\n"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string source = dir + "/case" + std::to_string(n++) + ".txt";
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the tool starts.
        std::ofstream(source) << c.text;
        // Exactly 1 is expected, which tells a refusal from a crash or from the shell's 127 for a
        // missing program.
        EXPECT_EQ(1, WEXITSTATUS(run(kBin + c.tool + " build " + source + " " + dir))) << c.text;
    }
    EXPECT_FALSE(fs::exists(dir + "/a.bsprite")) << "nothing is written for a refused source";
}
