// The server's messages about actors: moves, stops, state flags, buffs,
// knock-backs, revivals, wild states, mounts, PK results, hatred, pet names,
// combat ids, skills, model changes, fireworks and the player-unit messages.
// A message naming an actor that is not in view, an actor of another kind
// or a kind out of range is dropped with a log line.
#include "SevenStar/CSevenStarsMainUI.h"
#include "UI/CWaitingUI.h"
#include "UI/UIManager.h"
#include "app/RootScene.h"
#include "app/SceneInstance.h"
#include "common/tables/CText.h"
#include "common/tables/CodeText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "engine/Time.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CChangePlayerModel.h"
#include "game/actor/CHero.h"
#include "game/actor/CMonster.h"
#include "game/actor/CPet.h"
#include "game/sfx/ParticleSFX.h"
#include "game/sfx/SFXModule.h"
#include "gameui/equip/CEquipmentCfg.h"
#include "gameui/gold/GoldUI.h"
#include "gameui/mount/CHeroMount.h"
#include "gameui/pet/CHeroPet.h"
#include "gameui/recharge/CRechargeGiftUI.h"
#include "gameui/setting/CSystemSetUI.h"
#include "gameui/shortcut/CShortPage.h"
#include "gameui/welfare/CGiftShortUI.h"
#include "protocol/pk_battle.h"
#include "protocol/pk_mount.h"
#include "protocol/pk_player_artifacts.h"
#include "protocol/pk_player_cultivation.h"
#include "protocol/pk_player_hud.h"
#include "protocol/pk_player_pets.h"
#include "protocol/pk_player_rankings.h"
#include "protocol/pk_player_shops.h"
#include "protocol/pk_player_world.h"

namespace {

// Null before a scene exists, so a message that arrives that early takes the same path as an
// unknown id and does not reach into a scene that is not there.
ActorManager* registry() { return RootScene::GetScene() ? RootScene::GetActorManager() : nullptr; }

// The actor of the id as a T, or null with a log line naming the handler.
template <class T>
T* actorAs(const char* handler, long long id)
{
    // A missing registry and a missing id both end as a null actor, so callers need one null check
    // and the log line is the same.
    ActorManager* actors = registry();
    Actor* actor = actors ? actors->FindActor(id) : nullptr;
    if (!actor) {
        Log::GetInstance()->info_out("%s actor[%lld] not in view", handler, id);
        return nullptr;
    }
    // The cast tests the real class, not getActorType(), so an object of a class derived from T
    // passes as well.
    T* typed = dynamic_cast<T*>(actor);
    if (!typed)
        Log::GetInstance()->info_out("%s actor[%lld] kind[%d] not expected", handler, id, actor->getActorType());
    return typed;
}

// The welfare shortcut's gold entry follows the remaining count.
void refreshGoldShortcut()
{
    GoldSystem* gold = GoldSystem::Instance();
    // The last argument is true while goes are left: with a maximum of 10, a used count of 9 gives
    // 1 and turns it on, and 10 gives 0 and turns it off.
    CGiftShortUI::instance()->SetShortShowAnimation(0, 2, gold->getGoldMaxCnt() - gold->getGoldRealCnt() > 0);
}

}  // namespace

