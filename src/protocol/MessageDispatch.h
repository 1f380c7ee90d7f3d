#pragma once

#include <cstddef>

// Root dispatcher of received messages and the nine module dispatchers.
//
// A message is the u16 id word (already masked to 11 bits) followed by the
// body; len counts the id word and the body. The bytes stay valid only during
// the call.

// Queues the message while the connection waits for an awaited id (see
// Net::waitUntilReceived) and replays the queue in arrival order when that id
// arrives; otherwise hands it to the receiver of its id, as the one module
// dispatcher below that knows the id would.
void DoMessage(char* msg, int len);

// At most this many messages, of at most this many bytes together, are held
// back while waiting; the next message past either bound drops them all and
// closes the connection as lost (Net::connectionLost). The awaited message
// itself is always taken.
constexpr int kMaxDeferredMessages = 4096;
constexpr size_t kMaxDeferredBytes = 4 * 1024 * 1024;

// Drops every message held back while waiting (done on each new connection).
void ClearDeferredMessages();

// An id that no module receives is logged the first time it comes; after
// this call each such id is logged again the next time.
void ForgetLoggedUnknownIds();

// Number of messages currently held back, and their bytes (id words and bodies).
int DeferredMessageCount();
size_t DeferredMessageBytes();

// Called with every message right before the module dispatchers see it
// (protocol traces and tests); null to remove. A tap may act like a handler.
using MessageTap = void (*)(char* msg, int len);
void SetMessageTap(MessageTap tap);

// Module dispatchers: true when the id is one of the module's received messages
// (handled, or dropped with a log line because its body did not decode), false
// otherwise.
bool DoMessage_battle(char* msg, int len);
bool DoMessage_team(char* msg, int len);
bool DoMessage_task(char* msg, int len);
bool DoMessage_player(char* msg, int len);
bool DoMessage_LS2User(char* msg, int len);
bool DoMessage_guild(char* msg, int len);
bool DoMessage_friend(char* msg, int len);
bool DoMessage_mount(char* msg, int len);
bool DoMessage_toplist(char* msg, int len);
