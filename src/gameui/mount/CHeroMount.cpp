#include "gameui/mount/CHeroMount.h"

#include "UI/MessageTips.h"
#include "common/app/GameScene.h"
#include "common/tables/CText.h"
#include "common/util/Singleton.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "protocol/pk_mount.h"

CHeroMount* CHeroMount::instance() { return &Singleton<CHeroMount>::instance(); }

void CHeroMount::unInit()
{
    // TODO: filled in with the mount screens.
}

void CHeroMount::OnQueryMyMountInfo(pk::GS2U_QueryMyMountInfoResult* msg)
{
    // TODO: filled in with the mount screens: levels, feeding and model changes; the window.
    if (!msg)
        return;
    m_mounts.clear();
    for (const pk::mountInfo& mount : msg->mounts)
        m_mounts.push_back(HeroMountData{mount.mountId, mount.equipped != 0, 0});
}

void CHeroMount::OnMountInfoUpdate(pk::GS2U_MountInfoUpdate*)
{
    // TODO: filled in with the mount screens.
}

const HeroMountData* CHeroMount::getEquipMountData() const
{
    for (const HeroMountData& mount : m_mounts)
        if (mount.equipped)
            return &mount;
    return nullptr;
}

void CHeroMount::MountUpRequest(bool showTip)
{
    ActorManager* actors = GameScene::GetActorManager();
    CHero* hero = actors ? actors->GetHero() : nullptr;
    if (!hero || !getEquipMountData() || hero->IsInMount())
        return;
    if (hero->getItemFashionFlag()) {
        if (showTip)
            MessageTips::instance()->showMessageTips(CText::Instance()->GetText(1705));
        return;
    }
    pk::U2GS_MountUpRequest request{};
    request.Send();
}

void CHeroMount::MountDownRequest()
{
    ActorManager* actors = GameScene::GetActorManager();
    CHero* hero = actors ? actors->GetHero() : nullptr;
    if (!hero || !hero->IsInMount())
        return;
    pk::U2GS_MountDownRequest request{};
    request.Send();
}
