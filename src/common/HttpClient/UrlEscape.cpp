/*
 * Escapes through libcurl and copies the result so that its buffer can be freed here; a failure
 * gives an empty string.
 */
#include "common/HttpClient/UrlEscape.h"

#include <curl/curl.h>

namespace net {

std::string urlEscape(const std::string& value)
{
    char* escaped = curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size()));
    if (!escaped)
        return std::string();
    std::string out(escaped);
    curl_free(escaped);
    return out;
}

}  // namespace net
