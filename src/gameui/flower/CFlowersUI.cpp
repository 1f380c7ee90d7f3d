#include "gameui/flower/CFlowersUI.h"

#include "UI/MessageTips.h"
#include "common/app/GameScene.h"
#include "common/tables/CText.h"
#include "common/util/Singleton.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"

CFlowersUI* CFlowersUI::instance() { return initOnce(Singleton<CFlowersUI>::instance()); }

void CFlowersUI::init()
{
    // TODO: filled in with the flower screens: build the window.
    m_bInit = true;
}

void CFlowersUI::unInit()
{
    // TODO: filled in with the flower screens.
}

void CFlowersUI::UpdateUI()
{
    // TODO: filled in with the flower screens.
}

namespace {
bool isHeroID(long long id)
{
    ActorManager* actors = GameScene::GetScene() ? GameScene::GetActorManager() : nullptr;
    const CHero* hero = actors ? actors->GetHero() : nullptr;
    return hero && hero->getActorID() == id;
}
}  // namespace

void CFlowersUI::Open(long long playerId, std::string playerName)
{
    if (isHeroID(playerId)) {
        MessageTips::instance()->showMessageTips(CText::Instance()->GetText(1275));
        return;
    }
    // TODO: filled in with the flower screens: the window itself.
    m_playerId = playerId;
    m_playerName = std::move(playerName);
}
