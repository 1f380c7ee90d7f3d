#include "common/util/CappedFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <utility>

#include "common/util/Log.h"
#include "common/util/Misc.h"
#include "engine/HeapPolicy.h"

namespace {

bool plainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

int64_t nanos(const timespec& at) { return int64_t(at.tv_sec) * 1000000000 + at.tv_nsec; }

// The file systems stamp times at a clock tick; files written within one tick would
// tie. Each file written here gets a stamp later than the one before.
timespec nextStamp()
{
    static std::mutex lock;
    static int64_t last = 0;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::lock_guard<std::mutex> guard(lock);
    last = std::max(last + 1, nanos(now));
    return timespec{static_cast<time_t>(last / 1000000000), static_cast<long>(last % 1000000000)};
}

}  // namespace

CappedFolder::CappedFolder(std::string folder, size_t maxFiles, uint64_t maxBytes, std::vector<std::string> kept)
    : m_folder(std::move(folder)), m_maxFiles(maxFiles), m_maxBytes(maxBytes), m_kept(std::move(kept)),
      m_pool(eng::lastingMemory())
{
}

CappedFolder::Stamp CappedFolder::stampOf(const std::string& folder)
{
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0)
        return Stamp{};
    return Stamp{st.st_dev, st.st_ino, nanos(st.st_mtim), nanos(st.st_ctim)};
}

void CappedFolder::refresh()
{
    const Stamp now = stampOf(m_folder);
    if (m_read && now == m_stamp)
        return;
    m_files.clear();
    m_byAge.clear();
    m_bytes = 0;
    m_read = true;
    m_stamp = now;
    DIR* dir = opendir(m_folder.c_str());
    if (!dir)
        return;
    while (const dirent* found = readdir(dir)) {
        const std::string name = found->d_name;
        if (!plainName(name) || std::find(m_kept.begin(), m_kept.end(), name) != m_kept.end())
            continue;
        struct stat st {};
        if (fstatat(dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        note(name, {nanos(st.st_mtim), uint64_t(st.st_size)});
    }
    closedir(dir);
}

void CappedFolder::note(const std::string& name, Entry entry)
{
    forget(name);
    // The names are made in place, in the pool the containers hand down.
    m_files.emplace(name, entry);
    m_byAge.emplace(entry.modified, name);
    m_bytes += entry.bytes;
}

void CappedFolder::forget(const std::string& name)
{
    const auto found = m_files.find(key(name));
    if (found == m_files.end())
        return;
    m_byAge.erase({found->second.modified, key(name)});
    m_bytes -= found->second.bytes;
    m_files.erase(found);
}

CappedFolder::Usage CappedFolder::usage()
{
    refresh();
    return {m_files.size(), m_bytes};
}

void CappedFolder::makeRoom(const std::string& name, size_t size, std::vector<std::string>* removed)
{
    // The file replaced, and a temporary one of its name, make no room: they are not counted.
    const std::string part = name + Misc::ReplacingFile::kReplacingSuffix;
    size_t count = m_files.size();
    uint64_t bytes = m_bytes;
    for (const std::string& replaced : {name, part}) {
        if (const auto found = m_files.find(key(replaced)); found != m_files.end()) {
            --count;
            bytes -= found->second.bytes;
        }
    }
    for (auto oldest = m_byAge.begin(); oldest != m_byAge.end();) {
        if (count + 1 <= m_maxFiles && bytes + size <= m_maxBytes)
            break;
        const std::string gone(oldest->second);
        ++oldest;
        if (gone == name || gone == part)
            continue;
        const uint64_t goneBytes = m_files.at(key(gone)).bytes;
        if (unlink((m_folder + gone).c_str()) != 0) {
            if (errno != ENOENT)
                continue;
        } else if (removed) {
            removed->push_back(gone);
        }
        // Removed, or already gone: either way it takes no room.
        forget(gone);
        --count;
        bytes -= goneBytes;
    }
}

bool CappedFolder::store(const std::string& name, const void* data, size_t size, std::vector<std::string>* removed)
{
    if (!plainName(name) || std::find(m_kept.begin(), m_kept.end(), name) != m_kept.end()) {
        Log::GetInstance()->error_out("capped folder %s: a name of %zu bytes is refused", m_folder.c_str(),
                                      name.size());
        return false;
    }
    if (size > m_maxBytes || m_maxFiles == 0) {
        Log::GetInstance()->error_out("capped folder %s: %s of %zu bytes is larger than the folder may hold",
                                      m_folder.c_str(), name.c_str(), size);
        return false;
    }
    refresh();
    makeRoom(name, size, removed);
    const std::string path = m_folder + name;
    // Another player's file need not outlive a power cut: it is not synced to the disk.
    Misc::ReplacingFile file(path, false);
    bool written = file.write(data, size) && std::fflush(file.file()) == 0;
    struct stat st {};
    if (written) {
        // Stamped once the bytes are in: a write stamps the file again. The index takes
        // the time as the file system keeps it, as a reading of the folder would.
        const timespec stamp = nextStamp();
        const timespec stamps[2] = {stamp, stamp};
        written = futimens(fileno(file.file()), stamps) == 0 && fstat(fileno(file.file()), &st) == 0;
    }
    if (!written || !file.commit()) {
        Log::GetInstance()->error_out("capped folder: cannot write %s", path.c_str());
        // What the failed write left is read anew.
        m_read = false;
        return false;
    }
    forget(name + Misc::ReplacingFile::kReplacingSuffix);
    note(name, {nanos(st.st_mtim), uint64_t(st.st_size)});
    m_stamp = stampOf(m_folder);
    return true;
}
