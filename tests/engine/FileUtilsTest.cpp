/*
 * Checks how a file name becomes a path or a package entry, and what a read leaves behind on
 * success and on failure. Each test builds its own directory tree, points a private FileUtils at
 * it and compares the resolved names and bytes. The source depends on state set beforehand: search
 * paths, card root with resource directory, and a package with the flag that turns reads towards
 * it. Console output is captured where failures are expected, so that the log line can be checked
 * too.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "EngineTestSupport.h"
#include "engine/FileUtils.h"
#include "support/TestFiles.h"

namespace {

using eng::FileUtils;
using enginetest::ConsoleCapture;

// Built from the range and not from a C string, so zero bytes in the data are kept.
std::string asString(const std::vector<char>& v) { return std::string(v.begin(), v.end()); }

// The directory is made anew for each test, so files written by one can't be found by another.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { dir = testsupport::freshDir(); }
    std::string dir;
    FileUtils fu;  // a private instance: the shared one stays untouched
};

TEST_F(FileUtilsTest, SearchPathsResolveInOrder)
{
    testsupport::writeFile(dir + "/first/Data/t.bin", "first");
    testsupport::writeFile(dir + "/second/Data/t.bin", "second");
    testsupport::writeFile(dir + "/second/only.txt", "only");
    // The second path ends in a slash and the first doesn't. Both have to give results with a
    // single slash, as the expectation for only.txt shows.
    fu.setSearchPaths({dir + "/first", dir + "/second/"});
    EXPECT_EQ(fu.fullPathForFilename("Data/t.bin"), dir + "/first/Data/t.bin");
    EXPECT_EQ(fu.fullPathForFilename("only.txt"), dir + "/second/only.txt");
    // A name that is found nowhere comes back unchanged, so the result alone doesn't prove that a
    // file exists; isFileExist is the call for that.
    EXPECT_EQ(fu.fullPathForFilename("missing.txt"), "missing.txt");
    // An absolute path skips the search and is returned as it is, even though no file "abs" was
    // written.
    EXPECT_EQ(fu.fullPathForFilename(dir + "/abs"), dir + "/abs");
    testsupport::writeFile(dir + "/third/Data/t.bin", "third");
    // The flag puts the path in front of the others, so the third copy now hides the first.
    fu.addSearchPath(dir + "/third", true);
    // Given without the slash it was first set with, the path still counts as the same one, which
    // leaves three paths and not four.
    fu.addSearchPath(dir + "/second");  // already there: not added twice
    EXPECT_EQ(fu.fullPathForFilename("Data/t.bin"), dir + "/third/Data/t.bin");
    EXPECT_EQ(fu.getSearchPaths().size(), 3u);
    EXPECT_TRUE(fu.isFileExist("only.txt"));
    EXPECT_FALSE(fu.isFileExist("missing.txt"));
    EXPECT_FALSE(fu.isFileExist(""));
    EXPECT_FALSE(fu.isFileExist("Data"));  // directories are not files
}

TEST_F(FileUtilsTest, ReadsWholeFilesAndFailsCleanly)
{
    // The explicit length 3 keeps the zero byte. Built from the literal alone, the string would
    // end after "a" and the test would say nothing about binary data.
    testsupport::writeFile(dir + "/res/a.txt", std::string("a\0b", 3));
    testsupport::writeFile(dir + "/res/empty", "");
    fu.addSearchPath(dir + "/res");
    std::vector<char> out;
    EXPECT_TRUE(fu.getFileData("a.txt", out));
    EXPECT_EQ(out.size(), 3u);
    // An empty file is a success with no bytes. The return value, not the size, tells it from a
    // failed read.
    EXPECT_TRUE(fu.getFileData("empty", out));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(fu.getStringFromFile("a.txt"), std::string("a\0b", 3));

    ConsoleCapture console;
    // Old content is put in first to show that a failed read empties the vector and doesn't leave
    // stale bytes for the caller.
    out.assign(2, 'x');
    EXPECT_FALSE(fu.getFileData("nope.txt", out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(fu.getFileData(dir + "/res", out));  // a directory
    EXPECT_FALSE(fu.getFileData("", out));
    // The string form has no separate failure result: a missing file and an empty one both give
    // "".
    EXPECT_EQ(fu.getStringFromFile("nope.txt"), "");
    EXPECT_TRUE(console.contains("file not found: nope.txt"));
}

// A read takes the file of the first place that holds one as fullPathForFilename does: a
// directory of the name is passed over, and a name found nowhere is read as a path.
TEST_F(FileUtilsTest, ReadsTakeTheFirstPlaceThatHoldsTheFile)
{
    testsupport::writeFile(dir + "/first/Data/t.bin", "first");
    testsupport::writeFile(dir + "/second/Data/t.bin", "second");
    // Writing a file below it turns dir.bin into a directory in the first search path, while the
    // second path holds a real file of that name.
    testsupport::writeFile(dir + "/first/Data/dir.bin/inside", "a directory");
    testsupport::writeFile(dir + "/second/Data/dir.bin", "the file after the directory");
    testsupport::writeFile(dir + "/second/only.txt", "only");
    testsupport::writeFile(dir + "/sd/res/card.txt", "from card");
    testsupport::writeFile(dir + "/second/card.txt", "from the search path");
    fu.setSearchPaths({dir + "/first", dir + "/second"});
    // Root and resource directory join to sd/res, which is looked at before the search paths:
    // card.txt exists in both places and the card's copy is expected.
    fu.setSdCardRoot(dir + "/sd");
    fu.setResourceDirectory("res");
    const struct {
        std::string name, bytes;
    } cases[] = {
        {"Data/t.bin", "first"},
        {"Data/dir.bin", "the file after the directory"},
        {"only.txt", "only"},
        {"card.txt", "from card"},
        {dir + "/second/only.txt", "only"},
        {"res/card.txt", "from card"},  // from the working folder
    };
    struct InFolder {
        // Initialized before the constructor body runs, so it holds the old folder. The destructor
        // goes back to it, which matters because the working folder belongs to the whole process
        // and later tests share it.
        std::filesystem::path was = std::filesystem::current_path();
        explicit InFolder(const std::string& folder) { std::filesystem::current_path(folder); }
        ~InFolder() { std::filesystem::current_path(was); }
    } inFolder(dir + "/sd");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::FileData data;
        EXPECT_TRUE(fu.getFileData(c.name, data));
        EXPECT_EQ(std::string(data.data(), data.size), c.bytes);
        EXPECT_EQ(fu.getStringFromFile(c.name), c.bytes);
    }
}

// The unfilled buffer gives the same bytes and the same failures as the vector.
TEST_F(FileUtilsTest, ReadsWholeFilesIntoAnUnfilledBuffer)
{
    const std::string big(100000, 'q');
    testsupport::writeFile(dir + "/res/a.txt", std::string("a\0b", 3));
    testsupport::writeFile(dir + "/res/big", big);
    testsupport::writeFile(dir + "/res/empty", "");
    fu.addSearchPath(dir + "/res");
    // One object serves all the reads, growing from 3 to 100000 bytes and then going down to 0, so
    // size has to be set anew by each of them.
    eng::FileData data;
    ASSERT_TRUE(fu.getFileData("a.txt", data));
    EXPECT_EQ(std::string(data.data(), data.size), std::string("a\0b", 3));
    ASSERT_TRUE(fu.getFileData("big", data));
    EXPECT_EQ(std::string(data.data(), data.size), big);
    // The buffer is aligned for any ordinary type, so a caller may read structures in place from
    // its start.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(data.data()) % alignof(std::max_align_t), 0u);
    EXPECT_TRUE(fu.getFileData("empty", data));
    EXPECT_EQ(data.size, 0u);

    ConsoleCapture console;
    // Fills the object again so that the failure after it has something to clear: both size and
    // pointer have to be reset.
    ASSERT_TRUE(fu.getFileData("a.txt", data));
    EXPECT_FALSE(fu.getFileData("nope.txt", data));
    EXPECT_EQ(data.size, 0u);
    EXPECT_EQ(data.bytes, nullptr);
    EXPECT_FALSE(fu.getFileData(dir + "/res", data));  // a directory
    EXPECT_FALSE(fu.getFileData("", data));

    const std::string apk = dir + "/app.apk";
    ASSERT_TRUE(testsupport::writeZip(apk, {{"assets/UI/b.ui", "from package"}}));
    ASSERT_TRUE(fu.setPackagePath(apk));
    fu.setReadFromPackage(true);
    // The name is given without the "assets/" prefix that the entry carries in the package; the
    // lookup adds it.
    ASSERT_TRUE(fu.getFileData("UI/b.ui", data));
    EXPECT_EQ(std::string(data.data(), data.size), "from package");
    EXPECT_FALSE(fu.getFileData("UI/c.ui", data));
}

TEST_F(FileUtilsTest, SdCardResourceDirectoryOrPackageByTheReadFromPackageFlag)
{
    testsupport::writeFile(dir + "/sd/quorvel_x/Release_Res/UI/a.ui", "from card");
    const std::string apk = dir + "/app.apk";
    ASSERT_TRUE(testsupport::writeZip(apk, {{"assets/UI/a.ui", "from package"}, {"assets/UI/b.ui", "b"}}));
    fu.setSdCardRoot(dir + "/sd");
    fu.setResourceDirectory("quorvel_x/Release_Res");
    ASSERT_TRUE(fu.setPackagePath(apk));
    EXPECT_EQ(fu.getPackagePath(), apk);

    EXPECT_EQ(fu.fullPathForFilename("UI/a.ui"), dir + "/sd/quorvel_x/Release_Res/UI/a.ui");
    EXPECT_EQ(fu.getStringFromFile("UI/a.ui"), "from card");
    // The package is open and holds b.ui, but the flag is still off, so only files on disk count.
    EXPECT_FALSE(fu.isFileExist("UI/b.ui"));

    fu.setReadFromPackage(true);
    // With the flag on, the result is an entry name inside the package and not a path that the
    // file system could open. The card's copy of a.ui no longer takes part.
    EXPECT_EQ(fu.fullPathForFilename("UI/a.ui"), "assets/UI/a.ui");
    EXPECT_EQ(fu.getStringFromFile("UI/a.ui"), "from package");
    EXPECT_TRUE(fu.isFileExist("UI/b.ui"));
    EXPECT_FALSE(fu.isFileExist("UI/c.ui"));
    std::vector<char> out;
    // This call names the archive and the complete entry itself, prefix included.
    EXPECT_TRUE(fu.getFileDataFromZip(apk, "assets/UI/b.ui", out));
    EXPECT_EQ(asString(out), "b");

    ConsoleCapture console;
    // A failed change doesn't keep the earlier package: the path becomes empty and an entry that
    // could be read before is no longer found.
    EXPECT_FALSE(fu.setPackagePath(dir + "/missing.apk"));
    EXPECT_EQ(fu.getPackagePath(), "");
    EXPECT_FALSE(fu.getFileData("assets/UI/a.ui", out));
}

TEST_F(FileUtilsTest, WritablePathAndDirectories)
{
    EXPECT_EQ(fu.getWritablePath(), "./");
    fu.setWritablePath(dir);
    // The slash is added when missing, so callers can append a file name directly.
    EXPECT_EQ(fu.getWritablePath(), dir + "/");
    EXPECT_TRUE(fu.createDirectory(dir + "/new"));
    EXPECT_TRUE(fu.createDirectory(dir + "/new"));  // exists afterwards
    EXPECT_TRUE(fu.isDirectoryExist(dir + "/new"));
    // One level is made per call: a missing parent is a failure and is not created along the way.
    EXPECT_FALSE(fu.createDirectory(dir + "/no/such/parent"));
    EXPECT_FALSE(fu.createDirectory(""));
}

}  // namespace
