// Positions, flight, speed, guild and VIP standing of actors in view, the
// trade invitations, and the pet and mount messages.
#include <string>

#include "UI/UIMarkup.h"
#include "common/app/GameScene.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "game/actor/CPet.h"
#include "game/actor/CPlayer.h"
#include "game/actor/Charactor.h"
#include "gameui/main/CIconRemindPage.h"
#include "gameui/mount/CHeroMount.h"
#include "gameui/mount/CMountUI.h"
#include "gameui/pet/CHeroPet.h"
#include "gameui/pet/PetCfg.h"
#include "gameui/setting/CSystemSetUI.h"
#include "gameui/trade/CPlayerTrade.h"
#include "protocol/handlers/HandlerSupport.h"
#include "protocol/pk_mount.h"
#include "protocol/pk_player.h"

namespace {

void placeAt(Charactor* character, int x, int y, bool place)
{
    character->GetRoutingModule()->CleanPath();
    if (place)
        character->SetNewPos(eng::Point(float(x), float(y)));
}

void refuseTrade(const pk::TradeAsk* msg, int result)
{
    pk::TradeAskResult answer;
    answer.playerId = msg->playerId;
    answer.name = msg->name;
    answer.result = static_cast<int8_t>(result);
    answer.Send();
}

// A tip of a text-table format filled with a player's name, escaped. Not cut
// to a buffer: a cut could end inside one of the name's escapes.
void nameTip(int textId, const std::string& name)
{
    handlers::showTip(checkedFormat(CText::Instance()->GetText(textId).c_str(), MarkupEscape(name)));
}

}  // namespace

