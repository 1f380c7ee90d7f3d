// Files of the tests: a folder of each test's own inside a folder of the
// running program's own under the test area's temporary folder (tests run as
// parallel processes, and two copies of one program may run at once), whole-file
// reads and writes, and zip archives written with minizip.
#pragma once

#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace testsupport {

// The running program's folder, QV_TEST_TMP_DIR/p<pid>, created when missing.
// It goes when the program ends with every test passed, and stays for a look
// after a failure. A death test's child started anew (the "threadsafe" style)
// works in its parent's folder, where the parent reads what it wrote.
inline const std::string& processDir()
{
    static const bool deathTestChild = !GTEST_FLAG_GET(internal_run_death_test).empty();
    static const pid_t owner = deathTestChild ? ::getppid() : ::getpid();
    static const std::string dir = [] {
        const std::filesystem::path path = std::filesystem::path(QV_TEST_TMP_DIR) / ("p" + std::to_string(owner));
        std::error_code ec;
        if (!deathTestChild)
            std::filesystem::remove_all(path, ec);  // an earlier program's of the same number
        std::filesystem::create_directories(path, ec);
        return path.string();
    }();
    // Registered once the name exists, so it runs before the name is destroyed; a
    // child (forked, or a death test's) that exits leaves its parent's folder alone.
    static const bool removedAtExit = std::atexit([] {
                                          const ::testing::UnitTest* run = ::testing::UnitTest::GetInstance();
                                          if (::getpid() == owner && run && !run->Failed()) {
                                              std::error_code ignored;
                                              std::filesystem::remove_all(dir, ignored);
                                          }
                                      }) == 0;
    (void)removedAtExit;
    return dir;
}

// The running test's folder, <program's folder>/<suite>.<test> ("global"
// outside a test), created when missing.
inline std::string testDir()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string leaf = info ? std::string(info->test_suite_name()) + "." + info->name() : "global";
    for (char& c : leaf)
        if (c == '/')
            c = '_';
    const std::filesystem::path dir = std::filesystem::path(processDir()) / leaf;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}

// An empty folder: the test's folder itself for an empty name, else the
// folder <test's folder>.<name> beside it. Whatever it held is removed.
inline std::string freshDir(const std::string& name = "")
{
    const std::string dir = name.empty() ? testDir() : testDir() + "." + name;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (!std::filesystem::create_directories(dir, ec) || ec)
        ADD_FAILURE() << "cannot create " << dir;
    return dir;
}

// A path inside the test's folder; its folders are created, nothing is
// removed.
inline std::string testPath(const std::string& name)
{
    const std::filesystem::path path = std::filesystem::path(testDir()) / name;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    return path.string();
}

// Writes the bytes as the whole file, creating its folders.
inline void writeFile(const std::string& path, const std::string& bytes)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The whole file; empty when it cannot be read.
inline std::string readFile(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

struct ZipEntry {
    std::string name;
    std::string data;
    bool stored = false;             // deflated unless set
    const char* password = nullptr;  // an encrypted entry when given
};

// Writes a zip archive of the entries in their order; false when minizip
// fails anywhere.
inline bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries)
{
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zf)
        return false;
    bool ok = true;
    for (const ZipEntry& e : entries) {
        zip_fileinfo zi{};
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size()));
        ok = ok && zipOpenNewFileInZip3(zf, e.name.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr,
                                        e.stored ? 0 : Z_DEFLATED, e.stored ? 0 : Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS,
                                        DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, e.password, crc) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zf, e.data.data(), static_cast<unsigned>(e.data.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zf) == ZIP_OK;
    }
    return zipClose(zf, nullptr) == ZIP_OK && ok;
}

}  // namespace testsupport
