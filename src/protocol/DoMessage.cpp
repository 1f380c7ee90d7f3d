#include <array>
#include <bitset>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/util/Log.h"
#include "protocol/Codec.h"
#include "protocol/GameConnection.h"
#include "protocol/MessageDispatch.h"
#include "protocol/ReceiverTable.h"

namespace {

void resolveRoute(int id, char* msg, int len);

constexpr std::array<Net::Route, Net::kRouteIds> firstRoutes()
{
    std::array<Net::Route, Net::kRouteIds> routes{};
    routes.fill(resolveRoute);
    return routes;
}

// The connection's routes by id: each id's first message takes the root dispatcher's way
// (resolveRoute), which then puts the id's lasting route in place. Null while a message
// tap is set, so that every message comes through DoMessage.
std::array<Net::Route, Net::kRouteIds> g_routes = firstRoutes();
Net::Route* g_liveRoutes = g_routes.data();
static_assert(Net::kRouteIds == pk::kMessageIds);

}  // namespace

// The game's connection: every message it receives comes to the root dispatcher, or
// while nothing holds messages back, straight to its id's route.
Net g_Net{{DoMessage, ClearDeferredMessages, &g_liveRoutes}};

namespace {

// Messages held back while waiting, back to back: u32 message length, then
// the message (id word and body). A 32-bit length keeps messages of any size.
std::vector<char> g_deferred;
int g_deferredCount = 0;
size_t g_deferredBytes = 0;  // the bytes of the held messages, without their heads
MessageTap g_tap = nullptr;

// The ids that no module receives which were logged already.
std::bitset<65536> g_loggedUnknownIds;

// A message whose id no module receives is dropped; its id is logged the
// first time it comes.
void dispatch(char* msg, int len)
{
    if (pk::DispatchIds(msg, len, 0, pk::kMessageIds - 1))
        return;
    uint16_t id;
    std::memcpy(&id, msg, sizeof id);
    if (!g_loggedUnknownIds.test(id)) {
        g_loggedUnknownIds.set(id);
        Log::GetInstance()->error_out("message id %u of %d bytes is not a received message: dropped", unsigned(id),
                                      len);
    }
}

// A message some feature handles: its body is decoded for the handler.
void routeToHandler(int id, char* msg, int len)
{
    pk::kReceivers[static_cast<std::size_t>(id)].receive(id, msg + 2, msg + len);
}

// A message no feature handles yet: nothing reads its body, unless a record tap wants it.
// Its default handler logged it the first time.
void routeUnread(int id, char* msg, int len)
{
    if (pk::g_dispatchTap) [[unlikely]]
        routeToHandler(id, msg, len);
}

// An id that no module receives: logged the first time by dispatch.
void routeNowhere(int, char*, int) {}

void resolveRoute(int id, char* msg, int len)
{
    const pk::Receiver& row = pk::kReceivers[static_cast<std::size_t>(id)];
    g_routes[static_cast<std::size_t>(id)] = !row.receive       ? routeNowhere
                                             : row.ownHandler() ? routeToHandler
                                                                : routeUnread;
    dispatch(msg, len);
}

void appendDeferred(const char* msg, int len)
{
    uint32_t n = static_cast<uint32_t>(len);
    char head[4] = {static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF),
                    static_cast<char>((n >> 16) & 0xFF), static_cast<char>(n >> 24)};
    g_deferred.insert(g_deferred.end(), head, head + 4);
    g_deferred.insert(g_deferred.end(), msg, msg + len);
    ++g_deferredCount;
    g_deferredBytes += static_cast<size_t>(len);
}

// True when holding one more message of len bytes would pass the bounds.
bool pastBounds(int len)
{
    return g_deferredCount >= kMaxDeferredMessages || g_deferredBytes + static_cast<size_t>(len) > kMaxDeferredBytes;
}

uint32_t readU32(const char* p)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(p);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

void replay(std::vector<char>& queue)
{
    const unsigned serial = g_Net.getConnectionSerial();
    size_t pos = 0;
    while (queue.size() - pos >= 4) {
        uint32_t len = readU32(queue.data() + pos);
        char* msg = queue.data() + pos + 4;
        pos += 4 + len;
        DoMessage(msg, static_cast<int>(len));
        // Messages of a connection that a handler closed are not dispatched.
        if (g_Net.getConnectionSerial() != serial)
            break;
    }
}

// While waiting: queues the message, and replays the queue when it is the awaited one.
// Kept apart so that dispatching at once stays a short path.
[[gnu::noinline]] void holdBack(char* msg, int len)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(msg);
    int id = static_cast<int16_t>(b[0] | b[1] << 8);
    const bool awaited = id == g_Net.getWaitCmd();
    if (!awaited && pastBounds(len)) {
        // A peer that streams everything but the awaited message: what it
        // sent is dropped and the connection is given up as lost.
        Log::GetInstance()->error_out("waiting for message %d: %d messages of %zu bytes held back, no more is held",
                                      g_Net.getWaitCmd(), g_deferredCount, g_deferredBytes + static_cast<size_t>(len));
        ClearDeferredMessages();
        g_Net.connectionLost();
        return;
    }
    appendDeferred(msg, len);
    if (awaited) {
        // Handlers may queue again while the copy is replayed.
        std::vector<char> queue;
        queue.swap(g_deferred);
        g_deferredCount = 0;
        g_deferredBytes = 0;
        g_Net.waitUntilReceived(-1);
        replay(queue);
    }
}

// With a message tap set: the tap sees the message first.
[[gnu::noinline]] void tapAndDispatch(char* msg, int len)
{
    g_tap(msg, len);
    dispatch(msg, len);
}

}  // namespace

void DoMessage(char* msg, int len)
{
    if (msg == nullptr || len < 2)
        return;
    if (g_Net.needWait()) [[unlikely]] {
        holdBack(msg, len);
        return;
    }

    if (g_tap) [[unlikely]] {
        tapAndDispatch(msg, len);
        return;
    }
    // The modules' id ranges do not overlap, so one table of every received id gives the
    // row that the module dispatcher of the id would take.
    dispatch(msg, len);
}

void ClearDeferredMessages()
{
    std::vector<char>().swap(g_deferred);
    g_deferredCount = 0;
    g_deferredBytes = 0;
}

void ForgetLoggedUnknownIds() { g_loggedUnknownIds.reset(); }

int DeferredMessageCount() { return g_deferredCount; }

size_t DeferredMessageBytes() { return g_deferredBytes; }

void SetMessageTap(MessageTap tap)
{
    g_tap = tap;
    g_liveRoutes = tap ? nullptr : g_routes.data();
    g_Net.routesChanged();
}
