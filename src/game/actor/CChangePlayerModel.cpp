/*
 * Swaps an actor's layers for another look and brings the player's own look back later. Change()
 * shows a monster row's look with no time limit, while ChangeByModel() shows a model and queues an
 * entry in m_restoreList. update() runs as a frame step, counts the entries down and, when one is
 * due, restores either the item fashion or the player's own clothes. The item fashion flag ties
 * this to CHero, whose setIsShowWeddingDress() does nothing while the flag is set.
 */
#include "game/actor/CChangePlayerModel.h"

#include "BaseModule/AbnormalState/AbnormalState.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/util/Singleton.h"
#include "game/actor/ActorManager.h"
#include "game/actor/BuffCfg.h"
#include "game/actor/CPlayer.h"
#include "game/actor/MonsterCfg.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"
#include "gameui/mount/CHeroMount.h"

namespace {

// Buff visuals of animation 20 go when a look is changed.
void dropCostumeBuffVisuals(Actor* actor)
{
    // The buff list is read through CPlayer, so other kinds of actor pass through here unchanged.
    auto* player = dynamic_cast<CPlayer*>(actor);
    if (!player)
        return;
    for (const CharactorBuff& buff : player->getBuffList()) {
        if (const BuffData* row = BuffCfg::instance()->getBuffCfgData(buff.buffID);
            row && (row->BUFF_Show_Front == 20 || row->BUFF_Show_Back == 20))
            player->GetAbnormalStateModule()->DelAbnormalState(buff.buffID);
    }
}

void resetLayers(Actor* actor, bool byModel)
{
    actor->addAnimationSprite(0, 1, -1, -1, false, byModel);
    actor->addAnimationSprite(0, 7, -1, 0, byModel, false);
    actor->addAnimationSprite(0, 12, -1, -1, false, true);
    actor->addAnimationSprite(0, 14, -1, 0, false, byModel);
}

// The look of monster table row `monsterId` on the actor.
void showMonsterLook(Actor* actor, int monsterId)
{
    const MonsterData* row = MonsterCfg::instance()->getMonsterCfgData(monsterId);
    if (row) {
        // For mo_type 1 the animation number is a packed look that has to be decoded first; for
        // other types it is passed on as it stands. If decoding fails no look is loaded, but the
        // scale still goes back to 1.
        MonsterLook look;
        if (row->mo_type != 1)
            actor->addAnimationSprite(row->animation, 3, 0, 1, true, false);
        else if (DecodeCostumeLook(row->animation, look))
            actor->loadPackedLook(look);
        actor->GetAnimation()->setScale(1.f);
    }
    actor->resetNamePosition();
}

void restoreOwnLook(CPlayer* player)
{
    player->setIsShowWeddingDress(player->getpartnerFashionFlag() != 0);
    player->GetAnimation()->setScale(1.f);
}

}  // namespace

CChangePlayerModel* CChangePlayerModel::instance() { return &Singleton<CChangePlayerModel>::instance(); }

void CChangePlayerModel::Change(Actor* actor, int monsterId)
{
    if (!actor)
        return;
    dropCostumeBuffVisuals(actor);
    resetLayers(actor, false);
    showMonsterLook(actor, monsterId);
}

void CChangePlayerModel::ChangeByModel(Actor* actor, int modelId, float seconds)
{
    // A negative model is ignored, whereas 0 is the request to end a transformation.
    if (!actor || modelId < 0)
        return;
    if (modelId == 0) {
        // The entries are made due, not erased, so that the restoring stays in update(). It
        // subtracts the frame time and tests for less than 0, so an entry set to 0 falls due once
        // a frame with a positive dt passes.
        for (SRestoreInfo& entry : m_restoreList)
            if (entry.actorId == actor->getActorID())
                entry.remaining = 0.f;
        if (auto* player = dynamic_cast<CPlayer*>(actor))
            player->setItemFashionFlag(player->getItemFashionID() > 0);
        return;
    }
    m_restoreList.push_back(SRestoreInfo{actor->getActorID(), actor, seconds});
    dropCostumeBuffVisuals(actor);
    resetLayers(actor, true);
    if (SFXModule* effects = actor->GetSFXModule()) {
        AnimSFX* flash = AnimSFX::createLooping(19, 17, 1.25f, eSFXLocation_Front, eLifeStyle_Timed);
        flash->SetFollowCamera(true);
        effects->AddSFX(flash);
    }
    actor->addAnimationSprite(modelId, 3, 0, 1, true, false);
    actor->GetAnimation()->setScale(1.25f);
    // The flag keeps the own clothes from being drawn over the model: with it set,
    // CHero::setIsShowWeddingDress() returns at once.
    if (!actor->getItemFashionFlag())
        actor->setItemFashionFlag(true);
    actor->resetNamePosition();
}

void CChangePlayerModel::ShowEffect(Actor* actor, int type, int anim)
{
    if (!actor || type <= 0)
        return;
    // Types 2, 3 and 4 give 19, 20 and 21; type 1 and those above 4 give 6.
    const int kind = type == 2 ? 19 : type == 3 ? 20 : type == 4 ? 21 : 6;
    if (SFXModule* effects = actor->GetSFXModule())
        effects->AddSFX(AnimSFX::createLooping(kind, anim, 1.5f, eSFXLocation_Front, eLifeStyle_Timed));
}

void CChangePlayerModel::update(float dt)
{
    auto due = m_restoreList.end();
    for (auto it = m_restoreList.begin(); it != m_restoreList.end(); ++it) {
        it->remaining -= dt;
        if (it->remaining < 0.f) {
            due = it;
            break;
        }
    }
    if (due == m_restoreList.end())
        return;
    // With no scene, or when the id no longer finds a player, nothing is restored and the entry is
    // still erased below.
    ActorManager* actors = RootScene::GetScene() ? RootScene::GetActorManager() : nullptr;
    if (auto* player = actors ? dynamic_cast<CPlayer*>(actors->FindActor(due->actorId)) : nullptr) {
        if (player->getItemFashionID() < 1) {
            // The flag must be cleared before restoreOwnLook(), because the hero's
            // setIsShowWeddingDress() refuses to redraw while it is set.
            player->setItemFashionFlag(false);
            restoreOwnLook(player);
        } else {
            if (player->getActorType() == ACTORTYPE_HERO)
                CHeroMount::instance()->MountDownRequest();
            Change(player, player->getItemFashionID());
        }
        player->resetNamePosition();
    }
    // The iterator is still valid because Change() does not touch m_restoreList. Calling
    // ChangeByModel() on the way here would append to the vector and could invalidate it.
    m_restoreList.erase(due);
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Frame, "CChangePlayerModel::update",
               [](float dt) { CChangePlayerModel::instance()->update(dt); }),
};

}  // namespace
