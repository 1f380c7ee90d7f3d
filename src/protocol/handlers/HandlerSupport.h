// What the message handlers share: actors looked up by id and kind, the log
// lines of a message dropped or kept, and the waiting indicator closed. The
// hero and the tips are every feature's (game/HeroAndTips.h).
#pragma once

class Actor;

namespace handlers {

// The actor of the id, or null.
Actor* findActor(long long id);

// The actor of the id as a T, or null with a log line naming the handler.
template <class T>
T* actorAs(const char* handler, long long id);

// A log line for a message a handler does not take.
void dropped(const char* handler, const char* why, long long value);
// A log line for a value a handler takes as it came though no table knows it.
void kept(const char* handler, const char* why, long long value);

// The waiting indicator closed.
void closeWaiting();

}  // namespace handlers

#include "protocol/handlers/HandlerSupport.inl"
