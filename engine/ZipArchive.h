#pragma once
// Reads entries of a zip archive (the application package) by name through
// minizip. Every failure (missing or corrupt archive, missing, encrypted,
// truncated or damaged entry, an entry larger than kMaxEntrySize) gives false
// and an empty buffer, with a console line. Thread-safe.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class ZipArchive {
public:
    static constexpr uint64_t kMaxEntrySize = 256ull * 1024 * 1024;

    ZipArchive() = default;
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;
    ~ZipArchive();

    // Opens the archive (closing one held before).
    bool open(const std::string& path);
    void close();
    bool isOpen() const;
    const std::string& getPath() const { return m_path; }

    // Entry names are compared case-sensitively.
    bool hasEntry(const std::string& name);
    bool readEntry(const std::string& name, std::vector<char>& out);
    // Names of all entries in archive order (at most `limit`).
    std::vector<std::string> entryNames(std::size_t limit = 100000);

    // Opens, reads one entry and closes.
    static bool readEntryFromFile(const std::string& zipPath, const std::string& name, std::vector<char>& out);

private:
    bool readCurrent(const std::string& name, std::vector<char>& out);

    mutable std::mutex m_mutex;
    void* m_handle = nullptr;  // unzFile
    std::string m_path;
};

} // namespace eng
