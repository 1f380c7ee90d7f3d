// Whether the body of an HTTP answer is to be kept: only that of a 200 or
// 206 answer, never an error page. Looked at once, at the answer's first
// body bytes, from libcurl's write callback.
#pragma once

namespace updatecurl {

struct AnswerCheck {
    long code = 0;
    bool checked = false;
    bool taken = false;

    // True when the body goes to the file; handle is the running CURL transfer.
    bool take(void* handle);
    // Looks again at the next answer (a new attempt).
    void reset() { *this = AnswerCheck(); }
};

}  // namespace updatecurl
