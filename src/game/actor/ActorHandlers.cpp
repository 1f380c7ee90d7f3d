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
#include "game/actor/DirectionModule.h"
#include "game/sfx/CFirework.h"
#include "game/sfx/ParticleSFX.h"
#include "game/sfx/SFXModule.h"
#include "gameui/equip/CEquipmentCfg.h"
#include "gameui/gold/GoldUI.h"
#include "gameui/main/MFLevelPrompt.h"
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

ActorManager* registry() { return RootScene::GetScene() ? RootScene::GetActorManager() : nullptr; }

// The actor of the id as a T, or null with a log line naming the handler.
template <class T>
T* actorAs(const char* handler, long long id)
{
    ActorManager* actors = registry();
    Actor* actor = actors ? actors->FindActor(id) : nullptr;
    if (!actor) {
        Log::GetInstance()->info_out("%s actor[%lld] not in view", handler, id);
        return nullptr;
    }
    T* typed = dynamic_cast<T*>(actor);
    if (!typed)
        Log::GetInstance()->info_out("%s actor[%lld] kind[%d] not expected", handler, id, actor->getActorType());
    return typed;
}

// A path message: each entry of an actor of the kind drops the path it was
// walking, gets a fresh walking command and walks the points in order. An
// entry with no points only stops the actor.
template <class T>
void walkPaths(const char* handler, const std::vector<pk::MoveInfo>& paths)
{
    for (const pk::MoveInfo& entry : paths) {
        T* character = actorAs<T>(handler, entry.actorId);
        if (!character)
            continue;
        RoutingModule* routing = character->GetRoutingModule();
        routing->CleanPath();
        character->GetGameCMDSystem()->PushGameCMD(new RoutingCMD(character->getActorID()));
        for (const pk::PosInfo& p : entry.points)
            routing->AddTargetPath(eng::Point(p.x, p.y));
    }
}

int nowSeconds() { return static_cast<int>(eng::Time::currentSeconds()); }

// The welfare shortcut's gold entry follows the remaining count.
void refreshGoldShortcut()
{
    GoldSystem* gold = GoldSystem::Instance();
    CGiftShortUI::instance()->SetShortShowAnimation(0, 2, gold->getGoldMaxCnt() - gold->getGoldRealCnt() > 0);
}

}  // namespace