namespace pk {

// ---- the hero ----------------------------------------------------------------------------------

void OnSkillcooldown(Skillcooldown*) {}

// ---- model change and fireworks ----------------------------------------------------------------

void OnGS2U_UseFashionEffect(GS2U_UseFashionEffect* msg)
{
    if (!msg)
        return;
    CPlayer* player = actorAs<CPlayer>("OnGS2U_UseFashionEffect", msg->playerId);
    // A fashion that is already worn ends here, so a repeated message neither dismounts the hero
    // nor starts the model change again.
    if (!player || player->getItemFashionID() == msg->fashionId)
        return;
    // An id of 0 or less means no fashion: it clears the flag and leads to the else branch, but is
    // still stored, because the comparison above needs it for the next message.
    player->setItemFashionFlag(msg->fashionId > 0);
    player->setItemFashionID(msg->fashionId);
    if (msg->fashionId > 0) {
        // The dismount request concerns the hero alone; for other players only the model changes.
        if (player->getActorType() == ACTORTYPE_HERO)
            CHeroMount::instance()->MountDownRequest();
        CChangePlayerModel::instance()->Change(player, msg->fashionId);
    } else {
        // With the fashion gone, the wedding dress comes back if the partner fashion flag is set,
        // and is switched off otherwise.
        player->setIsShowWeddingDress(player->getpartnerFashionFlag() != 0);
    }
}

// Asks for the plain Actor type, so any kind in view is accepted. The effect is started before the
// model is replaced.
void OnGS2U_DestinyChangeModel(GS2U_DestinyChangeModel* msg)
{
    if (!msg)
        return;
    Actor* actor = actorAs<Actor>("OnGS2U_DestinyChangeModel", msg->actorId);
    if (!actor)
        return;
    CChangePlayerModel::instance()->ShowEffect(actor, msg->effectKind, msg->effectAnimation);
    CChangePlayerModel::instance()->ChangeByModel(actor, msg->modelId, 1000.f);
}

// ---- player-unit messages ----------------------------------------------------------------------

void OnGS2U_Player_ChangeEquipResult(GS2U_Player_ChangeEquipResult* msg)
{
    if (!msg)
        return;
    CPlayer* player = actorAs<CPlayer>("OnGS2U_Player_ChangeEquipResult", msg->actorId);
    // An equipment id without a record is dropped silently, unlike a missing actor, which actorAs
    // has already logged.
    const SEquipmentItem* record = CEquipmentCfg::GetInstance()->GetById(msg->equipId);
    if (!player || !record)
        return;
    // Weapons and coats are the only types passed on to the model; a message about any other type
    // has no effect here.
    if (record->type == EquipType_Weapon || record->type == EquipType_Coat)
        player->ChangeEquipment(record->type, msg->equipId);
}

// Both forms of the settings message end in the same CSystemSetUI instance, which does the
// unpacking.
void OnGSWithU_GameSetMenu(GSWithU_GameSetMenu* msg) { CSystemSetUI::instance()->onRecvSetting(msg); }

void OnGSWithU_GameSetMenu_3(GSWithU_GameSetMenu_3* msg) { CSystemSetUI::instance()->onRecvSetting(msg); }

void OnU2GS_RequestRechargeGift_Ret(U2GS_RequestRechargeGift_Ret* msg)
{
    CRechargeGiftUI::instance()->onRecvGetGiftResponse(msg);
}

// These four messages are accepted and ignored; nothing in the client's state changes when they
// arrive.
void OnGS2U_RankList(GS2U_RankList*) {}
void OnGS2U_WordBossCmd(GS2U_WordBossCmd*) {}
void OnU2GS_RequestPetFightingCapacity_Ret(U2GS_RequestPetFightingCapacity_Ret*) {}
void OnU2GS_RequestMountFightingCapacity_Ret(U2GS_RequestMountFightingCapacity_Ret*) {}

// Stores all three values before refreshing, because refreshGoldShortcut() takes the used count
// from GoldSystem and not from the message.
void OnU2GS_GoldLineInfo(U2GS_GoldLineInfo* msg)
{
    if (!msg)
        return;
    GoldSystem* gold = GoldSystem::Instance();
    gold->setGoldRealLevel(msg->level);
    gold->setGoldRealCnt(msg->goesUsed);
    gold->setGoldCurExp(msg->exp);
    refreshGoldShortcut();
    GoldUI::Instance()->refreshGoldUI();
}

// The reset carries just the used count, so level and experience keep their values. The count must
// be stored before the shortcut is worked out again.
void OnU2GS_GoldResetTimer(U2GS_GoldResetTimer* msg)
{
    if (!msg)
        return;
    GoldSystem::Instance()->setGoldRealCnt(msg->goesUsed);
    refreshGoldShortcut();
    GoldUI::Instance()->showGoldUI();
}

void OnU2GS_StartGiveGoldResult(U2GS_StartGiveGoldResult* msg)
{
    // Runs before the null check, so every answer, even an empty one, clears the open flags and
    // closes the waiting window.
    GoldUI::Instance()->setOpenFlags(false);
    CWaitingUI::instance()->Close();
    if (!msg)
        return;
    CText* texts = CText::Instance();
    switch (msg->result) {
    case 1: {
        // The new state is stored and the shortcut refreshed before the window is looked up; if
        // the window is gone, only the tip and the burst are lost.
        GoldSystem* gold = GoldSystem::Instance();
        gold->setGoldType(msg->winKind);
        gold->setGoldRealLevel(msg->level);
        gold->setGoldRealCnt(msg->goesUsed);
        gold->setGoldCurExp(msg->exp);
        refreshGoldShortcut();
        UI* window = GoldUI::Instance()->getEffectWindow();
        if (!window)
            break;
        GoldUI::Instance()->refreshGoldUI();
        // Indexed directly by the kind of win, 1 to 3; entry 0 is a filler that keeps the index
        // free of an offset.
        static const struct {
            int text;
            const char* particle;
        } kWins[4] = {{0, nullptr},
                      {733, "Particle/jinbi_1.plist"},
                      {729, "Particle/jinbi_2.plist"},
                      {730, "Particle/jinbi_3.plist"}};
        // Guards the table index: a kind of 0 or 4 has been stored above but shows neither tip nor
        // burst.
        if (msg->winKind < 1 || msg->winKind > 3)
            break;
        game::showTip(checkedFormat(texts->GetText(kWins[msg->winKind].text).c_str(), msg->amount, msg->amount));
        ParticleSFX* burst = ParticleSFX::create(kWins[msg->winKind].particle);
        burst->SetSFXLocation(eSFXLocation_SceneFrontUI);
        // The middle of the window: with a real position of (100, 50), a width of 200 and a height
        // of 80, the burst sits at (200, 90).
        const eng::Point at =
            window->getRealPos() + eng::Point(float(window->getWidth()) / 2.f, float(window->getHeight()) / 2.f);
        burst->SetOriginPosition(int(at.x), int(at.y));
        burst->SetPosition(int(at.x), int(at.y));
        // The scene's effect module takes the burst over. Without a module nobody else would hold
        // it, so it is released here.
        if (SFXModule* scene = SceneInstance::instance().getSFXModule())
            scene->AddSFX(burst);
        else
            burst->release();
        break;
    }
    default:
        // Results 2 to 4 have a text of their own, for example 3 shows text 731; a tip of 0 shows
        // nothing.
        if (const int tip = textOfCode({{2, 728}, {3, 731}, {4, 732}}, msg->result))
            game::showTextTip(tip);
    }
}

}  // namespace pk
