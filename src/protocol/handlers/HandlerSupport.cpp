#include "protocol/handlers/HandlerSupport.h"

#include "UI/CWaitingUI.h"
#include "UI/MessageTips.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "game/actor/ActorManager.h"
#include "game/actor/HeroPlayer.h"

namespace handlers {

namespace {
ActorManager* registry() { return RootScene::GetScene() ? RootScene::GetActorManager() : nullptr; }
}  // namespace

CHero* hero()
{
    ActorManager* actors = registry();
    return actors ? actors->GetHero() : nullptr;
}

CPlayer* heroPlayer() { return ::heroPlayer(registry()); }

Actor* findActor(long long id)
{
    ActorManager* actors = registry();
    return actors ? actors->FindActor(id) : nullptr;
}

void showTextTip(int textId) { MessageTips::instance()->showMessageTips(CText::Instance()->GetText(textId)); }

void showTip(const std::string& text) { MessageTips::instance()->showMessageTips(text); }

bool showCodeTip(const char* handler, std::initializer_list<CodeText> table, int code)
{
    const int text = textOfCode(table, code);
    if (text == 0) {
        Log::GetInstance()->info_out("%s result[%d] has no text", handler, code);
        return false;
    }
    showTextTip(text);
    return true;
}

void dropped(const char* handler, const char* why, long long value)
{
    Log::GetInstance()->info_out("%s %s[%lld] dropped", handler, why, value);
}

void kept(const char* handler, const char* why, long long value)
{
    Log::GetInstance()->info_out("%s %s[%lld] kept", handler, why, value);
}

void closeWaiting() { CWaitingUI::instance()->Close(); }

}  // namespace handlers
