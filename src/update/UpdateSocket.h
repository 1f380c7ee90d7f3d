// Raw socket helpers of the updater: a URL splitter and a TCP reachability
// probe (ten-second time-outs) that the single-file download asks before it
// starts a transfer.
#pragma once

#include <cstddef>

struct hostent;

// One download task filled from a URL.
struct Mission {
    char url[256] = {};
    unsigned short port = 0;
    char host[128] = {};
    char path[128] = {};
    char fileName[128] = {};
    char localFile[256] = {};  // the URL when left empty
};

// Writes one part of the URL into out (at most outSize bytes with the
// terminator): 1 the file name (after the last "/"; "index.html" when the
// URL ends in "/" or its last "/" closes "//"), 2 the host, 3 the path (from
// the first "/" after the host), 4 the port (from the host part, else "80"
// for http:// and "21" for ftp://). 0 on success; -1 when the part is
// missing or does not fit.
int parse_url_1(const char* url, char* out, unsigned part, size_t outSize);
// The reachability probe: a non-negative number when the connection
// attempt to the host left the socket writable within ten seconds (a refusal
// that arrives during the attempt does so too), -1 otherwise. Nothing stays
// open.
int connect_host_1(const char* host, unsigned short port);
// The same steps; on success the connected socket (blocking) for the caller
// to use and close.
int connect_host(const char* host, unsigned short port);
// The offset just after the first empty line of an HTTP answer, -1 when it
// is not below length.
int find_start(const char* response, int length);
// Prints a resolved host to the standard output.
void showhost(const hostent* host);
// 1, or 0 (with "bad url.") when a part of the URL is missing.
int fill_mission(Mission* task, const char* url);
