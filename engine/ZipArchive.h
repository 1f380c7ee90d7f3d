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

// Owns one open minizip archive handle (an unzFile).
class ZipFileHandle {
public:
    using Handle = void*;

    ZipFileHandle() = default;
    explicit ZipFileHandle(Handle h) : m_handle(h) {}
    ~ZipFileHandle();
    ZipFileHandle(const ZipFileHandle&) = delete;
    ZipFileHandle& operator=(const ZipFileHandle&) = delete;
    // Closes the handle held before, unless it is the same.
    ZipFileHandle& operator=(Handle h);
    operator Handle() const { return m_handle; }

private:
    Handle m_handle = nullptr;
};

class ZipArchive {
public:
    // Entries larger than this are refused (a damaged header must not make
    // us allocate gigabytes).
    static constexpr uint64_t kMaxEntrySize = 256ull * 1024 * 1024;

    ZipArchive() = default;
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Opens the archive (closing one held before).
    bool open(const std::string& path);
    void close();
    bool isOpen() const;
    const std::string& getPath() const { return m_path; }

    // Entry names are compared case-sensitively.
    bool hasEntry(const std::string& name);
    // The whole entry; an empty entry gives true and an empty buffer.
    bool readEntry(const std::string& name, std::vector<char>& out);
    // Names of all entries in archive order (at most `limit`).
    std::vector<std::string> entryNames(std::size_t limit = 100000);

    // Opens, reads one entry and closes.
    static bool readEntryFromFile(const std::string& zipPath, const std::string& name, std::vector<char>& out);

private:
    bool readCurrent(const std::string& name, std::vector<char>& out);

    mutable std::mutex m_mutex;
    ZipFileHandle m_handle;
    std::string m_path;
};

}  // namespace eng
