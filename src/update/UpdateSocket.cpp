/*
 * Splits URLs by plain string search and probes hosts over IPv4 TCP. parse_url_1 strips the
 * scheme, cuts out the authority without its user part and separates the port, then hands the
 * result to copyOut, which writes it whole or not at all. Both connect functions run openProbe;
 * connect_host passes the open socket to its caller, while connect_host_1 closes it first.
 * fill_mission calls the splitter once for each part of a task.
 */
#include "update/UpdateSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <string>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Bounds the wait for the connection and also stays on the socket as its receive time-out.
constexpr int kTimeoutSeconds = 10;

bool copyOut(const std::string& text, char* out, size_t outSize)
{
    // The extra one is the terminator: a 16-byte buffer takes at most 15 characters.
    if (out == nullptr || text.size() + 1 > outSize)
        return false;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

// The URL after its scheme ("http://" or "ftp://", wherever it first stands).
std::string afterScheme(const std::string& url)
{
    size_t at = url.find("http://");
    if (at != std::string::npos)
        return url.substr(at + 7);
    at = url.find("ftp://");
    if (at != std::string::npos)
        return url.substr(at + 6);
    return url;
}

// The authority (up to the first "/"), without any user part.
std::string hostPort(const std::string& rest)
{
    std::string authority = rest.substr(0, rest.find('/'));
    // Searching from the end drops a user part that itself holds an "@": "u@v@host:80" gives
    // "host:80".
    const size_t at = authority.rfind('@');
    return at == std::string::npos ? authority : authority.substr(at + 1);
}

int openProbe(const char* host, unsigned short port)
{
    addrinfo hints{};
    // The copy into a sockaddr_in further down relies on this restriction to IPv4.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (host == nullptr || *host == '\0' || getaddrinfo(host, nullptr, &hints, &found) != 0 || found == nullptr) {
        std::printf("can't get host\n");
        return -1;
    }
    sockaddr_in address{};
    // Only the first address found is tried, and it has to be copied before the list is freed.
    std::memcpy(&address, found->ai_addr, sizeof address);
    freeaddrinfo(found);
    address.sin_port = htons(port);

    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        std::printf("can't create socket.\n");
        return -1;
    }
    timeval receive{kTimeoutSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &receive, sizeof receive);
    // Non-blocking for the connect alone, so that select can limit the wait; the old flags return
    // before the socket is handed out.
    const int flags = ::fcntl(fd, F_GETFL, 0);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // EINPROGRESS is the normal answer of a non-blocking connect still under way, so it leads
        // to the wait and not to failure.
        if (errno != EINPROGRESS && errno != EAGAIN) {
            ::close(fd);
            return -1;
        }
        fd_set writable;
        FD_ZERO(&writable);
        FD_SET(fd, &writable);
        timeval wait{kTimeoutSeconds, 0};
        // A writable socket counts as reachable, whatever error it holds: a
        // refusal that arrives while connecting still counts.
        if (::select(fd + 1, nullptr, &writable, nullptr, &wait) <= 0) {
            std::printf("can't connect web.\n");
            ::close(fd);
            return -1;
        }
    }
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

}  // namespace

int parse_url_1(const char* url, char* out, unsigned part, size_t outSize)
{
    if (url == nullptr || *url == '\0')
        return -1;
    const std::string text = url;
    switch (part) {
    case 1: {
        const size_t slash = text.rfind('/');
        if (slash == std::string::npos)
            return -1;
        const bool closesPair = slash > 0 && text[slash - 1] == '/';
        const std::string name = closesPair || slash + 1 == text.size() ? "index.html" : text.substr(slash + 1);
        return copyOut(name, out, outSize) ? 0 : -1;
    }
    case 2: {
        const std::string authority = hostPort(afterScheme(text));
        // Without a colon find gives npos, and substr then keeps the whole authority.
        return copyOut(authority.substr(0, authority.find(':')), out, outSize) ? 0 : -1;
    }
    case 3: {
        const std::string rest = afterScheme(text);
        const size_t slash = rest.find('/');
        if (slash == std::string::npos)
            return -1;
        return copyOut(rest.substr(slash), out, outSize) ? 0 : -1;
    }
    case 4: {
        const std::string authority = hostPort(afterScheme(text));
        const size_t colon = authority.find(':');
        if (colon != std::string::npos && colon + 1 < authority.size())
            return copyOut(authority.substr(colon + 1), out, outSize) ? 0 : -1;
        if (text.find("http://") != std::string::npos)
            return copyOut("80", out, outSize) ? 0 : -1;
        if (text.find("ftp://") != std::string::npos)
            return copyOut("21", out, outSize) ? 0 : -1;
        return -1;
    }
    default: return -1;
    }
}

int connect_host_1(const char* host, unsigned short port)
{
    const int fd = openProbe(host, port);
    if (fd < 0)
        return -1;
    ::close(fd);
    // The descriptor is already closed: the number only says that the probe succeeded and must not
    // be used or closed again.
    return fd;
}

int connect_host(const char* host, unsigned short port) { return openProbe(host, port); }

int find_start(const char* response, int length)
{
    if (response == nullptr || length <= 0)
        return -1;
    // The bound keeps the four-byte compare inside the buffer. An empty line at offset 15 of a
    // 19-byte answer ends at 19, which is not below the length, so the result is -1.
    for (int i = 0; i + 3 < length; ++i)
        if (std::memcmp(response + i, "\r\n\r\n", 4) == 0)
            return i + 4 < length ? i + 4 : -1;
    return -1;
}

void showhost(const hostent* host)
{
    if (host == nullptr) {
        std::printf("never find host : ");
        return;
    }
    std::printf("Official host name : %s\n", host->h_name ? host->h_name : "");
    std::printf("Name aliases : ");
    for (char** alias = host->h_aliases; alias && *alias; ++alias)
        std::printf("%s \n", *alias);
    std::printf("IP address:");
    // For other address families the names are printed but no address.
    if (host->h_addrtype == AF_INET) {
        for (char** address = host->h_addr_list; address && *address; ++address) {
            char dotted[INET_ADDRSTRLEN];
            if (inet_ntop(AF_INET, *address, dotted, sizeof dotted))
                std::printf("%s \n", dotted);
        }
    }
}

int fill_mission(Mission* task, const char* url)
{
    if (task == nullptr || url == nullptr || std::strlen(url) >= sizeof task->url) {
        std::printf("bad url.\n");
        return 0;
    }
    std::memcpy(task->url, url, std::strlen(url) + 1);
    char port[16];
    // A URL without a slash after its host has no path and is refused here. After a failure the
    // task keeps the URL and the parts already written.
    if (parse_url_1(url, port, 4, sizeof port) != 0 || parse_url_1(url, task->host, 2, sizeof task->host) != 0 ||
        parse_url_1(url, task->path, 3, sizeof task->path) != 0 ||
        parse_url_1(url, task->fileName, 1, sizeof task->fileName) != 0) {
        std::printf("bad url.\n");
        return 0;
    }
    task->port = static_cast<unsigned short>(std::atoi(port));
    // Both arrays have 256 bytes, so the terminator is copied too. A task filled a second time
    // keeps its first localFile, which is no longer empty.
    if (task->localFile[0] == '\0')
        std::memcpy(task->localFile, task->url, sizeof task->localFile);
    return 1;
}
