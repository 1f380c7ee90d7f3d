// Arbitrary received byte streams through frame cutting, inflating and the
// root dispatcher (holding back and replaying included).
//
// Input: one control byte, then the stream. Control bits 0-5 give the size of
// each read (0 = one read of everything), bit 6 starts waiting for id 728,
// bit 7 makes every message of id 840 request a skip, as entering the world does.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "protocol/GameConnection.h"
#include "protocol/MessageDispatch.h"

namespace {

bool g_skipOn840 = false;

void tap(char* msg, int len)
{
    if (len >= 2 && g_skipOn840 &&
        (static_cast<unsigned char>(msg[0]) | static_cast<unsigned char>(msg[1]) << 8) == 840)
        g_Net.skipOneFrame();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    SetMessageTap(tap);
    const uint8_t control = data[0];
    g_skipOn840 = (control & 0x80) != 0;
    if (control & 0x40)
        g_Net.waitUntilReceived(728);

    const size_t chunk = (control & 0x3F) ? (control & 0x3F) : size;
    for (size_t pos = 1; pos < size; pos += chunk) {
        size_t n = size - pos < chunk ? size - pos : chunk;
        // Each read in a buffer of its own size, so a read past it is caught.
        std::vector<char> read(data + pos, data + pos + n);
        g_Net.DealData(read.data(), static_cast<int>(n));
        g_Net.clearFrameSkipCounter();
    }
    g_Net.DealData(nullptr, 0);

    // Nothing of this input is left for the next one.
    g_Net.closeSocket();
    g_Net.waitUntilReceived(-1);
    ClearDeferredMessages();
    g_Net.m_nNextRecvPackCount = 0;
    return 0;
}
