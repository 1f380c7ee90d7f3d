/*
 * Formats printf-style lines into a fixed buffer and hands each to the sink, if one is set, or
 * else to the console.
 */
#include "engine/RenderLog.h"

#include "engine/Console.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace eng {

namespace {
std::mutex& sinkMutex()
{
    static std::mutex m;
    return m;
}
RenderLogSink& sinkSlot()
{
    static RenderLogSink s;
    return s;
}
}  // namespace

void setRenderLogSink(RenderLogSink sink)
{
    std::lock_guard<std::mutex> lock(sinkMutex());
    sinkSlot() = std::move(sink);
}

void renderLog(const char* fmt, ...)
{
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    {
        // The sink runs with this mutex held, so it must not call renderLog or setRenderLogSink
        // itself.
        std::lock_guard<std::mutex> lock(sinkMutex());
        if (sinkSlot()) {
            sinkSlot()(buf);
            return;
        }
    }
    Console::log("%s", buf);
}

}  // namespace eng
