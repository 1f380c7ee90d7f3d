/*
 * Prints formatted messages to standard output; trace and error also pass them to the log. trace,
 * error and traceEx each hold their own lock while printing, so messages of one kind do not mix,
 * while different kinds do not wait for each other's lock here. Text too long for the fixed
 * buffers is cut at the length utf8CompleteLength returns.
 */
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/util/Misc.h"
#include "common/util/Utf8Cut.h"
#include "engine/LazyInstance.h"

namespace Misc {
namespace {

// One lock per kind of trace, never destroyed: workers may still trace while the
// statics are destroyed at exit.
struct TraceLocks {
    tthread::mutex trace;
    tthread::mutex error;
    tthread::mutex traceEx;
};

TraceLocks& locks() { return *eng::leakedInstance<TraceLocks>(); }

constexpr size_t kTraceBuffer = 1024;
// Leaves room for the added newline and the zero: 1019 + 2 = 1021 of 1024 bytes.
constexpr size_t kTraceFormatted = 1019;

// Formats into buf (kTraceBuffer bytes) and makes sure it ends with a newline.
void formatTrace(char* buf, const char* format, va_list args)
{
    buf[0] = '\0';
    if (!format)
        return;
    int n = std::vsnprintf(buf, kTraceFormatted + 1, format, args);
    if (n < 0) {
        buf[0] = '\0';
        return;
    }
    // vsnprintf returns the length the whole text would have had. For 3000, buf holds just 1019
    // bytes, so the length must be cut before it is used as an index.
    size_t len = static_cast<size_t>(n);
    if (len > kTraceFormatted)
        len = utf8CompleteLength(buf, kTraceFormatted);
    buf[len] = '\0';
    // An empty message becomes a lone newline, while a null format has already returned with an
    // empty buffer.
    if (len == 0 || buf[len - 1] != '\n') {
        buf[len++] = '\n';
        buf[len] = '\0';
    }
}

void emit(tthread::mutex& lock, const char* level, const char* format, va_list args)
{
    // Held through the log call, so messages of one kind reach the output and the log in the same
    // order.
    tthread::lock_guard<tthread::mutex> guard(lock);
    char buf[kTraceBuffer];
    formatTrace(buf, format, args);
    std::fputs(buf, stdout);
    std::fflush(stdout);
    Log::GetInstance()->write_logfile(level, buf);
}

}  // namespace

void trace(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    emit(locks().trace, "I", format, args);
    va_end(args);
}

void error(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    emit(locks().error, "E", format, args);
    va_end(args);
}

void traceEx(const char* file, unsigned line, bool breakAfter, bool /*flag*/, const char* format, ...)
{
    {
        tthread::lock_guard<tthread::mutex> guard(locks().traceEx);
        char message[kTraceBuffer];
        message[0] = '\0';
        if (format) {
            va_list args;
            va_start(args, format);
            int n = std::vsnprintf(message, sizeof message, format, args);
            va_end(args);
            if (n < 0)
                message[0] = '\0';
            else if (static_cast<size_t>(n) >= sizeof message)
                message[utf8CompleteLength(message, sizeof message - 1)] = '\0';
        }
        // The newline is added only along with a file name; without one the message is printed as
        // it is.
        if (file)
            std::printf("%s(%u): %s\n", file, line, message);
        else
            std::fputs(message, stdout);
        std::fflush(stdout);
    }
    // Runs after the inner block has released the lock, since breakPoint aborts the process.
    if (breakAfter)
        breakPoint();
}

void debugOutputString(const char* text)
{
    if (text) {
        std::fputs(text, stdout);
        std::fflush(stdout);
    }
}

void breakPoint()
{
    std::fputs("debug breakPoint hited!\n", stdout);
    std::fflush(stdout);
    std::abort();
}

// The constant makes breakToDebugger do nothing and breakIfNoDebugger abort each time.
bool isDebuggerPresent() { return false; }

void breakToDebugger()
{
    if (isDebuggerPresent())
        breakPoint();
}

void breakIfNoDebugger()
{
    if (!isDebuggerPresent())
        breakPoint();
}

}  // namespace Misc
