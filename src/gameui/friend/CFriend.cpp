#include "gameui/friend/CFriend.h"

#include "UI/MessageTips.h"
#include "common/app/GameScene.h"
#include "common/tables/CText.h"
#include "common/util/Singleton.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "protocol/pk_friend.h"

CFriend* CFriend::Instance() { return &Singleton<CFriend>::instance(); }

void CFriend::unInit()
{
    // TODO: filled in with the friend screens.
}

namespace {
// Whether the id or the name is the hero's own.
bool isHero(long long id, const std::string& name)
{
    ActorManager* actors = GameScene::GetScene() ? GameScene::GetActorManager() : nullptr;
    const CHero* hero = actors ? actors->GetHero() : nullptr;
    return hero && (hero->getActorID() == id || hero->GetName() == name);
}
}  // namespace

void CFriend::AddFriend(long long id, std::string name, int type)
{
    if (id <= 0 && name.empty())
        return;
    if (type == 2)
        return;
    if (isHero(id, name)) {
        MessageTips::instance()->showMessageTips(CText::Instance()->GetText(411));
        return;
    }
    pk::U2GS_AddFriend add;
    add.playerId = id;
    add.name = std::move(name);
    add.list = int8_t(type);
    add.Send();
}
