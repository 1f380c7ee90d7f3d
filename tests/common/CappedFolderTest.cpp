// A capped folder: files written whole under a count and a byte cap, the oldest
// removed first (and named to the writer), the kept ones neither counted nor removed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "common/util/CappedFolder.h"
#include "support/HeapBlocks.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

struct Store {
    std::string name;
    size_t size;
    bool stored;
};

struct Case {
    const char* what;
    size_t maxFiles;
    uint64_t maxBytes;
    std::vector<std::string> kept;
    std::vector<Store> stores;
    std::vector<std::string> left;  // sorted, the kept files included
};

std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& file : fs::directory_iterator(folder))
        names.push_back(file.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(CappedFolder, KeepsItsFilesUnderBothCapsOldestGoingFirst)
{
    const Case cases[] = {
        {"count cap",
         3,
         1000,
         {},
         {{"a", 1, true}, {"b", 1, true}, {"c", 1, true}, {"d", 1, true}, {"e", 1, true}},
         {"c", "d", "e"}},
        {"byte cap", 100, 10, {}, {{"a", 4, true}, {"b", 4, true}, {"c", 4, true}}, {"b", "c"}},
        {"by age, not by name", 2, 1000, {}, {{"z", 1, true}, {"a", 1, true}, {"m", 1, true}}, {"a", "m"}},
        {"a big file takes the room of several",
         10,
         10,
         {},
         {{"a", 3, true}, {"b", 3, true}, {"c", 3, true}, {"d", 9, true}},
         {"d"}},
        {"a name written again is one file", 2, 1000, {}, {{"a", 1, true}, {"b", 1, true}, {"a", 5, true}}, {"a", "b"}},
        {"a file written again smaller takes its new size",
         100,
         10,
         {},
         {{"a", 6, true}, {"b", 2, true}, {"a", 2, true}, {"c", 6, true}},
         {"a", "b", "c"}},
        {"a file written again larger takes its new size",
         100,
         10,
         {},
         {{"a", 2, true}, {"b", 2, true}, {"a", 6, true}, {"c", 4, true}},
         {"a", "c"}},
        {"a file written again is the newest",
         2,
         1000,
         {},
         {{"a", 1, true}, {"b", 1, true}, {"a", 1, true}, {"c", 1, true}},
         {"a", "c"}},
        {"kept files are neither counted nor removed",
         1,
         4,
         {"own"},
         {{"own", 1, false}, {"a", 4, true}, {"b", 4, true}},
         {"b", "own"}},
        {"refused names and sizes write nothing",
         5,
         8,
         {},
         {{"", 1, false},
          {".", 1, false},
          {"..", 1, false},
          {"x/y", 1, false},
          {"..\\y", 1, false},
          {"big", 9, false},
          {"fits", 8, true}},
         {"fits"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = testsupport::freshDir("capped") + "/";
        for (const std::string& name : c.kept)
            testsupport::writeFile(folder + name, std::string(50, 'k'));
        CappedFolder capped(folder, c.maxFiles, c.maxBytes, c.kept);
        std::vector<std::string> stored, removed;
        for (const Store& s : c.stores) {
            const std::string bytes(s.size, 'x');
            EXPECT_EQ(s.stored, capped.store(s.name, bytes.data(), bytes.size(), &removed)) << s.name;
            if (s.stored) {
                EXPECT_EQ(bytes, testsupport::readFile(folder + s.name)) << s.name;
                stored.push_back(s.name);
            }
        }
        EXPECT_EQ(c.left, namesIn(folder)) << "no temporary file stays either";
        // What was written and is gone is what the stores said they removed.
        std::sort(stored.begin(), stored.end());
        stored.erase(std::unique(stored.begin(), stored.end()), stored.end());
        std::vector<std::string> gone;
        std::set_difference(stored.begin(), stored.end(), c.left.begin(), c.left.end(), std::back_inserter(gone));
        std::sort(removed.begin(), removed.end());
        EXPECT_EQ(gone, removed);
        const CappedFolder::Usage used = capped.usage();
        EXPECT_LE(used.files, c.maxFiles);
        EXPECT_LE(used.bytes, c.maxBytes);
        for (const std::string& name : c.kept)
            EXPECT_EQ(std::string(50, 'k'), testsupport::readFile(folder + name));
    }
}

// Files found in the folder count as well, older than those written now; a folder
// that is not there takes nothing.
TEST(CappedFolder, FilesFoundInTheFolderCountAndGoFirst)
{
    const std::string folder = testsupport::freshDir("capped") + "/";
    for (const char* name : {"old1", "old2"})
        testsupport::writeFile(folder + name, "1234");
    fs::last_write_time(folder + "old1", fs::file_time_type::clock::now() - std::chrono::hours(2));
    fs::last_write_time(folder + "old2", fs::file_time_type::clock::now() - std::chrono::hours(1));
    CappedFolder capped(folder, 2, 1000);
    EXPECT_EQ(2u, capped.usage().files);
    EXPECT_EQ(8u, capped.usage().bytes);
    std::vector<std::string> removed;
    ASSERT_TRUE(capped.store("new", "n", 1, &removed));
    EXPECT_EQ((std::vector<std::string>{"new", "old2"}), namesIn(folder));
    EXPECT_EQ(std::vector<std::string>{"old1"}, removed);
    CappedFolder missing(folder + "none/", 2, 1000);
    EXPECT_FALSE(missing.store("a", "a", 1));
    EXPECT_EQ(0u, missing.usage().files);
}

// A folder written by one object and capped by the next, as after a restart: the files,
// their sizes and their order are read from the folder.
TEST(CappedFolder, ARestartReadsTheFilesInTheOrderWritten)
{
    const std::string folder = testsupport::freshDir("capped") + "/";
    {
        CappedFolder before(folder, 3, 1000);
        for (const char* name : {"b", "c", "a"})
            ASSERT_TRUE(before.store(name, "123", 3)) << name;
        ASSERT_TRUE(before.store("b", "12345", 5)) << "written again, the newest";
    }
    CappedFolder after(folder, 3, 1000);
    EXPECT_EQ(3u, after.usage().files);
    EXPECT_EQ(11u, after.usage().bytes);
    std::vector<std::string> removed;
    for (const char* name : {"d", "e", "f"})
        ASSERT_TRUE(after.store(name, "1", 1, &removed)) << name;
    EXPECT_EQ((std::vector<std::string>{"c", "a", "b"}), removed);
    EXPECT_EQ((std::vector<std::string>{"d", "e", "f"}), namesIn(folder));
}

// Files another writer adds or removes between two stores are seen: the folder is read
// anew when it changed.
TEST(CappedFolder, AFolderChangedByAnotherWriterIsReadAnew)
{
    const std::string folder = testsupport::freshDir("capped") + "/";
    CappedFolder capped(folder, 3, 1000);
    ASSERT_TRUE(capped.store("a", "1", 1));
    ASSERT_TRUE(capped.store("b", "1", 1));
    fs::remove(folder + "a");
    testsupport::writeFile(folder + "x", "1234");
    fs::last_write_time(folder + "x", fs::file_time_type::clock::now() - std::chrono::hours(2));
    // However coarse the folder's times, they are not those of the last store.
    fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(1));
    std::vector<std::string> removed;
    ASSERT_TRUE(capped.store("c", "1", 1, &removed));
    ASSERT_TRUE(capped.store("d", "1", 1, &removed));
    EXPECT_EQ(std::vector<std::string>{"x"}, removed);
    EXPECT_EQ((std::vector<std::string>{"b", "c", "d"}), namesIn(folder));
    EXPECT_EQ(3u, capped.usage().bytes);
}

// The index lives on between stores while other players' pictures come and go: its entries
// take no room in the heap, where they would settle in a freed picture's block and keep the
// next picture from using it.
TEST(CappedFolder, ItsIndexTakesNoRoomInTheHeap)
{
    SKIP_WITHOUT_GLIBC_HEAP();
    const std::string folder = testsupport::freshDir("capped") + "/";
    CappedFolder capped(folder, 500, 1 << 20);
    // Names as long as a picture's digest: longer than a string holds in itself.
    const auto name = [](int n) {
        char text[40];
        std::snprintf(text, sizeof text, "%032x", n);
        return std::string(text);
    };
    // The folder read and the first file written: what a store leaves in the heap's
    // caches for the next is there from now on.
    ASSERT_TRUE(capped.store(name(0), "x", 1));
    const testsupport::HeapUse before = testsupport::heapUse();
    constexpr int kStores = 200;
    for (int n = 1; n <= kStores; ++n)
        ASSERT_TRUE(capped.store(name(n), "x", 1));
    const testsupport::HeapUse after = testsupport::heapUse();
    EXPECT_EQ(size_t(kStores + 1), capped.usage().files);
    // An entry kept in the heap takes some 270 bytes there.
    EXPECT_LE(after.used, before.used + kStores * sizeof(void*)) << before << " before, " << after << " after";
}
