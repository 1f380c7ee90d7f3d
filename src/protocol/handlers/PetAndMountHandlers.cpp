// Pets and mounts: the hero's pets follow the pet model's handlers; a pet
// leaving the map, its AI state, look and name act on the world; the hero's
// mounts and their results go to the mount model.
#include "app/RootScene.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CPet.h"
#include "gameui/mount/CHeroMount.h"
#include "gameui/mount/CMountUI.h"
#include "gameui/pet/CHeroPet.h"
#include "gameui/pet/PetCfg.h"
#include "protocol/handlers/HandlerSupport.h"
#include "protocol/pk_battle.h"
#include "protocol/pk_mount.h"
#include "protocol/pk_player_pets.h"

namespace pk {

// Applies pet and mount messages to three places: the actors on the map, the hero's pet model and
// the mount model. Messages about a pet seen in the world find its actor by id and change or
// remove it. Those about the hero's own pets are forwarded whole to CHeroPet, apart from the AI
// state, which is written straight into the fighting pet's data. The id of the fighting pet, held
// by CHeroPet, links the two sides: taking that pet off the map must also clear it.
void OnPetTakeBack(PetTakeBack* msg)
{
    // A missing actor is reported but does not end the handler, because the fighting pet's id
    // below must be cleared either way. The actor manager may also be null, and then nothing is
    // deleted.
    if (!handlers::findActor(msg->petId))
        handlers::dropped("OnPetTakeBack", "actor", msg->petId);
    else if (ActorManager* actors = RootScene::GetActorManager())
        actors->DelActor(msg->petId);
    CHeroPet* pets = CHeroPet::instance();
    // 0 means no pet is fighting. With 57 stored, a message for 57 resets it to 0, while one for
    // 58 removes only that actor and leaves 57 in place.
    if (msg->petId != 0 && pets->getOutFightPetId() == msg->petId)
        pets->setOutFightPetId(0);
}

void OnChangePetAIState(ChangePetAIState* msg)
{
    CHeroPet* pets = CHeroPet::instance();
    // The pet is found through the stored fighting id, not through an id in the message, so the
    // state always lands on the pet that is out. If there is none, the state is reported and
    // dropped.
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
    // The record is looked up before the actor is touched, so an unknown kind leaves the pet with
    // the look it has.
    const PetData* kind = PetCfg::instance()->getPetCfgData(msg->petDataId);
    if (!kind) {
        handlers::dropped("OnPetChangeModel", "pet kind", msg->petDataId);
        return;
    }
    // The model has to be added before the scale is set on the animation below. ModelScale is a
    // percentage: 80 becomes 0.8, and the cast to float keeps the division from being cut to a
    // whole number.
    pet->addAnimationSprite(kind->PetModelID, 3, 0, 1, false, false);
    // The body takes the kind's scale, as on the pet's look; scaling the actor
    // would shrink its name label with it.
    pet->GetAnimation()->setScale(float(kind->ModelScale) / 100.f);
    // Comes last, once the new model and its scale are in place, so the name is not positioned
    // against the former body.
    pet->resetNamePosition();
}

void OnPlayerPetInfo(PlayerPetInfo* msg) { CHeroPet::instance()->onPlayerAllPetInfo(msg); }
// Despite the similar names, this handler calls onPlayerPetInfo, while the one for the full list
// calls onPlayerAllPetInfo.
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
// Accepted without any effect; the pet model is not told.
void OnPetUpdateSealAhsStore(PetUpdateSealAhsStore*) {}

void OnGS2U_QueryMyMountInfoResult(GS2U_QueryMyMountInfoResult* msg)
{
    CHeroMount::instance()->OnQueryMyMountInfo(msg);
}

void OnGS2U_MountInfoUpdate(GS2U_MountInfoUpdate* msg) { CHeroMount::instance()->OnMountInfoUpdate(msg); }

void OnGS2U_MountOPResult(GS2U_MountOPResult* msg)
{
    // Ends the waiting state and refreshes the feed page whatever the code says, success or
    // failure.
    handlers::closeWaiting();
    CMountUI::instance()->updateFeedPage();
    const bool shown =
        game::showCodeTip("OnGS2U_MountOPResult",
                          {{0, 541},    {1, 541},    {2, 743},    {3, 1024},   {4, 1025},   {-1, 542},  {-2, 543},
                           {-3, 544},   {-4, 545},   {-5, 546},   {-6, 547},   {-7, 548},   {-8, 554},  {-11, 1026},
                           {-12, 1027}, {-13, 1028}, {-14, 1029}, {-15, 1030}, {-16, 1031}, {-17, 1042}},
                          msg->result);
    // Needs both a true return from showCodeTip and code 3; the other listed codes leave the fuse
    // page as it is.
    if (shown && msg->result == 3)
        CMountUI::instance()->resetFusePage();
}

void OnPetChangeName(PetChangeName* msg)
{
    // Changes the name on the pet's actor in the world only; the hero's pet model has its own
    // handler for the rename result. With no matching pet actor nothing happens.
    if (msg)
        if (CPet* pet = handlers::actorAs<CPet>("OnPetChangeName", msg->petId))
            pet->changeName(msg->name);
}
}  // namespace pk
