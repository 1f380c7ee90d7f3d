/*
 * Fills the four pet tables into maps and finds their records by key. Each reader's instance()
 * goes through loadCfgOnce with its group name, and init hands loadRecords a list that ties column
 * names to struct members, together with the member that serves as key. The get methods then
 * search the filled map with findRecord. The readers share no records, so each can be loaded and
 * queried without the others.
 */
#include "gameui/pet/PetCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

PetCfg* PetCfg::instance() { return loadCfgOnce(Singleton<PetCfg>::instance(), "pet"); }

bool PetCfg::init(const char* group)
{
    using P = PetData;
    // Each entry pairs a column name of the table with the member it fills. A new column needs
    // both a member in PetData and an entry here, and the string has to match the table's
    // spelling, odd or not.
    static const CfgColumn<P> kColumns[] = {
        {"PetID", &P::PetID},
        {"PetName", &P::PetName},
        {"PetModelID", &P::PetModelID},
        {"PetHeadIco", &P::PetHeadIco},
        {"BaseAtk_Delay", &P::BaseAtk_Delay},
        {"AtkPower_MaxGUR", &P::AtkPower_MaxGUR},
        {"DefClass_MaxGUR", &P::DefClass_MaxGUR},
        {"HP_MaxGUR", &P::HP_MaxGUR},
        {"point_factor", &P::point_factor},
        {"BaseSkill_ID", &P::BaseSkill_ID},
        {"maxAddAtkGrowUP", &P::maxAddAtkGrowUP},
        {"maxAddDefGrowUP", &P::maxAddDefGrowUP},
        {"maxAddHPGrowUP", &P::maxAddHPGrowUP},
        {"ModelScale", &P::ModelScale},
    };
    // PetID is the map key, so the getter's argument must be a pet's table id and not the id of a
    // player's own pet.
    return loadRecords(m_map, group, "pet", OldRecords::Drop, kColumns, &P::PetID);
}

// The result can be null for an unknown id; the skills page tests it before it reads the name.
const PetData* PetCfg::getPetCfgData(int petId) const { return findRecord(m_map, petId); }

PetHuFaCfg* PetHuFaCfg::instance() { return loadCfgOnce(Singleton<PetHuFaCfg>::instance(), "petassist"); }

bool PetHuFaCfg::init(const char* group)
{
    using H = PetHuFaData;
    static const CfgColumn<H> kColumns[] = {
        {"Soul_Level", &H::Soul_Level}, {"p1_type", &H::p1_type}, {"p1_fix", &H::p1_fix},
        {"p1_value", &H::p1_value},     {"p2_type", &H::p2_type}, {"p2_fix", &H::p2_fix},
        {"p2_value", &H::p2_value},     {"p3_type", &H::p3_type}, {"p3_fix", &H::p3_fix},
        {"p3_value", &H::p3_value},     {"p4_type", &H::p4_type}, {"p4_fix", &H::p4_fix},
        {"p4_value", &H::p4_value},     {"p5_type", &H::p5_type}, {"p5_fix", &H::p5_fix},
        {"p5_value", &H::p5_value},     {"p6_type", &H::p6_type}, {"p6_fix", &H::p6_fix},
        {"p6_value", &H::p6_value},
    };
    // Keyed by soul level, like PetSoulCfg, so one level finds a record in either reader.
    return loadRecords(m_map, group, "petassist", OldRecords::Drop, kColumns, &H::Soul_Level);
}

const PetHuFaData* PetHuFaCfg::getPetHuFaCfgData(int soulLevel) const { return findRecord(m_map, soulLevel); }

PetLevelPropetryCfg* PetLevelPropetryCfg::instance()
{
    // The group name here differs from the table name "petlevel" that init reads, so the two must
    // not be swapped.
    return loadCfgOnce(Singleton<PetLevelPropetryCfg>::instance(), "petLevelProperty");
}

bool PetLevelPropetryCfg::init(const char* group)
{
    using L = PetLevelPropetryData;
    static const CfgColumn<L> kColumns[] = {
        {"Level", &L::Level}, {"Exp", &L::Exp}, {"FuseNeedMoney", &L::FuseNeedMoney}, {"Base_Point", &L::Base_Point}};
    return loadRecords(m_map, group, "petlevel", OldRecords::Drop, kColumns, &L::Level);
}

const PetLevelPropetryData* PetLevelPropetryCfg::getPetLevelCfgData(int level) const
{
    return findRecord(m_map, level);
}

PetSoulCfg* PetSoulCfg::instance() { return loadCfgOnce(Singleton<PetSoulCfg>::instance(), "petSoul"); }

bool PetSoulCfg::init(const char* group)
{
    using S = PetSoulData;
    static const CfgColumn<S> kColumns[] = {
        {"Soul_Level", &S::Soul_Level},
        {"Soule_Step", &S::Soule_Step},
        {"Soul_Rate", &S::Soul_Rate},
        {"Soul_Money", &S::Soul_Money},
        {"SoulAtkPower_Multi", &S::SoulAtkPower_Multi},
        {"SoulDefClass_Multi", &S::SoulDefClass_Multi},
        {"SoulMaxHp_Multi", &S::SoulMaxHp_Multi},
        {"point_factor", &S::point_factor},
        {"benison_Max", &S::benison_Max},
    };
    return loadRecords(m_map, group, "petSoul", OldRecords::Drop, kColumns, &S::Soul_Level);
}

const PetSoulData* PetSoulCfg::getPetSoulCfgData(int soulLevel) const { return findRecord(m_map, soulLevel); }
