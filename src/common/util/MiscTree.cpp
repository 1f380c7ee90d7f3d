/*
 * Walks directory trees without recursion and uses that walk to clear, delete or copy them; it
 * also copies the files named in a list. A list is parsed first, then each entry is checked and
 * copied below the destination. Both kinds of copy set one process-wide state at start and end and
 * look at it between files, which is how terminateTreeMoving stops them from another thread.
 * Attempts, successes and failures, including those for created directories, add up in an
 * OpResult.
 */
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

#include "common/util/Misc.h"
#include "common/util/StringUtil.h"
#include "common/util/tthread.h"
#include "engine/LazyInstance.h"

namespace Misc {
namespace {

// Tree-copy state: 0 idle, 1 copying, 2 stop requested. Its lock is never
// destroyed: the updater's copy thread may still run while the statics are
// destroyed at exit.
struct MoveLock {
    tthread::mutex lock;
};

tthread::mutex& moveLock() { return eng::leakedInstance<MoveLock>()->lock; }

// Read and written only under moveLock, as the copying thread and the one that asks for a stop may
// differ.
int gMoveState = 0;

void setMoveState(int s)
{
    tthread::lock_guard<tthread::mutex> g(moveLock());
    gMoveState = s;
}

int moveState()
{
    tthread::lock_guard<tthread::mutex> g(moveLock());
    return gMoveState;
}

void count(OpResult& r, bool ok)
{
    if (ok)
        ++r.m_succeededCount;
    else
        ++r.m_failedCount;
}

// With a reporter, its copyFile decides how the file is copied; the default version calls
// Misc::copyFile.
bool copyWith(TreeMoveReporter* reporter, const char* src, const char* dst, bool overwrite)
{
    return reporter ? reporter->copyFile(src, dst, overwrite) : Misc::copyFile(src, dst, overwrite);
}

// Creates the directory part of target (up to its last separator) when it
// is missing, counting the attempt.
void ensureParent(const std::string& target, bool backslashToo, OpResult& r)
{
    size_t sep = target.rfind('/');
    // Backslashes are searched only when the path holds no slash at all.
    if (sep == std::string::npos && backslashToo)
        sep = target.rfind('\\');
    if (sep == std::string::npos)
        return;
    // Keeps the separator: "out/a/b.txt" gives "out/a/". createDirectories trims it again.
    std::string dir = target.substr(0, sep + 1);
    if (isDirectory(dir.c_str()))
        return;
    ++r.m_attemptedCount;
    count(r, createDirectories(dir.c_str()));
}

// No part of rel below root may be a link: following one could write
// outside the destination.
bool noLinkBelow(const std::string& root, const std::string& rel)
{
    // Parts are appended straight to root, so it must end with a separator: "out/" and "a/b" check
    // "out/a", then "out/a/b". Root itself is not checked.
    std::string path = root;
    size_t i = 0;
    while (i < rel.size()) {
        size_t next = rel.find('/', i);
        if (next == std::string::npos)
            next = rel.size();
        path.append(rel, i, next - i);
        struct stat st;
        // lstat describes the link itself, where stat would describe its target.
        if (lstat(path.c_str(), &st) != 0)
            return true;  // the rest does not exist yet
        if (S_ISLNK(st.st_mode))
            return false;
        path += '/';
        i = next + 1;
    }
    return true;
}

// Creates a missing destination root as one counted attempt; false when it
// cannot be created.
bool ensureRoot(const char* dst, OpResult& r)
{
    if (isDirectory(dst))
        return true;
    // Sets the count instead of adding to it, so the caller must pass a fresh result.
    r.m_attemptedCount = 1;
    bool ok = createDirectories(dst);
    count(r, ok);
    return ok;
}

// Copies each regular file the walk passes in. Directories are made only as parents of files, so
// an empty source directory is not recreated. The result is held by reference and must outlive the
// walker.
class CopyWalker : public TreeWalker {
public:
    CopyWalker(const std::string& dst, const std::string& base, bool overwrite, TreeMoveReporter* reporter,
               OpResult& result)
        : m_dst(dst), m_base(base), m_overwrite(overwrite), m_reporter(reporter), m_result(result)
    {
    }

    bool operator()(bool isDirectory, const char* path) override
    {
        if (!isDirectory)
            copyOne(path);
        // Returning false ends the whole walk. The check comes after the copy, so the file in hand
        // is finished first.
        return moveState() != 2;
    }

private:
    void copyOne(const char* path)
    {
        std::string p = path;
        std::string rel;
        if (m_base.empty()) {
            // Without a base, everything up to the first separator is dropped: "src/a/b.txt"
            // becomes "a/b.txt", and "/data/x" becomes "data/x".
            size_t cut = p.find('/');
            if (cut == std::string::npos)
                cut = p.find('\\');
            rel = cut == std::string::npos ? p : p.substr(cut + 1);
        } else {
            // The first occurrence of the base counts: with "assets", "/d/assets/img/a.png" gives
            // "img/a.png". The + 1 skips the separator, and std::min keeps substr from throwing
            // when the path ends with the base.
            size_t at = p.find(m_base);
            rel = at == std::string::npos ? p : p.substr(std::min(p.size(), at + m_base.size() + 1));
        }
        std::string target = m_dst + rel;
        ensureParent(target, true, m_result);
        // A filtered file is neither counted nor reported, though its parent directory has been
        // made by now.
        if (m_reporter && m_reporter->filter(path))
            return;
        ++m_result.m_attemptedCount;
        bool ok = copyWith(m_reporter, path, target.c_str(), m_overwrite);
        count(m_result, ok);
        if (m_reporter)
            (*m_reporter)(target.c_str(), ok);
    }

