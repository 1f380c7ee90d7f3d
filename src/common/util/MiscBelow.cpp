// Files named by outside data, resolved below a root folder one component at a
// time with openat and O_NOFOLLOW: a link inside the root (to a file or to a
// folder) is never followed, so nothing outside the root is written, moved or
// deleted, whatever the folder holds.
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "common/util/Misc.h"

namespace Misc {
namespace {

// Owns one descriptor.
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    int get() const { return m_fd; }
    int release()
    {
        int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

std::vector<std::string> components(const std::string& rel)
{
    std::vector<std::string> parts;
    size_t i = 0;
    while (i <= rel.size()) {
        size_t next = rel.find_first_of("/\\", i);
        if (next == std::string::npos)
            next = rel.size();
        if (next > i && rel.compare(i, next - i, ".") != 0)
            parts.push_back(rel.substr(i, next - i));
        i = next + 1;
    }
    return parts;
}

// The folder that holds rel's last component, opened below root (missing
// folders made when create is set); leaf is that component. -1 when rel is
// refused or a folder on the way is missing, a link or no folder.
int openParent(const char* root, const std::string& rel, bool create, std::string& leaf)
{
    if (root == nullptr || !isSafeListPath(rel))
        return -1;
    std::vector<std::string> parts = components(rel);
    if (parts.empty())
        return -1;
    Fd dir(::open(*root ? root : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return -1;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        const char* name = parts[i].c_str();
        int next = ::openat(dir.get(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0 && errno == ENOENT && create) {
            if (::mkdirat(dir.get(), name, 0770) != 0 && errno != EEXIST)
                return -1;
            next = ::openat(dir.get(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (next < 0)
            return -1;
        dir.reset(next);
    }
    leaf = parts.back();
    return dir.release();
}

}  // namespace

FILE* openFileBelow(const char* root, const std::string& rel, const char* mode)
{
    if (mode == nullptr)
        return nullptr;
    const std::string m = mode;
    int flags;
    if (m == "rb")
        flags = O_RDONLY;
    else if (m == "wb")
        flags = O_WRONLY | O_CREAT | O_TRUNC;
    else if (m == "ab+")
        flags = O_RDWR | O_CREAT | O_APPEND;
    else
        return nullptr;
    std::string leaf;
    Fd dir(openParent(root, rel, flags != O_RDONLY, leaf));
    if (dir.get() < 0)
        return nullptr;
    Fd file(::openat(dir.get(), leaf.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0660));
    struct stat st;
    // Only regular files: no fifo, device or folder under a listed name.
    if (file.get() < 0 || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return nullptr;
    ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);
    FILE* f = ::fdopen(file.get(), mode);
    if (f != nullptr)
        file.release();
    return f;
}

bool deleteFileBelow(const char* root, const std::string& rel)
{
    std::string leaf;
    Fd dir(openParent(root, rel, false, leaf));
    // A link is removed itself, never what it points to.
    return dir.get() >= 0 && ::unlinkat(dir.get(), leaf.c_str(), 0) == 0;
}

bool renameFileBelow(const char* root, const std::string& from, const std::string& to)
{
    std::string fromLeaf, toLeaf;
    Fd fromDir(openParent(root, from, false, fromLeaf));
    Fd toDir(openParent(root, to, true, toLeaf));
    struct stat st;
    if (fromDir.get() < 0 || toDir.get() < 0 ||
        ::fstatat(fromDir.get(), fromLeaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return false;
    return ::renameat(fromDir.get(), fromLeaf.c_str(), toDir.get(), toLeaf.c_str()) == 0;
}

int64_t fileLengthBelow(const char* root, const std::string& rel)
{
    std::string leaf;
    Fd dir(openParent(root, rel, false, leaf));
    struct stat st;
    if (dir.get() < 0 || ::fstatat(dir.get(), leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return static_cast<int64_t>(st.st_size);
}

bool readFileAllBelow(const char* root, const std::string& rel, std::vector<char>& out)
{
    out.clear();
    FILE* f = openFileBelow(root, rel, "rb");
    if (f == nullptr)
        return false;
    char buf[8192];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.insert(out.end(), buf, buf + n);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        out.clear();
    return !out.empty();
}

void md5Below(const char* root, const std::string& rel, std::string& out)
{
    if (FILE* f = openFileBelow(root, rel, "rb"))
        md5OfFile(f, out);
}

}  // namespace Misc
