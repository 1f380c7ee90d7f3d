// What the update worker's downloads (the single file and the byte ranges)
// set on their handle before their own range, progress and write options.
#pragma once

namespace net {
class CurlEasy;
}

namespace updatecurl {

// HTTP/1.1, the error buffer, the URL, progress reporting on (the caller
// names the callback), redirects followed with the referer set (20 at
// most), the client's user agent, the file time, the connect time-out, and
// a transfer that stalls (under a byte a second) for stallSeconds ends.
void setWorkerOptions(net::CurlEasy& curl, const char* url, char* errorBuffer, long connectTimeout, long stallSeconds);

}  // namespace updatecurl
