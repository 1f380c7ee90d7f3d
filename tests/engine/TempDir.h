/*
 * Gives file tests an emptied folder and moves file contents in and out byte for byte. A test
 * normally calls freshDir first and builds its paths from the result. writeFile creates missing
 * parent folders, while makeZip expects the folder to exist.
 */
#pragma once
// A fresh folder per test under the build's test folder, and small zip
// archives written with minizip for the file tests.

#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace enginetest {

inline std::string freshDir(const std::string& name) {
    namespace fs = std::filesystem;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // An empty name stands for the running test. Parameterised names contain slashes, which would
    // nest folders, so "All/Files" with "Reads/0" becomes "All_Files.Reads_0".
    std::string leaf = name.empty() && info ? std::string(info->test_suite_name()) + "." + info->name() : name;
    for (char& c : leaf)
        if (c == '/') c = '_';
    fs::path dir = fs::path(QV_TEST_TMP_DIR) / leaf;
    // Removes what an earlier run left. A second call with the same name returns the same folder
    // and wipes what the test has put there.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

inline void writeFile(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Binary mode keeps line endings as given. The temporary stream closes at the end of the
    // statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << content;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that can't be opened reads as an empty string, just like an empty file.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes a zip archive with the entries (deflated unless `stored`).
inline bool makeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
                    bool stored = false) {
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zf) return false;
    bool ok = true;
    for (const auto& [name, data] : entries) {
        zip_fileinfo zi{};
        // After the first failure, ok stays false and the remaining steps are skipped.
        ok = ok && zipOpenNewFileInZip(zf, name.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr,
                                       stored ? 0 : Z_DEFLATED, stored ? 0 : Z_DEFAULT_COMPRESSION) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zf, data.data(), static_cast<unsigned>(data.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zf) == ZIP_OK;
    }
    // zipClose comes first in the expression so that the archive handle is released even when an
    // entry has failed.
    return zipClose(zf, nullptr) == ZIP_OK && ok;
}

} // namespace enginetest
