// Files out of the application package: the seeding of the version files,
// the resource copy step and a multi-threaded copy of the listed package
// files; small file tools.
#include <dirent.h>
#include <sys/stat.h>
#include <sys/statfs.h>

#include <cstdio>
#include <memory>
#include <tinyxml2.h>

#include "common/util/Misc.h"
#include "common/util/StringUtil.h"
#include "common/util/tthread.h"
#include "engine/FileUtils.h"
#include "update/CupdateProcess.h"
#include "update/UpdateLog.h"
#include "update/updateGlobal.h"

namespace {

using Guard = tthread::lock_guard<tthread::mutex>;

constexpr size_t kApkBlock = 3072;
constexpr int kCopyThreads = 20;

// Tests by opening, so an existing but empty file counts as readable.
bool canRead(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return false;
    std::fclose(f);
    return true;
}

// One instance on the stack of copyAssest_apk_to_sdcard is shared by all its threads. They only
// read it, and it outlives them because they are joined before that method returns.
struct CopyArgs {
    CupdateProcess* process;
    std::string root;
};

}  // namespace

// Seeds the file only when none can be read. A copy already in the documents folder is kept, so
// versions recorded there are not reset to those of the package.
int CupdateProcess::copyLocalVersionToResource()
{
    if (canRead(m_documentsPath + "localVersion.xml"))
        return 0;
    return copyFile_apk_to_sdcard(m_packageResPath + "localVersion.xml", m_documentsPath + "localVersion.xml");
}

int CupdateProcess::copyAppVersionToResource()
{
    if (canRead(m_documentsPath + "appVersion.xml"))
        return 0;
    return copyFile_apk_to_sdcard(m_packageResPath + "appVersion.xml", m_documentsPath + "appVersion.xml");
}

// Reads the whole source into memory, then writes it in blocks so that progress can be shown
// between them. An empty source skips the loop, which also keeps the percentage from dividing by
// zero.
int CupdateProcess::copyFile_apk_to_sdcard(const std::string& source, const std::string& destination)
{
    std::vector<char> data;
    if (source.empty() || !eng::FileUtils::getInstance()->getFileData(source, data)) {
        logUtil("--ERROR-2-  can't open ->%s", source.c_str());
        setUpdateError(UPDATE_ERROR_BAD_DATA);
        return -1;
    }
    // The version files are read at every start: one cut by a kill would stay.
    Misc::ReplacingFile out(destination);
    if (out.file() == nullptr) {
        logUtil("--ERROR-2-  can't open ->%s", destination.c_str());
        return -1;
    }
    const bool trackPercent = source == "base_res";
    size_t written = 0;
    bool ok = true;
    while (written < data.size() && ok) {
        const size_t n = data.size() - written < kApkBlock ? data.size() - written : kApkBlock;
        ok = out.write(data.data() + written, n);
        written += n;
        // For 10000 bytes the blocks of 3072 give 30, 61, 92 and finally 100; the fraction is cut
        // off, not rounded.
        if (trackPercent)
            set_copy_file_percent(static_cast<int32_t>(static_cast<float>(written) / data.size() * 100.f));
    }
    ok = out.commit() && ok;
    // The result is also measured on the storage: a destination shorter than the data is a failure
    // even if the writes reported none.
    if (!ok || getFileSize(destination) < static_cast<double>(data.size())) {
        setUpdateError(UPDATE_ERROR_LOCAL_FILE);
        return -1;
    }
    return 0;
}

int CupdateProcess::copyFile(const std::string& source, const std::string& destination)
{
    Misc::ReplacingFile out(destination);
    if (out.file() == nullptr) {
        logUtil("--ERROR-2-  can't fout ->%s", destination.c_str());
        return -3;
    }
    if (FILE* in = std::fopen(source.c_str(), "rb")) {
        char block[1024];
        size_t n;
        while ((n = std::fread(block, 1, sizeof block, in)) > 0)
            out.write(block, n);
        std::fclose(in);
    }
    out.commit();
    // Both sizes are read back after the commit. A shorter destination sets the local file error
    // and returns -1, while -3 above means the destination could not be opened.
    if (getFileSize(destination) < getFileSize(source)) {
        setUpdateError(UPDATE_ERROR_LOCAL_FILE);
        return -1;
    }
    return 0;
}

int CupdateProcess::copyResToDoc()
{
    setUpdateProgress(UPDATE_PROGRESS_COPYING);
    // The trailing slash makes genPath create the resource folder itself and not just its parents.
    genPath(m_documentsPath + m_localResPath + "/");
    // Counting starts at 1, so 12 files give a total of 13, and the total is not 0 even when the
    // package folder cannot be opened.
    int count = 1;
    fileNumAtPath(m_packageResPath, &count);
    m_copyFileTotal = count;
    copyDir(m_packageResPath, 0);  // the Java part copies the files
    updateLocalVersion2();
    setUpdateProgress(UPDATE_PROGRESS_COPIED);
    return 0;
}

int CupdateProcess::copyDir(const std::string&, int) { return 0; }

