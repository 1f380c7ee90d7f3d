// The way every feature reaches the hero and shows a floating tip.
//
// The hero as the player it is (heroPlayer) serves code that needs no more of
// it than any player's identity, level and position: only code that uses the
// hero's own values (money, fight properties, skills and cool-downs, the PK
// mode, its timers) includes game/actor/CHero.h, so that an edit of the hero's
// class recompiles only that code.
#pragma once

#include <initializer_list>
#include <string>

#include "common/tables/CodeText.h"

class CHero;
class CPlayer;
namespace eng {
struct Color3B;
}

namespace game {

// The hero of the world's actor registry (its GetHero), or null: no scene, no
// hero yet.
CHero* hero();
// The same hero as the player it is, or null.
CPlayer* heroPlayer();

// A floating tip (MessageTips::showMessageTips) with the text of the text table.
void showTextTip(int textId);
// A floating tip with a text as it stands.
void showTip(const std::string& text);
// The same in a colour, throttled (queued when it comes less than 200 ms after
// the last one) or shown at once.
void showTip(const std::string& text, const eng::Color3B& color, bool throttle);
// The tip of the code (textOfCode); a code without a text shows nothing and
// logs a line naming who asked. True when a tip was shown.
bool showCodeTip(const char* who, std::initializer_list<CodeText> table, int code);

}  // namespace game
