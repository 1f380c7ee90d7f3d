/*
 * Sends each line, under one lock, either to the installed sink or to the standard streams,
 * flushing after every line written there.
 */
#include "engine/Console.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace eng {

namespace {

std::mutex& consoleMutex()
{
    // Allocated once and not freed, so logging still works while static objects are being
    // destroyed.
    static std::mutex* m = new std::mutex();
    return *m;
}

Console::Sink& consoleSink()
{
    static Console::Sink* s = new Console::Sink();
    return *s;
}

void emit(Console::Channel channel, const std::string& tag, const std::string& text)
{
    std::lock_guard<std::mutex> lock(consoleMutex());
    // The lock is held during the call, so a sink that logs would block on its own mutex.
    if (consoleSink()) {
        consoleSink()(channel, tag, text);
        return;
    }
    if (channel == Console::Channel::Debug) {
        std::fprintf(stdout, "%s\n", text.c_str());
        std::fflush(stdout);
    } else {
        std::fprintf(stderr, "E/%s: %s\n", tag.c_str(), text.c_str());
        std::fflush(stderr);
    }
}

}  // namespace

void Console::log(const char* format, ...)
{
    if (!format)
        return;
    char buf[16 * 1024];
    va_list args;
    va_start(args, format);
    // Formats before the lock is taken; longer text is cut to 16383 characters plus the
    // terminator.
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    emit(Channel::Debug, std::string(), buf);
}

void Console::androidError(const char* tag, const char* text)
{
    emit(Channel::AndroidError, tag ? tag : "", text ? text : "");
}

void Console::setSink(Sink sink)
{
    std::lock_guard<std::mutex> lock(consoleMutex());
    consoleSink() = std::move(sink);
}

}  // namespace eng
