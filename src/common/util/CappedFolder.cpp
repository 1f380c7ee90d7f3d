#include "common/util/CappedFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <utility>

#include "common/util/Log.h"
#include "common/util/Misc.h"

namespace {

bool plainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// The file systems stamp times at a clock tick; files written within one tick would
// tie. Each file written here gets a stamp later than the one before.
timespec nextStamp()
{
    static std::mutex lock;
    static int64_t last = 0;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::lock_guard<std::mutex> guard(lock);
    last = std::max(last + 1, int64_t(now.tv_sec) * 1000000000 + now.tv_nsec);
    return timespec{static_cast<time_t>(last / 1000000000), static_cast<long>(last % 1000000000)};
}

}  // namespace

CappedFolder::CappedFolder(std::string folder, size_t maxFiles, uint64_t maxBytes, std::vector<std::string> kept)
    : m_folder(std::move(folder)), m_maxFiles(maxFiles), m_maxBytes(maxBytes), m_kept(std::move(kept))
{
}

std::vector<CappedFolder::Entry> CappedFolder::cappedFiles(const std::string& except) const
{
    std::vector<Entry> files;
    DIR* dir = opendir(m_folder.c_str());
    if (!dir)
        return files;
    const std::string exceptPart = except + Misc::ReplacingFile::kReplacingSuffix;
    while (const dirent* found = readdir(dir)) {
        const std::string name = found->d_name;
        if (!plainName(name) || name == except || name == exceptPart ||
            std::find(m_kept.begin(), m_kept.end(), name) != m_kept.end())
            continue;
        struct stat st {};
        if (fstatat(dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        files.push_back({name, int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, uint64_t(st.st_size)});
    }
    closedir(dir);
    return files;
}

CappedFolder::Usage CappedFolder::usage() const
{
    Usage used;
    for (const Entry& file : cappedFiles(std::string()))
        used = {used.files + 1, used.bytes + file.bytes};
    return used;
}

void CappedFolder::makeRoom(const std::string& name, size_t size, std::vector<std::string>* removed) const
{
    std::vector<Entry> files = cappedFiles(name);
    uint64_t bytes = 0;
    for (const Entry& file : files)
        bytes += file.bytes;
    std::sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) {
        return a.modified != b.modified ? a.modified < b.modified : a.name < b.name;
    });
    size_t count = files.size();
    for (const Entry& oldest : files) {
        if (count + 1 <= m_maxFiles && bytes + size <= m_maxBytes)
            break;
        if (unlink((m_folder + oldest.name).c_str()) != 0)
            continue;
        if (removed)
            removed->push_back(oldest.name);
        --count;
        bytes -= oldest.bytes;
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
    makeRoom(name, size, removed);
    const std::string path = m_folder + name;
    // Another player's file need not outlive a power cut: it is not synced to the disk.
    Misc::ReplacingFile file(path, false);
    bool written = file.write(data, size) && std::fflush(file.file()) == 0;
    if (written) {
        // Stamped once the bytes are in: a write stamps the file again.
        const timespec stamp = nextStamp();
        const timespec stamps[2] = {stamp, stamp};
        written = futimens(fileno(file.file()), stamps) == 0;
    }
    if (!written || !file.commit()) {
        Log::GetInstance()->error_out("capped folder: cannot write %s", path.c_str());
        return false;
    }
    return true;
}
