#pragma once
// File access for resources and the writable folder. A relative name is
// looked up, in this order:
//   1. while reading from the package: the package entry "assets/<name>";
//   2. otherwise, with an SD-card root set: <root>/<resource directory>/<name>;
//   3. each search path: <path>/<name>.
// An absolute path is used as it stands; "assets/..." names a package entry.
// Reads never throw: failure is false with an empty buffer. Thread-safe.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class ZipArchive;

// A whole file's bytes in one allocation that is not filled before the read. The bytes
// are aligned for any scalar type, so a reader may view them as the integers they hold.
struct FileData {
    std::unique_ptr<std::byte[]> bytes;
    std::size_t size = 0;

    const char* data() const { return reinterpret_cast<const char*>(bytes.get()); }
    char* data() { return reinterpret_cast<char*>(bytes.get()); }
};

class FileUtils {
public:
    static constexpr const char* kPackagePrefix = "assets/";

    static FileUtils* getInstance();
    FileUtils();
    ~FileUtils();

    // ---- where files are ---------------------------------------------------------
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;
    // Folder for files the program writes; always ends with "/" ("./" until set).
    void setWritablePath(const std::string& path);
    std::string getWritablePath() const;
    void setSdCardRoot(const std::string& root);
    std::string getSdCardRoot() const;
    // Relative to the SD-card root.
    void setResourceDirectory(const std::string& dir);
    std::string getResourceDirectory() const;
    void setReadFromPackage(bool fromPackage);
    bool isReadFromPackage() const;
    // The application package (a zip archive); false when it cannot be opened.
    bool setPackagePath(const std::string& apkPath);
    std::string getPackagePath() const;

    // ---- lookups -----------------------------------------------------------------
    // The path of an existing file for the name, else the name as given.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& nameOrPath) const;
    bool isDirectoryExist(const std::string& path) const;
    // Moves on whenever what a look-up may find changes: a folder or the package set
    // anew, or a file put in place (noteFileArrived). What a caller found missing holds
    // while it stays the same.
    unsigned long long filesVersion() const { return m_filesVersion.load(std::memory_order_acquire); }
    // A file was put in place below a folder (a download or an update finished it). Any thread.
    void noteFileArrived() { m_filesVersion.fetch_add(1, std::memory_order_acq_rel); }

    // ---- reading and writing -------------------------------------------------------
    // The whole file (an empty file gives true and no bytes).
    bool getFileData(const std::string& nameOrPath, std::vector<char>& out) const;
    bool getFileData(const std::string& nameOrPath, FileData& out) const;
    std::string getStringFromFile(const std::string& nameOrPath) const;
    bool getFileDataFromZip(const std::string& zipPath, const std::string& entry, std::vector<char>& out) const;
    // One directory; true when it exists afterwards.
    bool createDirectory(const std::string& path, unsigned mode = 0770) const;

private:
    static bool isRegularFile(const std::string& path);
    // Offers take(path, isPackageEntry) the places a relative name is looked up in, in
    // order, until it accepts one; false when the name is not one to look up (empty,
    // absolute or a package entry) or no place was accepted.
    bool lookUp(const std::string& name, const std::function<bool(const std::string&, bool)>& take) const;
    // Reads the file whole into the storage that `reserve(size)` gives; `fromPackage(entry)`
    // reads a package entry instead. False (after a log line) when it cannot be read.
    bool readWhole(const std::string& nameOrPath, const std::function<char*(std::size_t)>& reserve,
                   const std::function<bool(const std::string&)>& fromPackage) const;
    bool packageHas(const std::string& entry) const;

    // The folders a name is looked up in, made anew when one changes: a look-up takes
    // them under the lock without copying a string.
    struct Places {
        std::string sdResources;  // the resource directory on the SD card, or empty
        std::vector<std::string> searchPaths;
    };
    // Under the lock.
    void renewPlaces(std::vector<std::string> searchPaths);

    mutable std::mutex m_mutex;
    std::shared_ptr<const Places> m_places = std::make_shared<Places>();
    std::string m_writablePath = "./";
    std::string m_sdCardRoot;
    std::string m_resourceDirectory;
    bool m_readFromPackage = false;
    std::unique_ptr<ZipArchive> m_package;
    std::atomic<unsigned long long> m_filesVersion{0};
};

}  // namespace eng
