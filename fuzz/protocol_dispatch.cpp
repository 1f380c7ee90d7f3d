// Arbitrary ids and bodies through the nine module dispatchers: every body is decoded
// within its bounds or dropped; decoded messages go to a tap, not to the handlers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "protocol/MessageDispatch.h"
#include "protocol/ReceiverTable.h"
#include "protocol/pk_all.h"

namespace {

int g_decoded = 0;

void Tap(int, const char*, const void* record)
{
    if (record)
        ++g_decoded;
}

bool (*const kDispatchers[])(char*, int) = {
    DoMessage_battle, DoMessage_team,   DoMessage_task,  DoMessage_player,  DoMessage_LS2User,
    DoMessage_guild,  DoMessage_friend, DoMessage_mount, DoMessage_toplist,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    pk::SetDispatchTap(Tap);
    // The message as the transport hands it on: the id cut to 11 bits, then the body, in
    // a block of exactly its size.
    std::vector<char> msg(data, data + size);
    std::uint16_t id;
    std::memcpy(&id, msg.data(), 2);
    id &= 0x7FF;
    std::memcpy(msg.data(), &id, 2);
    int taken = 0;
    for (auto dispatch : kDispatchers)
        taken += dispatch(msg.data(), static_cast<int>(msg.size())) ? 1 : 0;
    if (taken > 1)
        __builtin_trap();  // an id belongs to one module at most
    return 0;
}
