/*
 * Fetches the hero anew from the actor manager on each call, keeping no pointer to it, and passes
 * texts, or text ids turned into texts, to the one MessageTips instance.
 */
#include "game/HeroAndTips.h"

#include "UI/MessageTips.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/util/Log.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"

namespace game {

CHero* hero()
{
    ActorManager* actors = RootScene::GetActorManager();
    return actors ? actors->GetHero() : nullptr;
}

CPlayer* heroPlayer() { return hero(); }

void showTextTip(int textId) { MessageTips::instance()->showMessageTips(CText::Instance()->GetText(textId)); }

void showTip(const std::string& text) { MessageTips::instance()->showMessageTips(text); }

void showTip(const std::string& text, const eng::Color3B& color, bool throttle)
{
    MessageTips::instance()->showMessageTips(text, color, throttle);
}

bool showCodeTip(const char* who, std::initializer_list<CodeText> table, int code)
{
    const int text = textOfCode(table, code);
    // Text id 0 counts as no text; the false lets the caller show something of its own instead.
    if (text == 0) {
        Log::GetInstance()->info_out("%s result[%d] has no text", who, code);
        return false;
    }
    showTextTip(text);
    return true;
}

}  // namespace game
