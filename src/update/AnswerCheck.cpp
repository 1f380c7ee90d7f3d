/*
 * Decides from the HTTP status code whether a transfer's body is kept, and remembers that decision
 * until reset.
 */
#include "update/AnswerCheck.h"

#include <curl/curl.h>

namespace updatecurl {

bool AnswerCheck::take(void* handle)
{
    if (!checked) {
        checked = true;
        code = 0;
        if (handle)
            curl_easy_getinfo(static_cast<CURL*>(handle), CURLINFO_RESPONSE_CODE, &code);
        taken = code == 200 || code == 206;
    }
    return taken;
}

}  // namespace updatecurl