namespace pk {

// ---- positions and standing --------------------------------------------------------------

void OnPetJumpTo(PetJumpTo* msg)
{
    if (CPet* pet = handlers::actorAs<CPet>("OnPetJumpTo", msg->petId))
        placeAt(pet, msg->x, msg->y, msg->x >= 1);
}

void OnActorSetPos(ActorSetPos* msg)
{
    if (Charactor* character = handlers::actorAs<Charactor>("OnActorSetPos", msg->actorId))
        placeAt(character, msg->x, msg->y, true);
}

void OnChangeFlyState_S2C(ChangeFlyState_S2C* msg)
{
    if (CPlayer* player = handlers::actorAs<CPlayer>("OnChangeFlyState_S2C", msg->playerId))
        player->ChangeFlyState(msg->flyState);
}

void OnActorMoveSpeedUpdate(ActorMoveSpeedUpdate* msg)
{
    if (Charactor* character = handlers::actorAs<Charactor>("OnActorMoveSpeedUpdate", msg->actorId))
        character->setSpeed(msg->speed);
}

void OnGS2U_UpdatePlayerGuildInfo(GS2U_UpdatePlayerGuildInfo* msg)
{
    CPlayer* player = handlers::actorAs<CPlayer>("OnGS2U_UpdatePlayerGuildInfo", msg->playerId);
    if (!player)
        return;
    player->setGuildID(msg->guildId);
    player->setguildName(msg->guildName);
    player->setguildRank(msg->guildRank);
    if (player->getActorType() == ACTORTYPE_HERO) {
        player->setNameColor(10);
        return;
    }
    if (CHero* hero = handlers::hero())
        player->setNameColor(hero->isStateFlag(0x4000) || player->isStateFlag(0x4000) ? 1 : 3);
}

void OnUpdateVIPLevelInfo(UpdateVIPLevelInfo* msg)
{
    CPlayer* player = handlers::actorAs<CPlayer>("OnUpdateVIPLevelInfo", msg->playerId);
    if (!player || player->getActorType() == ACTORTYPE_HERO)
        return;
    player->setVIPLevel(msg->vipLevel);
    player->updateVIPIcon();
}

// ---- trade invitations -------------------------------------------------------------------

void OnTradeAsk(TradeAsk* msg)
{
    if (CSystemSetUI::instance()->getSetValueByIndex(2) == 0) {
        refuseTrade(msg, 3);
        return;
    }
    CIconRemindPage* icons = CIconRemindPage::instance();
    if (icons->isHaveIcon(Icon_Trade)) {
        refuseTrade(msg, 4);
        return;
    }
    icons->delIconbyType(Icon_Trade);
    icons->addIcon(Icon_Trade, new IconUserTrade{msg->name, msg->playerId});
}

void OnTradeAskResult(TradeAskResult* msg)
{
    switch (msg->result) {
    case 1: nameTip(134, msg->name); break;
    case 2: nameTip(135, msg->name); break;
    case 3: nameTip(136, msg->name); break;
    case 4: handlers::showTextTip(824); break;
    case 5: handlers::showTextTip(1521); break;
    default: handlers::dropped("OnTradeAskResult", "result", msg->result);
    }
}

// ---- pets and mounts ---------------------------------------------------------------------

void OnGS2U_QueryMyMountInfoResult(GS2U_QueryMyMountInfoResult* msg)
{
    CHeroMount::instance()->OnQueryMyMountInfo(msg);
}
void OnGS2U_MountInfoUpdate(GS2U_MountInfoUpdate* msg) { CHeroMount::instance()->OnMountInfoUpdate(msg); }

void OnGS2U_MountOPResult(GS2U_MountOPResult* msg)
{
    handlers::closeWaiting();
    CMountUI::instance()->updateFeedPage();
    const bool shown =
        handlers::showCodeTip("OnGS2U_MountOPResult",
                              {{0, 541},    {1, 541},    {2, 743},    {3, 1024},   {4, 1025},   {-1, 542},  {-2, 543},
                               {-3, 544},   {-4, 545},   {-5, 546},   {-6, 547},   {-7, 548},   {-8, 554},  {-11, 1026},
                               {-12, 1027}, {-13, 1028}, {-14, 1029}, {-15, 1030}, {-16, 1031}, {-17, 1042}},
                              msg->result);
    if (shown && msg->result == 3)
        CMountUI::instance()->resetFusePage();
}

void OnPetTakeBack(PetTakeBack* msg)
{
    if (!handlers::findActor(msg->petId))
        handlers::dropped("OnPetTakeBack", "actor", msg->petId);
    else if (ActorManager* actors = GameScene::GetActorManager())
        actors->DelActor(msg->petId);
    CHeroPet* pets = CHeroPet::instance();
    if (msg->petId != 0 && pets->getOutFightPetId() == msg->petId)
        pets->setOutFightPetId(0);
}

void OnChangePetAIState(ChangePetAIState* msg)
{
    CHeroPet* pets = CHeroPet::instance();
    if (PlayerPetData* pet = pets->FindPlayerPetData(pets->getOutFightPetId()))
        pet->aiState = msg->state;
    else
        handlers::dropped("OnChangePetAIState", "no fighting pet, state", msg->state);
}

void OnPetChangeModel(PetChangeModel* msg)
{
    CPet* pet = handlers::actorAs<CPet>("OnPetChangeModel", msg->petId);
    if (!pet)
        return;
    const PetData* kind = PetCfg::instance()->getPetCfgData(msg->petDataId);
    if (!kind) {
        handlers::dropped("OnPetChangeModel", "pet kind", msg->petDataId);
        return;
    }
    pet->addAnimationSprite(kind->PetModelID, 3, 0, 1, false, false);
    pet->setScale(float(kind->ModelScale) / 100.f);
}

void OnPlayerPetInfo(PlayerPetInfo* msg) { CHeroPet::instance()->onPlayerAllPetInfo(msg); }
void OnUpdatePetProerty(UpdatePetProerty* msg) { CHeroPet::instance()->onPlayerPetInfo(msg); }
void OnDelPet(DelPet* msg) { CHeroPet::instance()->onPlayerDelPet(msg); }
void OnPetOutFight_Result(PetOutFight_Result* msg) { CHeroPet::instance()->onPetOutFight_Result(msg); }
void OnPetTakeRest_Result(PetTakeRest_Result* msg) { CHeroPet::instance()->onPetTakeRest_Result(msg); }
void OnPetFreeCaptiveAnimals_Result(PetFreeCaptiveAnimals_Result* msg)
{
    CHeroPet::instance()->onPetFreeCaptiveAnimals_Result(msg);
}
void OnPetCompoundModel_Result(PetCompoundModel_Result* msg) { CHeroPet::instance()->onPetCompoundModel_Result(msg); }
void OnPetWashGrowUpValue_Result(PetWashGrowUpValue_Result* msg)
{
    CHeroPet::instance()->onPetWashGrowUpValue_Result(msg);
}
void OnPetReplaceGrowUpValue_Result(PetReplaceGrowUpValue_Result* msg)
{
    CHeroPet::instance()->onPetReplaceGrowUpValue_Result(msg);
}
void OnPetIntensifySoul_Result(PetIntensifySoul_Result* msg) { CHeroPet::instance()->onPetIntensifySoul_Result(msg); }
void OnPetOneKeyIntensifySoul_Result(PetOneKeyIntensifySoul_Result* msg)
{
    CHeroPet::instance()->onPetOneKeyIntensifySoul_Result(msg);
}
void OnPetFuse_Result(PetFuse_Result* msg) { CHeroPet::instance()->onPetFuse_Result(msg); }
void OnPetExpChanged(PetExpChanged* msg) { CHeroPet::instance()->onPetExpChanged(msg); }
void OnPetLearnSkill_Result(PetLearnSkill_Result* msg) { CHeroPet::instance()->onPetLearnSkill_Result(msg); }
void OnPetDelSkill_Result(PetDelSkill_Result* msg) { CHeroPet::instance()->onPetDelSkill_Result(msg); }
void OnPetUnLoctSkillCell_Result(PetUnLoctSkillCell_Result* msg)
{
    CHeroPet::instance()->onPetUnLoctSkillCell_Result(msg);
}
void OnPetSkillSealAhs_Result(PetSkillSealAhs_Result* msg) { CHeroPet::instance()->onPetSkillSealAhs_Result(msg); }
void OnPetlearnSealAhsSkill_Result(PetlearnSealAhsSkill_Result* msg)
{
    CHeroPet::instance()->onPetlearnSealAhsSkill_Result(msg);
}
void OnPetChangeName_Result(PetChangeName_Result* msg) { CHeroPet::instance()->onPetChangeName_Result(msg); }
void OnGS2U_RequestOutFightPetPropetryResult(GS2U_RequestOutFightPetPropetryResult* msg)
{
    CHeroPet::instance()->onGS2U_RequestOutFightPetPropetryResult(msg);
}
void OnPetUpdateSealAhsStore(PetUpdateSealAhsStore*) {}
void OnU2GS_AddPetMaxGrowUPResult(U2GS_AddPetMaxGrowUPResult* msg)
{
    CHeroPet::instance()->onU2GS_AddPetMaxGrowUPResult(msg);
}

}  // namespace pk
