/*
 * Applies the options common to the worker's downloads in one chain on the caller's handle.
 */
#include "update/UpdateTransfer.h"

#include "common/HttpClient/CurlEasy.h"

namespace updatecurl {

namespace {
constexpr const char* kUserAgent = "Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 6.0)";
}

void setWorkerOptions(net::CurlEasy& curl, const char* url, char* errorBuffer, long connectTimeout, long stallSeconds)
{
    // libcurl keeps the errorBuffer pointer and not a copy, so the buffer needs CURL_ERROR_SIZE
    // bytes and must outlive the transfers made with it.
    curl.set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1))
        .set(CURLOPT_ERRORBUFFER, errorBuffer)
        .set(CURLOPT_URL, url)
        .set(CURLOPT_NOPROGRESS, 0L)
        .set(CURLOPT_FOLLOWLOCATION, 1L)
        .set(CURLOPT_AUTOREFERER, 1L)
        .set(CURLOPT_MAXREDIRS, 20L)
        .set(CURLOPT_USERAGENT, kUserAgent)
        .set(CURLOPT_FILETIME, 1L)
        .set(CURLOPT_CONNECTTIMEOUT, connectTimeout)
        .set(CURLOPT_LOW_SPEED_LIMIT, 1L)
        .set(CURLOPT_LOW_SPEED_TIME, stallSeconds);
}

}  // namespace updatecurl
