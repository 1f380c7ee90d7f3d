/*
 * Finds and reads files by trying a relative name in an ordered list of places: the package or the
 * SD-card folder, then the search paths. lookUp produces the candidate paths and a callback
 * decides whether to accept one, so path queries and whole-file reads share one order. The
 * settings are guarded by one mutex, while the folders are an immutable snapshot that look-ups use
 * after releasing it. Changes that can alter a look-up's result also move the files version on, so
 * callers can tell when a remembered miss is out of date.
 */
#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/Console.h"
#include "engine/LazyInstance.h"
#include "engine/ZipArchive.h"

namespace eng {

namespace {

// An empty folder stays empty: adding a slash would turn "here" into the file system root.
std::string withSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

// Puts exactly one slash between the parts when b starts with at most one: "/sd/" and "/game" give
// "/sd/game". An empty part leaves the other unchanged.
std::string join(const std::string& a, const std::string& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    return withSlash(a) + (b.front() == '/' ? b.substr(1) : b);
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

FileUtils* FileUtils::getInstance()
{
    return leakedInstance<FileUtils>();  // never destroyed: worker threads may still read
}

FileUtils::FileUtils() = default;
FileUtils::~FileUtils() = default;

// Builds a new Places and swaps the pointer instead of editing the old one, because a look-up on
// another thread may still be walking it. The list comes by value, so callers can pass the current
// places' own paths.
void FileUtils::renewPlaces(std::vector<std::string> searchPaths)
{
    auto places = std::make_shared<Places>();
    places->searchPaths = std::move(searchPaths);
    // Without a root there is no SD-card place, even if a resource directory is set. With root
    // "/sd" and directory "game" it becomes "/sd/game/".
    if (!m_sdCardRoot.empty())
        places->sdResources = withSlash(join(m_sdCardRoot, m_resourceDirectory));
    m_places = std::move(places);
    noteFileArrived();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    std::vector<std::string> searchPaths;
    for (const auto& p : paths)
        if (!p.empty())
            searchPaths.push_back(withSlash(p));
    std::lock_guard<std::mutex> lock(m_mutex);
    renewPlaces(std::move(searchPaths));
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    if (path.empty())
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string p = withSlash(path);
    std::vector<std::string> searchPaths = m_places->searchPaths;
    // Compared after the slash is added, so "res" and "res/" count as the same folder. A folder
    // already listed keeps its position, whatever front says.
    for (const auto& existing : searchPaths)
        if (existing == p)
            return;
    if (front)
        searchPaths.insert(searchPaths.begin(), p);
    else
        searchPaths.push_back(p);
    renewPlaces(std::move(searchPaths));
}

std::vector<std::string> FileUtils::getSearchPaths() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_places->searchPaths;
}

void FileUtils::setWritablePath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writablePath = path.empty() ? "./" : withSlash(path);
}

std::string FileUtils::getWritablePath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_writablePath;
}

void FileUtils::setSdCardRoot(const std::string& root)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sdCardRoot = root;
    renewPlaces(m_places->searchPaths);
}

std::string FileUtils::getSdCardRoot() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sdCardRoot;
}

void FileUtils::setResourceDirectory(const std::string& dir)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_resourceDirectory = dir;
    renewPlaces(m_places->searchPaths);
}

std::string FileUtils::getResourceDirectory() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_resourceDirectory;
}

void FileUtils::setReadFromPackage(bool fromPackage)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_readFromPackage = fromPackage;
    // The folders stay the same, but look-ups now start from a different place, so remembered
    // misses no longer hold.
    noteFileArrived();
}

bool FileUtils::isReadFromPackage() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_readFromPackage;
}

bool FileUtils::setPackagePath(const std::string& apkPath)
{
    // The archive is opened before the lock is taken, so other threads are not held up by the file
    // access. If opening fails, the package set before is dropped too.
    auto zip = std::make_unique<ZipArchive>();
    const bool ok = !apkPath.empty() && zip->open(apkPath);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_package = ok ? std::move(zip) : nullptr;
    noteFileArrived();
    return ok;
}

std::string FileUtils::getPackagePath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_package ? m_package->getPath() : std::string();
}

bool FileUtils::packageHas(const std::string& entry) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_package && m_package->hasEntry(entry);
}

bool FileUtils::isRegularFile(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    // The name itself is the answer when no place has the file, so a result is not proof that the
    // file exists.
    std::string found = name;
    lookUp(name, [&](const std::string& path, bool entry) {
        if (!(entry ? packageHas(path) : isRegularFile(path)))
            return false;
        found = path;
        return true;
    });
    return found;
}

// The callback runs without the lock held: it may call packageHas, which locks the same
// non-recursive mutex. The path it receives lives in a reused buffer, so it has to copy what it
// wants to keep.
bool FileUtils::lookUp(const std::string& name, const std::function<bool(const std::string&, bool)>& take) const
{
    if (name.empty() || name.front() == '/' || startsWith(name, kPackagePrefix))
        return false;
    std::shared_ptr<const Places> places;
    bool fromPackage;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        places = m_places;
        fromPackage = m_readFromPackage && m_package;
    }
    // One buffer for every place tried.
    std::string path;
    auto at = [&](std::string_view folder) -> const std::string& {
        path.assign(folder);
        path += name;
        return path;
    };
    // The package replaces the SD-card folder and does not come in addition to it; the search
    // paths are tried in both cases.
    if (fromPackage) {
        if (take(at(kPackagePrefix), true))
            return true;
    } else if (!places->sdResources.empty()) {
        if (take(at(places->sdResources), false))
            return true;
    }
    for (const auto& dir : places->searchPaths)
        if (take(at(dir), false))
            return true;
    return false;
}