namespace pk {

// ---- moves -------------------------------------------------------------------------------

void OnPlayerMoveInfo(PlayerMoveInfo* msg)
{
    if (msg)
        walkPaths<CPlayer>("OnPlayerMoveInfo", msg->paths);
}

void OnMonsterMoveInfo(MonsterMoveInfo* msg)
{
    if (msg)
        walkPaths<CMonster>("OnMonsterMoveInfo", msg->paths);
}

void OnPetMoveInfo(PetMoveInfo* msg)
{
    if (msg)
        walkPaths<CPet>("OnPetMoveInfo", msg->paths);
}

void OnPlayerStopMove_S2C(PlayerStopMove_S2C* msg)
{
    if (!msg)
        return;
    CPlayer* player = actorAs<CPlayer>("OnPlayerStopMove_S2C", msg->playerId);
    if (!player)
        return;
    player->GetRoutingModule()->CleanPath();
    player->GetGameCMDSystem()->PushGameCMD(new RoutingCMD(player->getActorID()));
    player->GetRoutingModule()->AddTargetPath(eng::Point(msg->x, msg->y));
}

void OnMonsterStopMove(MonsterStopMove* msg)
{
    if (!msg)
        return;
    CMonster* monster = actorAs<CMonster>("OnMonsterStopMove", msg->monsterId);
    if (!monster)
        return;
    RoutingModule* routing = monster->GetRoutingModule();
    if (routing->IsInMovingState())
        routing->CleanPath();
    routing->SetNextPos(eng::Point(msg->x, msg->y));
}

// The client ignores a pet's stop.
void OnPetStopMove(PetStopMove*) {}

void OnPlayerDirMove_S2C(PlayerDirMove_S2C* msg)
{
    if (!msg)
        return;
    Charactor* character = actorAs<Charactor>("OnPlayerDirMove_S2C", msg->actorId);
    if (!character || character->getActorType() == ACTORTYPE_HERO)
        return;
    if (msg->dir != 0 && !DirectionModule::isValidDirection(msg->dir)) {
        Log::GetInstance()->info_out("OnPlayerDirMove_S2C actor[%lld] direction[%d] out of range",
                                     static_cast<long long>(msg->actorId), msg->dir);
        return;
    }
    character->SetNewPos(eng::Point(msg->x, msg->y));
    auto* command = new DirectionCMD(character->getActorID());
    command->SetDirection(msg->dir);
    character->GetGameCMDSystem()->PushGameCMD(command);
}

void OnPlayerTeleportMove_S2C(PlayerTeleportMove_S2C* msg)
{
    if (!msg)
        return;
    Charactor* character = actorAs<Charactor>("OnPlayerTeleportMove_S2C", msg->actorId);
    if (!character || character->getActorType() == ACTORTYPE_HERO)
        return;
    auto* command = new TeleportCMD(character->getActorID());
    command->SetTargetPos(eng::Point(msg->x, msg->y));
    character->GetGameCMDSystem()->PushGameCMD(command);
}

void OnGS2U_CharactorBeatBack(GS2U_CharactorBeatBack* msg)
{
    if (!msg)
        return;
    Charactor* character = actorAs<Charactor>("OnGS2U_CharactorBeatBack", msg->actorId);
    if (!character || !character->GetBeatBackModule())
        return;
    character->GetBeatBackModule()->SetBeatBackData(eng::Point(msg->x, msg->y));
    character->GetMotionManager()->ChangeToMotion(eMotionType_BeatBack);
}

// ---- state flags, buffs, life ----------------------------------------------------------------

void OnActorStateFlagSet(ActorStateFlagSet* msg)
{
    if (CHero* hero = game::hero(); hero && msg)
        hero->setStateFlag(static_cast<unsigned>(msg->stateFlags));
}

void OnActorStateFlagSet_Broad(ActorStateFlagSet_Broad* msg)
{
    if (!msg)
        return;
    Actor* actor = actorAs<Actor>("OnActorStateFlagSet_Broad", msg->actorId);
    if (!actor)
        return;
    actor->setStateFlag(static_cast<unsigned>(msg->stateFlags));
    if (actor->getActorType() != ACTORTYPE_PLAYER)
        return;
    CHero* hero = game::hero();
    auto* player = dynamic_cast<CPlayer*>(actor);
    if (!hero || actor == hero || !player)
        return;
    if (player->isStateFlag(0x4000))
        player->setNameColor(1);
    else if (!player->isStateFlag(0x8000) && !hero->isStateFlag(0x4000))
        player->setNameColor(3);
}

void OnAddBuff(AddBuff* msg)
{
    if (!msg)
        return;
    if (Charactor* character = actorAs<Charactor>("OnAddBuff", msg->actorId)) {
        CharactorBuff buff;
        buff.startTime = nowSeconds();
        buff.buffID = msg->buffId;
        buff.duration = msg->seconds;
        buff.value = msg->value;
        character->AddBuff(buff);
    }
}

void OnDelBuff(DelBuff* msg)
{
    if (!msg)
        return;
    if (Charactor* character = actorAs<Charactor>("OnDelBuff", msg->actorId))
        character->DelBuff(msg->buffId);
}

void OnUpdateBuff(UpdateBuff* msg)
{
    if (!msg)
        return;
    if (Charactor* character = actorAs<Charactor>("OnUpdateBuff", msg->actorId)) {
        CharactorBuff buff;
        buff.startTime = nowSeconds();
        buff.buffID = msg->buffId;
        buff.value = msg->value;
        character->UpdateBuff(buff);
    }
}

void OnGS2U_CharactorRevived(GS2U_CharactorRevived* msg)
{
    if (!msg)
        return;
    Charactor* character = actorAs<Charactor>("OnGS2U_CharactorRevived", msg->actorId);
    if (!character)
        return;
    character->onRevive(msg->life, msg->maxLife);
    CHero* hero = dynamic_cast<CHero*>(character);
    if (!hero || hero != game::hero())
        return;
    hero->setForceReliveTime(-1.f);
    MFLevelPrompt::shareInstance()->showLevel();
    if (const long long front = CHeroPet::instance()->getFrontFightPetId(); front != 0) {
        PetOutFight call{};
        call.petId = front;
        call.Send();
    }
    if (UI* window = UIManager::Instance()->findUI("MessageRevive.ui"))
        window->setVisible(false);
}

void OnGS2U_MonsterEnterWildState(GS2U_MonsterEnterWildState* msg)
{
    if (msg)
        if (CMonster* monster = actorAs<CMonster>("OnGS2U_MonsterEnterWildState", msg->monsterId))
            monster->ChangeWildState(1);
}

void OnGS2U_MonsterLeaveWildState(GS2U_MonsterLeaveWildState* msg)
{
    if (msg)
        if (CMonster* monster = actorAs<CMonster>("OnGS2U_MonsterLeaveWildState", msg->monsterId))
            monster->ChangeWildState(0);
}

void OnGS2U_MountUp(GS2U_MountUp* msg)
{
    if (!msg)
        return;
    if (CPlayer* player = actorAs<CPlayer>("OnGS2U_MountUp", msg->playerId)) {
        player->ChangeMount(msg->mountId);
        player->setInMount(true);
        player->OnMountSetShowName();
    }
}

void OnGS2U_MountDown(GS2U_MountDown* msg)
{
    if (!msg)
        return;
    if (CPlayer* player = actorAs<CPlayer>("OnGS2U_MountDown", msg->playerId)) {
        player->setInMount(false);
        player->DownMountSetShowName();
    }
}

// ---- the hero ----------------------------------------------------------------------------------

void OnGS2U_PK_KillOpenResult(GS2U_PK_KillOpenResult* msg)
{
    if (CHero* hero = game::hero())
        hero->onGS2U_PK_KillOpenResult(msg);
}

void OnGS2U_AddOrRemoveHatred(GS2U_AddOrRemoveHatred* msg)
{
    CHero* hero = game::hero();
    if (!hero || !msg)
        return;
    if (msg->add)
        hero->addHatred(msg->actorId);
    else
        hero->removeHatred(msg->actorId);
}

void OnPetChangeName(PetChangeName* msg)
{
    if (msg)
        if (CPet* pet = actorAs<CPet>("OnPetChangeName", msg->petId))
            pet->changeName(msg->name);
}

void OnPlayerCombatIDInit(PlayerCombatIDInit* msg)
{
    if (CHero* hero = game::hero(); hero && msg)
        hero->setCombatIDBegin(msg->combatId);
}

void OnPlayerSkillInitInfo(PlayerSkillInitInfo* msg)
{
    CHero* hero = game::hero();
    if (!hero || !msg)
        return;
    for (const PlayerSkillInitData& s : msg->skills) {
        hero->addHeroSkill(s.skillId, s.cooldown, s.branch1, s.branch2, s.branch3, s.boundBranch);
        if (isSevenStarSkill(s.skillId)) {
            hero->setSevenStarSkill(s.skillId);
            Log::GetInstance()->info_out("Set seven star skill as %d", s.skillId);
        }
    }
    CShortPage::instance()->updateShortPage();
}

void OnSkillcooldown(Skillcooldown*) {}

// ---- model change and fireworks ----------------------------------------------------------------

void OnGS2U_UseFireworksEffect(GS2U_UseFireworksEffect* msg)
{
    if (!msg)
        return;
    if (msg->kind < 1 || msg->kind > 8)
        Log::GetInstance()->info_out("OnGS2U_UseFireworksEffect kind[%d] out of range", msg->kind);
    CFirework::instance()->fire(msg->kind);
}

void OnGS2U_UseFashionEffect(GS2U_UseFashionEffect* msg)
{
    if (!msg)
        return;
    CPlayer* player = actorAs<CPlayer>("OnGS2U_UseFashionEffect", msg->playerId);
    if (!player || player->getItemFashionID() == msg->fashionId)
        return;
    player->setItemFashionFlag(msg->fashionId > 0);
    player->setItemFashionID(msg->fashionId);
    if (msg->fashionId > 0) {
        if (player->getActorType() == ACTORTYPE_HERO)
            CHeroMount::instance()->MountDownRequest();
        CChangePlayerModel::instance()->Change(player, msg->fashionId);
    } else {
        player->setIsShowWeddingDress(player->getpartnerFashionFlag() != 0);
    }
}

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
    const SEquipmentItem* record = CEquipmentCfg::GetInstance()->GetById(msg->equipId);
    if (!player || !record)
        return;
    if (record->type == EquipType_Weapon || record->type == EquipType_Coat)
        player->ChangeEquipment(record->type, msg->equipId);
}

