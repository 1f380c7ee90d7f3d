#include "protocol/Codec.h"

#include <bitset>
#include <cstdarg>
#include <cstdio>

namespace pk {

namespace {

DispatchTap g_tap = nullptr;

void LogError(const char* format, ...)
{
    // TODO: write through Log::error_out once the log class lands.
    std::va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

}  // namespace

std::mutex& SendLock()
{
    static std::mutex lock;
    return lock;
}

char* SendBuffer()
{
    // TODO: the network's m_GlobalMsgBuffer once the game connection lands.
    static char buffer[kSendBufferSize];
    return buffer;
}

void SendFrame(char* frame, int length)
{
    // TODO: Net::sendData on the one game connection once it lands.
    (void)frame;
    (void)length;
}

void LogRefusedSend(int id, const char* name, std::size_t bodySize)
{
    if (bodySize >= kOverLimit)
        LogError("Send %s(%d) refused: a string, vector or blob exceeds its length head", name, id);
    else
        LogError("Send %s(%d) refused: body of %zu bytes does not fit the send buffer", name, id, bodySize);
}

void SetDispatchTap(DispatchTap tap)
{
    g_tap = tap;
}

DispatchTap CurrentDispatchTap()
{
    return g_tap;
}

void LogDropped(int id, const char* name, const Reader& in, std::size_t bodySize)
{
    const std::size_t at = bodySize - in.remaining();
    LogError("message %s(%d) dropped: body of %zu bytes does not decode at byte %zu", name, id, bodySize, at);
}

void LogUnhandled(int id, const char* name)
{
    static std::bitset<65536> logged;
    const auto slot = static_cast<std::uint16_t>(id);
    if (logged.test(slot))
        return;
    logged.set(slot);
    LogError("message %s(%d) has no handler yet", name, id);
}

}  // namespace pk