bool FileUtils::isFileExist(const std::string& nameOrPath) const
{
    if (nameOrPath.empty())
        return false;
    const std::string full = fullPathForFilename(nameOrPath);
    // A full path with the prefix is an entry, found by the look-up or named so by the caller.
    // Anything else is checked on disk, including a name found nowhere, which is then relative to
    // the working directory.
    if (startsWith(full, kPackagePrefix))
        return packageHas(full);
    return isRegularFile(full);
}

bool FileUtils::isDirectoryExist(const std::string& path) const
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::readWhole(const std::string& nameOrPath, const std::function<char*(std::size_t)>& reserve,
                          const std::function<bool(const std::string&)>& fromPackage) const
{
    if (nameOrPath.empty())
        return false;
    if (startsWith(nameOrPath, kPackagePrefix))
        return fromPackage(nameOrPath);
    // Each place is tried by opening the file there: the open, its status and the read
    // are all a file costs, with no look-up before them.
    enum class Outcome { Missing, Read, Failed } outcome = Outcome::Missing;
    // Returning false sends the search on to the next place; returning true ends it, with outcome
    // telling whether the read worked. An existing file that cannot be opened or read therefore
    // ends the search instead of being replaced by one from a later place.
    const auto tryFile = [&](const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT || errno == ENOTDIR || !isRegularFile(path))
                return false;
            Console::log("FileUtils: cannot open %s (errno %d)", path.c_str(), errno);
            outcome = Outcome::Failed;
            return true;
        }
        struct stat st {};
        // Opening a directory for reading can succeed, so the type is checked on the open
        // descriptor; a directory counts as missing.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return false;
        }
        const auto n = static_cast<std::size_t>(st.st_size);
        char* into = reserve(n);
        std::size_t got = 0;
        // One read may return fewer bytes than asked for, and a signal may interrupt it, so it
        // repeats until n bytes are in. A file that ends early leaves got below n and counts as
        // failed.
        while (got < n) {
            const ssize_t r = ::read(fd, into + got, n - got);
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                break;
            got += static_cast<std::size_t>(r);
        }
        ::close(fd);
        outcome = got == n ? Outcome::Read : Outcome::Failed;
        if (outcome == Outcome::Failed)
            Console::log("FileUtils: cannot read %s", path.c_str());
        return true;
    };
    bool entryFound = false, entryRead = false;
    const bool placed = lookUp(nameOrPath, [&](const std::string& path, bool entry) {
        if (!entry)
            return tryFile(path);
        if (!packageHas(path))
            return false;
        // Kept apart from outcome, since a package entry is read by the callback and not by
        // tryFile. A failed entry read does not fall back to the search paths.
        entryFound = true;
        entryRead = fromPackage(path);
        return true;
    });
    if (entryFound)
        return entryRead;
    // Found nowhere (or not a name to look up): the name itself, as a path.
    if (!placed && !tryFile(nameOrPath)) {
        Console::log("FileUtils: file not found: %s", nameOrPath.c_str());
        return false;
    }
    return outcome == Outcome::Read;
}

bool FileUtils::getFileData(const std::string& nameOrPath, std::vector<char>& out) const
{
    out.clear();
    const bool ok = readWhole(
        nameOrPath,
        [&](std::size_t n) {
            out.resize(n);
            return out.data();
        },
        [&](const std::string& entry) {
            // Held during the whole read, so setPackagePath cannot replace the archive meanwhile.
            // The package is tested again here because it may have gone since the look-up.
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_package) {
                Console::log("FileUtils: no package for %s", entry.c_str());
                return false;
            }
            return m_package->readEntry(entry, out);
        });
    // A read that broke off may have left part of the file in the buffer.
    if (!ok)
        out.clear();
    return ok;
}

bool FileUtils::getFileData(const std::string& nameOrPath, FileData& out) const
{
    out = FileData();
    auto reserve = [&](std::size_t n) {
        // An empty file still gets one byte of storage, while size stays 0.
        out.bytes.reset(new std::byte[n ? n : 1]);  // not value-initialised: the read fills it
        out.size = n;
        return out.data();
    };
    const bool ok = readWhole(nameOrPath, reserve, [&](const std::string& entry) {
        std::vector<char> bytes;
        // Picks the vector overload. The entry carries the package prefix, so that call goes
        // straight to the package without another look-up.
        if (!getFileData(entry, bytes))
            return false;
        if (!bytes.empty())
            std::memcpy(reserve(bytes.size()), bytes.data(), bytes.size());
        return true;
    });
    if (!ok)
        out = FileData();
    return ok;
}

std::string FileUtils::getStringFromFile(const std::string& nameOrPath) const
{
    std::vector<char> data;
    if (!getFileData(nameOrPath, data))
        return std::string();
    return std::string(data.begin(), data.end());
}

bool FileUtils::getFileDataFromZip(const std::string& zipPath, const std::string& entry, std::vector<char>& out) const
{
    return ZipArchive::readEntryFromFile(zipPath, entry, out);
}

bool FileUtils::createDirectory(const std::string& path, unsigned mode) const
{
    if (path.empty())
        return false;
    // Makes only the last folder of the path; its parent has to exist.
    if (::mkdir(path.c_str(), static_cast<mode_t>(mode)) == 0)
        return true;
    // A folder that is already there, perhaps just made by another thread, counts as success; a
    // file of that name does not.
    return errno == EEXIST && isDirectoryExist(path);
}

}  // namespace eng