void OnGSWithU_GameSetMenu(GSWithU_GameSetMenu* msg) { CSystemSetUI::instance()->onRecvSetting(msg); }

void OnGSWithU_GameSetMenu_3(GSWithU_GameSetMenu_3* msg) { CSystemSetUI::instance()->onRecvSetting(msg); }

void OnU2GS_RequestRechargeGift_Ret(U2GS_RequestRechargeGift_Ret* msg)
{
    CRechargeGiftUI::instance()->onRecvGetGiftResponse(msg);
}

void OnGS2U_RankList(GS2U_RankList*) {}
void OnGS2U_WordBossCmd(GS2U_WordBossCmd*) {}
void OnU2GS_RequestPetFightingCapacity_Ret(U2GS_RequestPetFightingCapacity_Ret*) {}
void OnU2GS_RequestMountFightingCapacity_Ret(U2GS_RequestMountFightingCapacity_Ret*) {}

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
    GoldUI::Instance()->setOpenFlags(false);
    CWaitingUI::instance()->Close();
    if (!msg)
        return;
    CText* texts = CText::Instance();
    switch (msg->result) {
    case 1: {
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
        static const struct {
            int text;
            const char* particle;
        } kWins[4] = {{0, nullptr},
                      {733, "Particle/jinbi_1.plist"},
                      {729, "Particle/jinbi_2.plist"},
                      {730, "Particle/jinbi_3.plist"}};
        if (msg->winKind < 1 || msg->winKind > 3)
            break;
        game::showTip(checkedFormat(texts->GetText(kWins[msg->winKind].text).c_str(), msg->amount, msg->amount));
        ParticleSFX* burst = ParticleSFX::create(kWins[msg->winKind].particle);
        burst->SetSFXLocation(eSFXLocation_SceneFrontUI);
        const eng::Point at =
            window->getRealPos() + eng::Point(float(window->getWidth()) / 2.f, float(window->getHeight()) / 2.f);
        burst->SetOriginPosition(int(at.x), int(at.y));
        burst->SetPosition(int(at.x), int(at.y));
        if (SFXModule* scene = SceneInstance::instance().getSFXModule())
            scene->AddSFX(burst);
        else
            burst->release();
        break;
    }
    default:
        if (const int tip = textOfCode({{2, 728}, {3, 731}, {4, 732}}, msg->result))
            game::showTextTip(tip);
    }
}

}  // namespace pk
