// Framing of a request in the network's send buffer, for the generated Send members.
#pragma once

#include <cstdint>
#include <cstring>

#include "protocol/Codec.h"
#include "protocol/GameConnection.h"

namespace pk {

// Start of the network's send buffer (kSendBufferSize bytes), where every request is framed.
char* SendBuffer();
// Logs a request refused because its body breaks a length head or the send buffer.
void LogRefusedSend(int id, const char* name, std::size_t bodySize);

// Writes u32 total length, u16 id and the body at the start of the send buffer and hands
// the frame to the network, all under the network's send lock (requests come from the
// main thread and from the background heartbeat). Nothing is allocated. A body that
// breaks a length head or does not fit the buffer is refused with a log line. True when
// the network took the frame (false when refused, the socket is closed or the write failed).
template <class T>
bool SendMessage(int id, const char* name, const T& msg, std::size_t (*size)(const T&), void (*write)(char*&, const T&))
{
    const std::size_t body = size(msg);
    if (body > kSendBufferSize - kFrameHead) {
        LogRefusedSend(id, name, body);
        return false;
    }
    Net::SendGuard guard(g_Net);
    char* const frame = g_Net.m_GlobalMsgBuffer;
    char* out = frame + 4;
    Put(out, static_cast<std::uint16_t>(id));
    write(out, msg);
    const auto length = static_cast<std::uint32_t>(out - frame);
    std::memcpy(frame, &length, sizeof length);
    return g_Net.sendData(frame, static_cast<int>(length)) > 0;
}

}  // namespace pk
