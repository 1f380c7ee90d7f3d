// The hero's pets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One pet of the hero.
struct PlayerPetData {
    // TODO: the rest of the pet record's fields come with the pet screens.
    long long petId = 0;
    std::string name;
    int dataId = 0;      // pet-table id of the pet's own kind
    int dataId2 = 0;     // the pet-table id shown while the form is 1
    int form = 0;        // appearance switch
    int8_t aiState = 0;  // the fighting pet's behaviour state, 1 to 3
    int32_t level = 0;
    int fightingPower = 0;
};

namespace pk {
struct DelPet;
struct GS2U_RequestOutFightPetPropetryResult;
struct PetChangeName_Result;
struct PetCompoundModel_Result;
struct PetDelSkill_Result;
struct PetExpChanged;
struct PetFreeCaptiveAnimals_Result;
struct PetFuse_Result;
struct PetIntensifySoul_Result;
struct PetLearnSkill_Result;
struct PetOneKeyIntensifySoul_Result;
struct PetOutFight_Result;
struct PetReplaceGrowUpValue_Result;
struct PetSkillSealAhs_Result;
struct PetTakeRest_Result;
struct PetUnLoctSkillCell_Result;
struct PetWashGrowUpValue_Result;
struct PetlearnSealAhsSkill_Result;
struct PlayerPetInfo;
struct U2GS_AddPetMaxGrowUPResult;
struct UpdatePetProerty;
}  // namespace pk

class CHeroPet {
public:
    // The one CHeroPet, created on first use.
    static CHeroPet* instance();

    // Drops the pets of this stay in the world.
    void unInit();
    // The pet fighting beside the hero, 0 for none.
    long long getOutFightPetId();
    // Stores the pet fighting beside the hero.
    void setOutFightPetId(long long);
    // The pet at the front, 0 for none.
    long long getFrontFightPetId();
    // TODO: chosen on the pet screen when it is built.
    void setFrontFightPetId(long long id) { m_frontFightPetId = id; }
    // TODO: the pet list messages fill the list when the pet screens are built.
    void addPlayerPet(const PlayerPetData& pet);
    // Cycles the fighting pet's behaviour state 2 -> 3 -> 1 -> 2 and tells the server.
    void onChangePetState();
    // The hero's pet of that id, or null.
    PlayerPetData* FindPlayerPetData(long long id);
    // The hero's pets.
    const std::vector<PlayerPetData>& getPetList() const { return m_pets; }

    // The server's pet results and updates.
    void onPlayerAllPetInfo(pk::PlayerPetInfo*);
    void onPlayerPetInfo(pk::UpdatePetProerty*);
    void onPlayerDelPet(pk::DelPet*);
    void onPetOutFight_Result(pk::PetOutFight_Result*);
    void onPetTakeRest_Result(pk::PetTakeRest_Result*);
    void onPetFreeCaptiveAnimals_Result(pk::PetFreeCaptiveAnimals_Result*);
    void onPetCompoundModel_Result(pk::PetCompoundModel_Result*);
    void onPetWashGrowUpValue_Result(pk::PetWashGrowUpValue_Result*);
    void onPetReplaceGrowUpValue_Result(pk::PetReplaceGrowUpValue_Result*);
    void onPetIntensifySoul_Result(pk::PetIntensifySoul_Result*);
    void onPetOneKeyIntensifySoul_Result(pk::PetOneKeyIntensifySoul_Result*);
    void onPetFuse_Result(pk::PetFuse_Result*);
    void onPetExpChanged(pk::PetExpChanged*);
    void onPetLearnSkill_Result(pk::PetLearnSkill_Result*);
    void onPetDelSkill_Result(pk::PetDelSkill_Result*);
    void onPetUnLoctSkillCell_Result(pk::PetUnLoctSkillCell_Result*);
    void onPetSkillSealAhs_Result(pk::PetSkillSealAhs_Result*);
    void onPetlearnSealAhsSkill_Result(pk::PetlearnSealAhsSkill_Result*);
    void onPetChangeName_Result(pk::PetChangeName_Result*);
    void onGS2U_RequestOutFightPetPropetryResult(pk::GS2U_RequestOutFightPetPropetryResult*);
    void onU2GS_AddPetMaxGrowUPResult(pk::U2GS_AddPetMaxGrowUPResult*);

private:
    std::vector<PlayerPetData> m_pets;
    long long m_outFightPetId = 0;
    long long m_frontFightPetId = 0;
};
