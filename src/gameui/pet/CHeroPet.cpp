#include "gameui/pet/CHeroPet.h"

#include "common/util/Singleton.h"
#include "protocol/pk_player.h"

CHeroPet* CHeroPet::instance() { return &Singleton<CHeroPet>::instance(); }

void CHeroPet::unInit()
{
    // TODO: the rest of the pet state comes with the pet screens.
    m_pets.clear();
    m_outFightPetId = 0;
    m_frontFightPetId = 0;
}

long long CHeroPet::getOutFightPetId() { return m_outFightPetId; }

void CHeroPet::setOutFightPetId(long long id) { m_outFightPetId = id; }

long long CHeroPet::getFrontFightPetId() { return m_frontFightPetId; }

void CHeroPet::addPlayerPet(const PlayerPetData& pet)
{
    if (PlayerPetData* known = FindPlayerPetData(pet.petId))
        *known = pet;
    else
        m_pets.push_back(pet);
}

void CHeroPet::onChangePetState()
{
    PlayerPetData* pet = FindPlayerPetData(m_outFightPetId);
    if (!pet)
        return;
    const int8_t next = pet->aiState == 2 ? 3 : pet->aiState == 3 ? 1 : 2;
    pet->aiState = next;
    pk::ChangePetAIState change{};
    change.state = next;
    change.Send();
}

PlayerPetData* CHeroPet::FindPlayerPetData(long long id)
{
    // TODO: the pet list message fills the list with the pet screens.
    for (PlayerPetData& pet : m_pets)
        if (pet.petId == id)
            return &pet;
    return nullptr;
}

void CHeroPet::onPlayerAllPetInfo(pk::PlayerPetInfo*)
{
    // TODO: filled in with the pet screens.
}

void CHeroPet::onPlayerPetInfo(pk::UpdatePetProerty*)
{
    // TODO: filled in with the pet screens.
}

void CHeroPet::onPlayerDelPet(pk::DelPet*)
{
    // TODO: filled in with the pet screens.
}

void CHeroPet::onPetOutFight_Result(pk::PetOutFight_Result*)
{
    // TODO: filled in with the pet screens.
}

void CHeroPet::onPetTakeRest_Result(pk::PetTakeRest_Result*)
{
    // TODO: filled in with the pet screens.
}

void CHeroPet::onPetFreeCaptiveAnimals_Result(pk::PetFreeCaptiveAnimals_Result*)
{
    // TODO: filled in with the pet screens.
}

void CHeroPet::onPetCompoundModel_Result(pk::PetCompoundModel_Result*)
{
    // TODO: filled in with the pet screens.
}

void CHeroPet::onPetWashGrowUpValue_Result(pk::PetWashGrowUpValue_Result*)
{
    // TODO: filled in with the pet screens.
}

void CHeroPet::onPetReplaceGrowUpValue_Result(pk::PetReplaceGrowUpValue_Result*)
{
    // TODO: filled in with the pet screens.
}

void CHeroPet::onPetIntensifySoul_Result(pk::PetIntensifySoul_Result*)
{
    // TODO: filled in with the pet screens.
}

void CHeroPet::onPetOneKeyIntensifySoul_Result(pk::PetOneKeyIntensifySoul_Result*)
{
    // TODO: filled in with the pet screens.
}

void CHeroPet::onPetFuse_Result(pk::PetFuse_Result*)
{
    // TODO: filled in with the pet screens.
}

void CHeroPet::onPetExpChanged(pk::PetExpChanged*)
{
    // TODO: filled in with the pet screens.
}

void CHeroPet::onPetLearnSkill_Result(pk::PetLearnSkill_Result*)
{
    // TODO: filled in with the pet screens.
}

void CHeroPet::onPetDelSkill_Result(pk::PetDelSkill_Result*)
{
    // TODO: filled in with the pet screens.
}

void CHeroPet::onPetUnLoctSkillCell_Result(pk::PetUnLoctSkillCell_Result*)
{
    // TODO: filled in with the pet screens.
}

void CHeroPet::onPetSkillSealAhs_Result(pk::PetSkillSealAhs_Result*)
{
    // TODO: filled in with the pet screens.
}

void CHeroPet::onPetlearnSealAhsSkill_Result(pk::PetlearnSealAhsSkill_Result*)
{
    // TODO: filled in with the pet screens.
}

void CHeroPet::onPetChangeName_Result(pk::PetChangeName_Result*)
{
    // TODO: filled in with the pet screens.
}

void CHeroPet::onGS2U_RequestOutFightPetPropetryResult(pk::GS2U_RequestOutFightPetPropetryResult*)
{
    // TODO: filled in with the pet screens.
}

void CHeroPet::onU2GS_AddPetMaxGrowUPResult(pk::U2GS_AddPetMaxGrowUPResult*)
{
    // TODO: filled in with the pet screens.
}
