#include "engine/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

int openRegularFile(const std::string& path, std::string& why)
{
    // Opened without waiting (a pipe's open would wait for a writer), checked, then
    // read in the usual blocking way.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = kNotRegularFile;
        ::close(fd);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

std::string readRegularFile(const std::string& path, std::size_t maxBytes, std::string& out)
{
    out.clear();
    std::string why;
    const int fd = openRegularFile(path, why);
    if (fd < 0)
        return why;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return "larger than " + std::to_string(maxBytes) + " bytes";
    }
    // A file that grows while it is read is read up to the bound and refused past it.
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = std::strerror(errno);
            break;
        }
        if (n == 0)
            break;
        if (static_cast<std::size_t>(n) > maxBytes - out.size()) {
            why = "larger than " + std::to_string(maxBytes) + " bytes";
            break;
        }
        out.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!why.empty())
        out.clear();
    return why;
}

}  // namespace eng