    std::string m_dst;
    std::string m_base;
    bool m_overwrite;
    TreeMoveReporter* m_reporter;
    OpResult& m_result;
};

// Deletes files during the walk but only notes directories, which cannot be removed until they are
// empty.
class ClearWalker : public TreeWalker {
public:
    bool operator()(bool isDirectory, const char* path) override
    {
        if (isDirectory)
            dirs.push_back(path);
        else
            deleteFile(path);
        return true;
    }
    std::vector<std::string> dirs;
};

}  // namespace

bool TreeWalker::operator()(bool, const char* path)
{
    trace("%s\n", path);
    return true;
}

bool TreeMoveReporter::copyFile(const char* src, const char* dst, bool overwrite)
{
    return Misc::copyFile(src, dst, overwrite);
}

bool TreeMoveReporter::filter(const char*) { return false; }

void TreeMoveReporter::operator()(const char* path, bool succeeded)
{
    trace("copy file: %s %s\n", path, succeeded ? "succeeded" : "failed");
}

// Keeps the directories still to be read on a stack. A directory is passed to the walker when it
// is found, before its own content, so parents come before children. One that cannot be opened is
// skipped.
void treeWalk(const char* root, TreeWalker& walker)
{
    if (!root)
        return;
    std::vector<std::string> stack{root};
    while (!stack.empty()) {
        std::string dir = std::move(stack.back());
        stack.pop_back();
        DIR* d = opendir(dir.c_str());
        if (!d)
            continue;
        std::string prefix = dir;
        if (prefix.empty() || prefix.back() != '/')
            prefix += '/';
        while (struct dirent* e = readdir(d)) {
            if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
                continue;
            std::string path = prefix + e->d_name;
            bool go = true;
            // Links and other special entries are neither entered nor passed to the walker, so the
            // walk does not leave the tree through a link.
            if (e->d_type == DT_DIR) {
                stack.push_back(path);
                go = walker(true, path.c_str());
            } else if (e->d_type == DT_REG) {
                go = walker(false, path.c_str());
            }
            // False from the walker stops everything; it does not merely skip one directory.
            if (!go) {
                closedir(d);
                return;
            }
        }
        closedir(d);
    }
}

bool clearDirectory(const char* path)
{
    if (!isDirectory(path))
        return false;
    ClearWalker walker;
    treeWalk(path, walker);
    // Backwards, because the walk noted parents first: for "a" and "a/b", "a/b" has to go before
    // "a" can be removed.
    for (auto it = walker.dirs.rbegin(); it != walker.dirs.rend(); ++it)
        deleteFile(it->c_str());
    // True says only that path was a directory; single deletions are not checked. deleteDirectory
    // still notices leftovers, as removing a directory that is not empty fails.
    return true;
}

bool deleteDirectory(const char* path) { return clearDirectory(path) && deleteFile(path); }

OpResult treeMove(const char* src, const char* dst, const char* base, bool overwrite, TreeMoveReporter* reporter)
{
    OpResult result;
    // A source that is no directory gives an untouched result, while a root that cannot be created
    // gives one attempt and one failure.
    if (!isDirectory(src) || !dst || !ensureRoot(dst, result))
        return result;
    std::string target = dst;
    // CopyWalker appends relative paths directly, so the target has to end with a separator.
    if (target.empty() || (target.back() != '/' && target.back() != '\\'))
        target += '/';
    setMoveState(1);
    CopyWalker walker(target, base ? base : "", overwrite, reporter, result);
    treeWalk(src, walker);
    setMoveState(0);
    return result;
}

// Accepts only relative paths without a ".." component, with either separator: "a\..\b" is
// refused, "a..b/c" is accepted. A zero byte is refused because C calls would end the path there
// and use another name than the one checked.
bool isSafeListPath(const std::string& path)
{
    if (path.empty() || path[0] == '/' || path[0] == '\\' || path.find('\0') != std::string::npos)
        return false;
    size_t i = 0;
    while (i <= path.size()) {
        size_t next = path.find_first_of("/\\", i);
        if (next == std::string::npos)
            next = path.size();
        if (next - i == 2 && path.compare(i, 2, "..") == 0)
            return false;
        i = next + 1;
    }
    return true;
}

OpResult treeMoveWithList(const FileList& list, const char* srcRoot, const char* dstRoot, const char* dstSub,
                          bool overwrite, TreeMoveReporter* reporter)
{
    OpResult result;
    if (!dstRoot || !*dstRoot || !ensureRoot(dstRoot, result))
        return result;
    std::string source = srcRoot && *srcRoot ? StringUtil::standardisePath(srcRoot) : std::string();
    std::string target = StringUtil::standardisePath(dstRoot);
    std::string sub = dstSub && *dstSub ? StringUtil::standardisePath(dstSub) : std::string();
    target = StringUtil::standardisePath(target + sub);

    setMoveState(1);
    for (const std::string& entry : list.m_files) {
        // After a stop request the remaining entries are not counted at all.
        if (moveState() == 2)
            break;
        std::string from = source + entry;
        // A refused entry counts as one failed attempt, and the loop goes on with the next. The
        // check has to come before ensureParent, which would already create directories.
        if (!isSafeListPath(entry) || !noLinkBelow(target, entry)) {
            ++result.m_attemptedCount;
            ++result.m_failedCount;
            Log::GetInstance()->error_out("file list entry outside the destination refused: %s", entry.c_str());
            if (reporter)
                (*reporter)(from.c_str(), false);
            continue;
        }
        std::string to = target + entry;
        ensureParent(to, false, result);
        ++result.m_attemptedCount;
        bool ok = copyWith(reporter, from.c_str(), to.c_str(), overwrite);
        count(result, ok);
        if (reporter)
            (*reporter)(from.c_str(), ok);
    }
    setMoveState(0);
    return result;
}

OpResult treeMoveWithList(const char* listPath, const char* srcRoot, const char* dstRoot, const char* dstSub,
                          bool overwrite, TreeMoveReporter* reporter)
{
    // Reading the list counts as one attempt of its own and is added to the copy's result. If it
    // fails, the list is empty and the copy loop has nothing to do.
    OpResult read;
    FileList list;
    read.m_attemptedCount = 1;
    bool ok = readFileListFile(listPath, &list);
    count(read, ok);
    return read + treeMoveWithList(list, srcRoot, dstRoot, dstSub, overwrite, reporter);
}

bool readFileListFile(const char* path, FileList* list)
{
    if (!path || !*path || !list || !isFile(path))
        return false;
    std::vector<char> bytes;
    // The result can be ignored: a failed read leaves bytes empty, which the next call refuses.
    readFileAll(path, bytes);
    return readFileListFileFromMemory(bytes, list);
}

// Expects a header line with the count and the total size, then one path per line; the text ends
// at the first zero byte. Until a header gives a count other than zero, lines are tried as headers
// and not stored as paths.
bool readFileListFileFromMemory(const std::vector<char>& bytes, FileList* list)
{
    if (!list || bytes.empty())
        return false;
    *list = FileList();
    const char* data = bytes.data();
    const void* zero = std::memchr(data, 0, bytes.size());
    size_t end = zero ? static_cast<size_t>(static_cast<const char*>(zero) - data) : bytes.size();
    size_t p = 0;
    while (p < end) {
        size_t lineEnd = p;
        while (lineEnd < end && data[lineEnd] != '\r' && data[lineEnd] != '\n')
            ++lineEnd;
        size_t s = p;
        while (s < lineEnd && (data[s] == ' ' || data[s] == '\t'))
            ++s;
        // Skips blank lines, including the empty piece between the two characters of a CRLF.
        // Leading blanks are dropped, trailing ones stay in the path.
        if (s < lineEnd) {
            std::string line(data + s, lineEnd - s);
            if (list->m_fileCount == 0) {
                std::vector<std::string> pieces;
                StringUtil::split(pieces, line, ", ");
                if (pieces.size() >= 2) {
                    auto toInt32 = [](const std::string& t) {
                        // Clamped before the cast, so "3000000000" gives 2147483647 instead of a
                        // wrapped negative number.
                        long long v = std::strtoll(t.c_str(), nullptr, 10);
                        if (v > INT_MAX)
                            v = INT_MAX;
                        if (v < INT_MIN)
                            v = INT_MIN;
                        return static_cast<int32_t>(v);
                    };
                    list->m_fileCount = toInt32(pieces[0]);
                    // Going through uint32_t keeps the size from being negative: "-1" becomes
                    // 4294967295.
                    list->m_totalSize = static_cast<int64_t>(static_cast<uint32_t>(toInt32(pieces[1])));
                    if (list->m_fileCount > 0) {
                        // The count comes from the file: reserve no more than
                        // the rest of the text could hold.
                        size_t most = (end - lineEnd) / 2 + 1;
                        // A path needs at least one character and a line end, so 10 remaining
                        // bytes reserve at most 10 / 2 + 1 = 6 entries, whatever the header says.
                        list->m_files.reserve(std::min(static_cast<size_t>(list->m_fileCount), most));
                    }
                }
            } else {
                list->m_files.push_back(std::move(line));
            }
        }
        p = lineEnd + 1;
    }
    return true;
}

// Already false once a stop is requested, even if the copy is still finishing a file.
bool isTreeMoving() { return moveState() == 1; }

bool terminateTreeMoving()
{
    // Test and change share one lock. Otherwise the copy could end in between, and the late 2
    // would replace the idle state.
    tthread::lock_guard<tthread::mutex> g(moveLock());
    if (gMoveState != 1)
        return false;
    gMoveState = 2;
    return true;
}

}  // namespace Misc