// Adds to *count without resetting it, which lets the recursion share one counter; the caller sets
// the start value. A null count walks the tree without counting.
void CupdateProcess::fileNumAtPath(const std::string& folder, int* count)
{
    DIR* dir = folder.empty() ? nullptr : ::opendir(folder.c_str());
    if (dir == nullptr) {
        logUtil("--ERROR-2-  can't opendir %s", folder.c_str());
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        // Skips "." and "..", which would make the recursion endless, and hidden entries with
        // them.
        if (entry->d_name[0] == '.')
            continue;
        const std::string path = folder + (folder.back() == '/' ? "" : "/") + entry->d_name;
        struct stat st {};
        // lstat does not follow links, so a symbolic link is neither counted nor entered and
        // cannot lead the walk in a circle.
        if (::lstat(path.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            fileNumAtPath(path + "/", count);
        else if (S_ISREG(st.st_mode) && count)
            ++*count;
    }
    ::closedir(dir);
}

int CupdateProcess::getPathFreeSpace(const std::string& path)
{
    struct statfs info {};
    if (path.empty() || ::statfs(path.c_str(), &info) != 0)
        return 0;
    // Whole MiB, rounded down: 262144 free blocks of 4096 bytes give 1024. Both factors are
    // widened first, since the product would overflow 32 bits at 4 GiB. A failed query returns 0,
    // the same as a full disk.
    return static_cast<int>((static_cast<uint64_t>(info.f_bfree) * static_cast<uint64_t>(info.f_bsize)) >> 20);
}

// Anything that cannot be read as a version file counts as old: an empty file, one that does not
// parse, or one without the local_base_res_version element.
bool CupdateProcess::isOldVersion0621()
{
    const std::string path = m_documentsPath + "localVersion.xml";
    if (getFileSize(path) == 0)
        return true;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS || doc.RootElement() == nullptr)
        return true;
    return doc.RootElement()->FirstChildElement("local_base_res_version") == nullptr;
}

bool CupdateProcess::isFinishedUpdateFullResource() const
{
    return m_localBaseResVersion == "3.0" || m_localBaseResVersion == "Last";
}

int CupdateProcess::copyAssest_apk_to_sdcard(const std::string& destinationRoot)
{
    std::vector<char> list;
    if (!eng::FileUtils::getInstance()->getFileData("filemap.bin", list))
        return -1;
    std::vector<std::string> paths;
    std::string current;
    // Each path is closed by a semicolon: "a/b.png;c/d.png;" gives two. Text after the last
    // semicolon is not taken.
    for (char c : list) {
        if (c != ';') {
            current += c;
            continue;
        }
        // A listed path stays below the destination.
        if (current.find('/') != std::string::npos && current.size() < 512 && Misc::isSafeListPath(current))
            paths.push_back(current);
        else if (!current.empty())
            logUtil("--ERROR-2- refused package path %s", current.c_str());
        current.clear();
    }
    {
        // The list and both counters change under one lock, so a reader holding it does not see a
        // new total beside an old count. This happens before the first thread starts.
        Guard guard(updateProgressLock());
        m_assetFileList = paths;
        m_unpackTotalSize = static_cast<int32_t>(paths.size());
        m_unZipedSize = 0;
    }
    if (paths.empty())
        return 0;
    CopyArgs args{this, StringUtil::standardisePath(destinationRoot)};
    std::vector<std::unique_ptr<tthread::thread>> threads;
    for (int i = 0; i < kCopyThreads; ++i) {
        threads.push_back(
            std::make_unique<tthread::thread>([](void* a) { copyAssest_apk_to_sdcard_thread(a); }, &args));
        // Spaces out the thread starts; threads already running take paths from the list
        // meanwhile.
        Misc::sleep(m_threadStartDelayMs);
    }
    for (auto& thread : threads)
        thread->join();
    return 0;
}

// Each thread keeps asking for the next path until it gets an empty one. No work is divided up
// beforehand, so a thread with small files simply takes more of them.
void* CupdateProcess::copyAssest_apk_to_sdcard_thread(void* argument)
{
    CopyArgs* args = static_cast<CopyArgs*>(argument);
    for (;;) {
        const std::string path = args->process->get_a_Assest_file_path();
        if (path.empty())
            return nullptr;
        std::vector<char> data;
        eng::FileUtils::getInstance()->getFileData(path, data);
        FILE* out = Misc::openFileBelow(args->root.c_str(), path, "wb");
        if (out == nullptr)
            return nullptr;
        if (!data.empty())
            std::fwrite(data.data(), 1, data.size(), out);
        std::fclose(out);
    }
}

// Taking the path and counting it happen under one lock, so no list element goes to two threads.
// Paths leave from the back, which makes the last listed file the first copied. The counter rises
// when a path is handed out, so it can run ahead of the files actually written.
std::string CupdateProcess::get_a_Assest_file_path()
{
    Guard guard(updateProgressLock());
    if (m_assetFileList.empty())
        return std::string();
    std::string path = m_assetFileList.back();
    m_assetFileList.pop_back();
    ++m_unZipedSize;
    return path;
}
