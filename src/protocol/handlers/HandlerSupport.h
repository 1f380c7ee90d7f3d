// What the general message handlers share: the hero, actors looked up by id
// and kind, result codes shown as tips of the text table, and the log line
// of a message that is dropped.
#pragma once

#include <initializer_list>
#include <string>

#include "common/tables/CodeText.h"

class Actor;
class CHero;
class CPlayer;

namespace handlers {

// The registry's hero, or null (no scene, no hero yet).
CHero* hero();
// The same hero as the player it is, for code that needs no more of it than any
// player's identity, level and position (game/actor/HeroPlayer.h).
CPlayer* heroPlayer();

// The actor of the id, or null.
Actor* findActor(long long id);

// The actor of the id as a T, or null with a log line naming the handler.
template <class T>
T* actorAs(const char* handler, long long id);

// A floating tip with the text of the text table.
void showTextTip(int textId);
// A floating tip with a text as it stands.
void showTip(const std::string& text);

// Shows the tip of the code (textOfCode); a code without a text shows nothing. True
// when a tip was shown.
bool showCodeTip(const char* handler, std::initializer_list<CodeText> table, int code);

// A log line for a message a handler does not take.
void dropped(const char* handler, const char* why, long long value);
// A log line for a value a handler takes as it came though no table knows it.
void kept(const char* handler, const char* why, long long value);

// The waiting indicator closed.
void closeWaiting();

}  // namespace handlers

#include "protocol/handlers/HandlerSupport.inl"
