// The hero's pets as the server reports them: one record per pet with the
// fighting power the client computes from the pet tables, the pet fighting
// beside the hero, the pet called out last and the pet skill store.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PetSkillData {
    int32_t skillId = 0;     // row of the skill table
    int32_t skillParam = 0;  // the server's second value; 0 for a skill the client adds
};

// One pet of the hero. Grow-up values are in tenths, the share rate and the
// rates among the attributes in ten-thousandths.
struct PlayerPetData {
    static constexpr int kAttributes = 20;

    long long petId = 0;  // also the pet's actor id in the world
    int32_t petCfgId = 0;
    int32_t propertyExtra1 = 0;
    int32_t level = 0;
    int32_t exp = 0;
    std::string name;  // empty: the pet table's name
    int32_t propertyExtra2 = 0;
    int8_t aiState = 0;       // 1, 2 or 3
    int32_t useAltModel = 0;  // 0 own look, 1 the look of altPetCfgId, other: neither
    int32_t altPetCfgId = 0;  // 0: no other look
    int32_t soulLevel = 0;
    int32_t soulStep = 0;
    int32_t atkGrowUp = 0;
    int32_t defGrowUp = 0;
    int32_t hpGrowUp = 0;
    int32_t hasPendingGrowUp = 0;  // 1 while washed values wait for a decision
    int32_t pendingAtkGrowUp = 0;
    int32_t pendingDefGrowUp = 0;
    int32_t pendingHpGrowUp = 0;
    int32_t shareRate = 0;
    int32_t propertyExtra3 = 0;  // shown by the fusion page
    int32_t propertyExtra4 = 0;
    int32_t propertyExtra5 = 0;
    int32_t openSkillCells = 0;
    int32_t propertyExtra6 = 0;
    // 0 life maximum, 1 attack, 2 defence, 3 to 19 rates.
    int32_t attributes[kAttributes] = {};
    int32_t maxAtkGrowUp = 0;
    int32_t maxDefGrowUp = 0;
    int32_t maxHpGrowUp = 0;
    int32_t fightingPower = 0;  // computed, never sent
    int32_t soulBenison = 0;
    int32_t addedMaxAtkGrowUp = 0;
    int32_t addedMaxDefGrowUp = 0;
    int32_t addedMaxHpGrowUp = 0;
    int32_t isGuardian = 0;
    std::vector<PetSkillData> skills;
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
struct PetProperty;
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

    std::vector<PlayerPetData>& getPetList() { return m_pets; }
    long long getOutFightPetId() const { return m_outFightPetId; }
    void setOutFightPetId(long long id) { m_outFightPetId = id; }
    long long getFrontFightPetId() const { return m_frontFightPetId; }
    std::vector<int32_t>& getPetStoreInfo() { return m_petStoreInfo; }
    // The first pet of that id, or null.
    PlayerPetData* FindPlayerPetData(long long petId);
    // The pet screen asks for a rest: the rest result shows the hero's power change.
    void setRestFromPetScreen(bool on) { m_restFromPetScreen = on; }
    bool isRestFromPetScreen() const { return m_restFromPetScreen; }

    // Asks the server for the fighting pet's next AI state (2 after 1, 3 after 2,
    // 1 after 3, 2 after any other); the record changes when the server echoes it.
    void onChangePetState();
    // Empties the pets and the store and clears the fighting pet; the pet
    // called out last and the rest flag stay.
    void unInit();
    // Back to the state of construction (the pet called out last forgotten too).
    void reset();

    // The record's fightingPower from the pet, level and soul tables and its skills.
    static void computationPetFighting(PlayerPetData* pet);
    // A record from the server's property record, its power computed.
    static void copyProperty(const pk::PetProperty& from, PlayerPetData& to);
    // The level-up effect on the pet's actor, when the pet is in the world.
    void onPetLevelChange(long long petId, int oldLevel, int newLevel);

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
    std::vector<int32_t> m_petStoreInfo;
    bool m_restFromPetScreen = false;
};
