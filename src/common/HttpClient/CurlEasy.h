// One libcurl easy handle, cleaned up with its scope, with what every
// transfer of the client shares: libcurl never uses signals (the transfers
// run on workers beside other threads). Each user sets its own options on
// top: time-outs, redirects, ranges, progress and write callbacks.
#pragma once

#include <curl/curl.h>

namespace net {

class CurlEasy {
public:
    // A new handle with the shared options; null (false) when libcurl cannot make one.
    CurlEasy();
    ~CurlEasy();
    CurlEasy(const CurlEasy&) = delete;
    CurlEasy& operator=(const CurlEasy&) = delete;

    CURL* handle() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

    // Sets one option. Every call sets its option; error() keeps the first
    // failure since the handle was made or reset.
    template <class Value>
    CurlEasy& set(CURLoption option, Value value)
    {
        const CURLcode code = m_handle ? curl_easy_setopt(m_handle, option, value) : CURLE_FAILED_INIT;
        if (m_error == CURLE_OK)
            m_error = code;
        return *this;
    }
    // CURLE_OK, or the first set that failed.
    CURLcode error() const { return m_error; }

    // Every option back to libcurl's default, then the shared ones again; the
    // failure is forgotten.
    void reset();

    CURLcode perform() { return curl_easy_perform(m_handle); }

private:
    void setShared();

    CURL* m_handle;
    CURLcode m_error = CURLE_OK;
};

}  // namespace net
