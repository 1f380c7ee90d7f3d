// The pet tables: pet kinds (group and table "pet"), assist properties by
// soul level (group and table "petassist"), experience and fusion money per
// level (table "petlevel" of group "petLevelProperty") and soul levels (group
// and table "petSoul").
#pragma once

#include <map>
#include <string>

struct PetData {
    int PetID = 0;
    std::string PetName;
    int PetModelID = 0;
    int PetHeadIco = 0;
    int BaseAtk_Delay = 0;
    int AtkPower_MaxGUR = 0;
    int DefClass_MaxGUR = 0;
    int HP_MaxGUR = 0;
    int point_factor = 0;
    int BaseSkill_ID = 0;
    int maxAddAtkGrowUP = 0;
    int maxAddDefGrowUP = 0;
    int maxAddHPGrowUP = 0;
    int ModelScale = 0;
};

// Six bonus triples: attribute type, fix amount and value amount.
struct PetHuFaData {
    int Soul_Level = 0;
    int p1_type = 0;
    int p1_fix = 0;
    int p1_value = 0;
    int p2_type = 0;
    int p2_fix = 0;
    int p2_value = 0;
    int p3_type = 0;
    int p3_fix = 0;
    int p3_value = 0;
    int p4_type = 0;
    int p4_fix = 0;
    int p4_value = 0;
    int p5_type = 0;
    int p5_fix = 0;
    int p5_value = 0;
    int p6_type = 0;
    int p6_fix = 0;
    int p6_value = 0;
};

struct PetLevelPropetryData {
    int Level = 0;
    int Exp = 0;
    int FuseNeedMoney = 0;
    int Base_Point = 0;
};

struct PetSoulData {
    int Soul_Level = 0;
    int Soule_Step = 0;
    int Soul_Rate = 0;
    int Soul_Money = 0;
    int SoulAtkPower_Multi = 0;
    int SoulDefClass_Multi = 0;
    int SoulMaxHp_Multi = 0;
    int point_factor = 0;
    int benison_Max = 0;
};

// Each reader: the first instance() call loads its group (once, whatever
// the result); init replaces the records by those of the reader's table of a
// private group of that name (a later row of a key replaces an earlier one)
// and is false for a null name (nothing changes) or a missing table (left
// empty).

class PetCfg {
public:
    static PetCfg* instance();
    bool init(const char* group);
    const PetData* getPetCfgData(int petId) const;

    bool bLoad = false;

private:
    std::map<int, PetData> m_map;
};

class PetHuFaCfg {
public:
    static PetHuFaCfg* instance();
    bool init(const char* group);
    const PetHuFaData* getPetHuFaCfgData(int soulLevel) const;

    bool bLoad = false;

private:
    std::map<int, PetHuFaData> m_map;
};

class PetLevelPropetryCfg {
public:
    static PetLevelPropetryCfg* instance();
    bool init(const char* group);
    const PetLevelPropetryData* getPetLevelCfgData(int level) const;

    bool bLoad = false;

private:
    std::map<int, PetLevelPropetryData> m_map;
};

class PetSoulCfg {
public:
    static PetSoulCfg* instance();
    bool init(const char* group);
    const PetSoulData* getPetSoulCfgData(int soulLevel) const;

    bool bLoad = false;

private:
    std::map<int, PetSoulData> m_map;
};
