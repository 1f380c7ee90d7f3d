/*
 * Makes, resets and frees a libcurl easy handle, applying the shared options again after each
 * reset because curl_easy_reset clears them.
 */
#include "common/HttpClient/CurlEasy.h"

namespace net {

CurlEasy::CurlEasy() : m_handle(curl_easy_init())
{
    if (m_handle)
        setShared();
}

CurlEasy::~CurlEasy()
{
    if (m_handle)
        curl_easy_cleanup(m_handle);
}

void CurlEasy::reset()
{
    m_error = CURLE_OK;
    if (!m_handle)
        return;
    curl_easy_reset(m_handle);
    setShared();
}

void CurlEasy::setShared() { set(CURLOPT_NOSIGNAL, 1L); }

}  // namespace net
