/*
 * Wraps stdio and POSIX calls in helpers that take paths and report failure through their return
 * value or an untouched output: tests, copying, deleting, directory creation, whole-file reads and
 * writes, zip entry reads, sleeping and MD5 sums. ReplacingFile collects output under the target's
 * path plus a suffix. Its write calls come first, then one commit renames the result over the
 * target; destroying it without a commit discards the temporary file.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "common/util/Md5.h"
#include "common/util/Misc.h"
#include "engine/Time.h"

namespace Misc {
namespace {

// Longest path trimmedPath accepts, in bytes without the terminating zero.
constexpr size_t kMaxPath = 511;

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// The path without one trailing separator; false for a null, empty or
// over-long path.
bool trimmedPath(const char* path, std::string& out)
{
    if (!path || !*path)
        return false;
    size_t len = std::strlen(path);
    if (len > kMaxPath)
        return false;
    out.assign(path, len);
    // A lone separator is kept so that the root stays the root. Only one is removed: "a//" becomes
    // "a/".
    if (out.size() > 1 && isSeparator(out.back()))
        out.pop_back();
    return true;
}

}  // namespace

bool isFile(const char* path)
{
    struct stat st;
    // stat follows links, so a link to a regular file counts as a file.
    return path && stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const char* path)
{
    std::string p;
    if (!trimmedPath(path, p))
        return false;
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

uint32_t getFileLength(const char* path)
{
    struct stat st;
    if (!path || stat(path, &st) != 0)
        return 0;
    // Larger sizes are capped instead of wrapping: 5 GiB would otherwise come out as 1 GiB. A
    // result of 0 stands for an empty file as well as for a failed stat.
    if (static_cast<uint64_t>(st.st_size) > 0xFFFFFFFFu)
        return 0xFFFFFFFFu;
    return static_cast<uint32_t>(st.st_size);
}

// std::remove also removes an empty directory, which clearDirectory and deleteDirectory rely on.
bool deleteFile(const char* path) { return path && std::remove(path) == 0; }

bool renameFile(const char* from, const char* to) { return from && to && std::rename(from, to) == 0; }

bool copyFile(const char* src, const char* dst, bool overwrite)
{
    if (!src || !dst || src == dst || std::strcmp(src, dst) == 0 || !isFile(src))
        return false;
    struct stat srcStat, dstStat;
    if (stat(src, &srcStat) != 0)
        return false;
    if (stat(dst, &dstStat) == 0) {
        // Opening the same file for writing would truncate the source.
        if (dstStat.st_dev == srcStat.st_dev && dstStat.st_ino == srcStat.st_ino)
            return false;
        if (!overwrite && S_ISREG(dstStat.st_mode))
            return false;
    }
    FILE* in = std::fopen(src, "rb");
    if (!in)
        return false;
    FILE* out = std::fopen(dst, "wb");
    if (!out) {
        std::fclose(in);
        return false;
    }
    char buf[4096];
    size_t readTotal = 0, writtenTotal = 0;
    bool failed = false;
    while (!std::feof(in)) {
        // End of file shows only after a read hits it. An 8192-byte file takes three rounds, the
        // last with n == 0, where the empty write also returns 0 and passes the check below.
        size_t n = std::fread(buf, 1, sizeof buf, in);
        if (std::ferror(in)) {
            failed = true;
            break;
        }
        readTotal += n;
        size_t w = std::fwrite(buf, 1, n, out);
        writtenTotal += w;
        if (w != n || std::ferror(out)) {
            failed = true;
            break;
        }
    }
    bool inClosed = std::fclose(in) == 0;
    // fclose writes out what stdio still buffers, so an error such as a full disk may show only
    // here. Both files are closed before the result is judged.
    bool outClosed = std::fclose(out) == 0;
    if (!failed && inClosed && outClosed && readTotal == writtenTotal)
        return true;
    // A partial copy is not left behind under the destination name.
    std::remove(dst);
    return false;
}

bool createDirectory(const char* path) { return path && *path && mkdir(path, 0770) == 0; }

// Builds the path up one component at a time and creates what is missing. "/a//b/" is trimmed to
// "/a//b" and then tried as "/a" and "/a/b"; backslashes become slashes the same way.
bool createDirectories(const char* path)
{
    std::string p;
    if (!trimmedPath(path, p))
        return false;
    if (isDirectory(p.c_str()))
        return true;
    // An absolute path stays absolute; a relative one is resolved against
    // the working directory.
    std::string prefix = isSeparator(p[0]) ? "/" : "";
    bool first = true;
    size_t i = 0;
    while (i < p.size()) {
        while (i < p.size() && isSeparator(p[i]))
            ++i;
        size_t start = i;
        while (i < p.size() && !isSeparator(p[i]))
            ++i;
        if (i == start)
            break;
        if (!first)
            prefix += '/';
        prefix.append(p, start, i - start);
        first = false;
        // Also fails when a file already has this name. Directories made for earlier components
        // stay.
        if (!isDirectory(prefix.c_str()) && !createDirectory(prefix.c_str()))
            return false;
    }
    return true;
}

// An empty file gives false just like a failed read, so callers cannot tell the two apart.
bool readFileAll(const char* path, std::vector<char>& out)
{
    out.clear();
    if (!path)
        return false;
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return false;
    long start = std::ftell(f);
    long length = -1;
    if (start >= 0 && std::fseek(f, 0, SEEK_END) == 0) {
        length = std::ftell(f);
        std::fseek(f, start, SEEK_SET);
    }
    if (length > start) {
        // The size comes from the file, so a failed allocation is turned into false here, with the
        // file closed first.
        try {
            out.resize(static_cast<size_t>(length - start));
        } catch (...) {
            out.clear();
            std::fclose(f);
            return false;
        }
        size_t n = std::fread(out.data(), 1, out.size(), f);
        // Shrinks the buffer to what was really read, in case the read came up short.
        out.resize(n);
    }
    std::fclose(f);
    return !out.empty();
}

bool writeFileAll(const char* path, const void* data, size_t size)
{
    if (!path || (!data && size))
        return false;
    const char* sep = nullptr;
    for (const char* p = path; *p; ++p)
        if (isSeparator(*p))
            sep = p;
    // A separator at the very start is skipped, since "/x" would leave an empty directory name.
    if (sep && sep != path) {
        std::string dir(path, static_cast<size_t>(sep - path));
        // Makes only the last directory level. The result is ignored because the directory may
        // already exist; if it is still missing, the fopen below fails.
        mkdir(dir.c_str(), 0770);
    }
    FILE* f = std::fopen(path, "wb");
    if (!f)
        return false;
    // Null data with size 0 is allowed and leaves an empty file.
    size_t n = size ? std::fwrite(data, 1, size, f) : 0;
    bool closed = std::fclose(f) == 0;
    return n == size && closed;
}

ReplacingFile::ReplacingFile(std::string path, bool durable) : m_path(std::move(path)), m_durable(durable)
{
    m_file = std::fopen((m_path + kReplacingSuffix).c_str(), "wb");
}

ReplacingFile::~ReplacingFile()
{
    if (!m_file)
        return;
    std::fclose(m_file);
    std::remove((m_path + kReplacingSuffix).c_str());
}

bool ReplacingFile::write(const void* data, size_t size)
{
    // A failure sticks: once m_ok is false, later writes are skipped and commit drops the
    // temporary file.
    m_ok = m_ok && m_file && (size == 0 || std::fwrite(data, 1, size, m_file) == size);
    return m_ok;
}

bool ReplacingFile::commit()
{
    if (!m_file)
        return false;
    // The order matters: fflush hands the stdio buffer to the system, fsync puts it on disk when
    // durable is set, and only then may the rename make it visible under the target name.
    bool ok = m_ok && std::fflush(m_file) == 0;
    ok = (!m_durable || ::fsync(fileno(m_file)) == 0) && ok;
    ok = std::fclose(m_file) == 0 && ok;
    // Cleared so that the destructor does not close the file again and a second commit returns
    // false.
    m_file = nullptr;
    const std::string temp = m_path + kReplacingSuffix;
    // On POSIX the rename replaces the target in one step, so a reader opens either the old
    // content or the new.
    if (ok && std::rename(temp.c_str(), m_path.c_str()) == 0)
        return true;
    std::remove(temp.c_str());
    return false;
}

bool isFileInZip(const char* zip, const char* entry)
{
    if (!zip || !*zip || !entry || !*entry)
        return false;
    eng::ZipArchive archive;
    return archive.open(zip) && archive.hasEntry(entry);
}

bool readFileAllFromZip(const char* zip, const char* entry, std::vector<char>& out)
{
    out.clear();
    if (!zip || !*zip || !entry || !*entry)
        return false;
    return eng::ZipArchive::readEntryFromFile(zip, entry, out);
}

void sleep(int ms)
{
    if (ms <= 0)
        return;
    struct timespec t;
    t.tv_sec = ms / 1000;
    t.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
    // When a signal interrupts the wait, nanosleep stores the remaining time in t, so the loop
    // sleeps only the rest. For 1500 ms, t starts as 1 s and 500000000 ns.
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

int64_t getGlobalTimeMS() { return eng::Time::currentMillis(); }

void md5(const char* path, std::string& out)
{
    if (path)
        md5OfFile(std::fopen(path, "rb"), out);
}

// Takes over f and closes it. On a null f or a read error, out keeps its earlier value.
void md5OfFile(FILE* f, std::string& out)
{
    if (!f)
        return;
    Md5 sum;
    char buf[8192];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        sum.update(buf, n);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (!failed)
        out = sum.hexDigest();
}

}  // namespace Misc
