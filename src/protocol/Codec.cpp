/*
 * Lends the codec the network's send buffer and reports messages that cannot be sent, decoded or
 * handled.
 */
#include "protocol/Codec.h"

#include <bitset>

#include "common/util/Log.h"
#include "protocol/GameConnection.h"
#include "protocol/ReceiverTable.h"
#include "protocol/SendMessage.h"

namespace pk {

namespace {

// The codec repeats the network's sizes as its own constants, so the build stops if the two ever
// differ.
static_assert(kSendBufferSize == Net::BUFFER_SIZE && kFrameHead == Net::HEAD_SIZE);

}  // namespace

char* SendBuffer() { return g_Net.m_GlobalMsgBuffer; }

void LogRefusedSend(int id, const char* name, std::size_t bodySize)
{
    // A size this large can only come from a field beyond its length head; a body of 1048600 bytes
    // is merely too big for the buffer.
    if (bodySize >= kOverLimit) {
        Log::GetInstance()->error_out("Send %s(%d) refused: a string, vector or blob exceeds its length head", name,
                                      id);
    } else {
        Log::GetInstance()->error_out("Send %s(%d) refused: body of %zu bytes does not fit the send buffer", name, id,
                                      bodySize);
    }
}

void LogDropped(int id, const char* name, std::size_t at, std::size_t bodySize)
{
    Log::GetInstance()->error_folded_by(id, "message %s(%d) dropped: body of %zu bytes does not decode at byte %zu",
                                        name, id, bodySize, at);
}

void DropOrTap(int id, const void* record, std::size_t at, std::size_t bodySize)
{
    // The id indexes the table unchecked, so it must be within its range.
    const char* name = kReceivers[static_cast<std::size_t>(id)].name;
    if (!record)
        LogDropped(id, name, at, bodySize);
    // The tap is also told of a dropped message, with a null record.
    if (DispatchTap tap = g_dispatchTap)
        tap(id, name, record);
}

void LogUnhandled(int id, const char* name)
{
    static std::bitset<65536> logged;
    // Sixteen bits keep the slot inside the set, so each id is logged once per run.
    const auto slot = static_cast<std::uint16_t>(id);
    if (logged.test(slot))
        return;
    logged.set(slot);
    Log::GetInstance()->info_out("message %s(%d) has no handler yet", name, id);
}

}  // namespace pk
