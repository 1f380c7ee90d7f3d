/*
 * Loads four pet tables, each with its own class, map and key. PetCfg is keyed by pet id, the
 * other three by a level, and their records name no pet, so they are chosen by level alone. In
 * each class instance sees to the load, init hands loadKeyedRecords a reader that fills one record
 * and returns its key, and the getter looks that key up.
 */
#include "game/PetCfg.h"

#include "common/TableReader.h"

PetCfg* PetCfg::instance()
{
    static PetCfg cfg;
    return loadCfgOnce(cfg, "pet");
}

bool PetCfg::init(const char* group)
{
    return loadKeyedRecords(m_map, group, "pet", [](PetData& d, const TTable& t, int r) {
        QV_CFG_INT(d, t, r, PetID);
        QV_CFG_STR(d, t, r, PetName);
        QV_CFG_INT(d, t, r, PetModelID);
        QV_CFG_INT(d, t, r, PetHeadIco);
        QV_CFG_INT(d, t, r, BaseAtk_Delay);
        QV_CFG_INT(d, t, r, AtkPower_MaxGUR);
        QV_CFG_INT(d, t, r, DefClass_MaxGUR);
        QV_CFG_INT(d, t, r, HP_MaxGUR);
        QV_CFG_INT(d, t, r, point_factor);
        QV_CFG_INT(d, t, r, BaseSkill_ID);
        QV_CFG_INT(d, t, r, maxAddAtkGrowUP);
        QV_CFG_INT(d, t, r, maxAddDefGrowUP);
        QV_CFG_INT(d, t, r, maxAddHPGrowUP);
        QV_CFG_INT(d, t, r, ModelScale);
        // The key is taken from the record itself, so PetID has to be filled before this point.
        return d.PetID;
    });
}

const PetData* PetCfg::getPetCfgData(int petId) const
{
    return findRecord(m_map, petId);
}

PetHuFaCfg* PetHuFaCfg::instance()
{
    static PetHuFaCfg cfg;
    return loadCfgOnce(cfg, "petassist");
}

bool PetHuFaCfg::init(const char* group)
{
    return loadKeyedRecords(m_map, group, "petassist", [](PetHuFaData& d, const TTable& t, int r) {
        QV_CFG_INT(d, t, r, Soul_Level);
        // The same three columns, type, fix and value, repeat for p1 to p6 as separate members; a
        // seventh group would need new members as well as new lines here.
        QV_CFG_INT(d, t, r, p1_type);
        QV_CFG_INT(d, t, r, p1_fix);
        QV_CFG_INT(d, t, r, p1_value);
        QV_CFG_INT(d, t, r, p2_type);
        QV_CFG_INT(d, t, r, p2_fix);
        QV_CFG_INT(d, t, r, p2_value);
        QV_CFG_INT(d, t, r, p3_type);
        QV_CFG_INT(d, t, r, p3_fix);
        QV_CFG_INT(d, t, r, p3_value);
        QV_CFG_INT(d, t, r, p4_type);
        QV_CFG_INT(d, t, r, p4_fix);
        QV_CFG_INT(d, t, r, p4_value);
        QV_CFG_INT(d, t, r, p5_type);
        QV_CFG_INT(d, t, r, p5_fix);
        QV_CFG_INT(d, t, r, p5_value);
        QV_CFG_INT(d, t, r, p6_type);
        QV_CFG_INT(d, t, r, p6_fix);
        QV_CFG_INT(d, t, r, p6_value);
        return d.Soul_Level;
    });
}

// Takes a soul level, as PetSoulCfg::getPetSoulCfgData does, so one level can be used to look up
// both the assist values here and the soul values there.
const PetHuFaData* PetHuFaCfg::getPetHuFaCfgData(int soulLevel) const
{
    return findRecord(m_map, soulLevel);
}

PetLevelPropetryCfg* PetLevelPropetryCfg::instance()
{
    static PetLevelPropetryCfg cfg;
    return loadCfgOnce(cfg, "petLevelProperty");
}

bool PetLevelPropetryCfg::init(const char* group)
{
    // The table is "petlevel" although instance passes the group "petLevelProperty"; both names
    // are needed to reach these rows.
    return loadKeyedRecords(m_map, group, "petlevel", [](PetLevelPropetryData& d, const TTable& t, int r) {
        QV_CFG_INT(d, t, r, Level);
        QV_CFG_INT(d, t, r, Exp);
        QV_CFG_INT(d, t, r, FuseNeedMoney);
        QV_CFG_INT(d, t, r, Base_Point);
        return d.Level;
    });
}

// The key is the level of the row, so the Exp, FuseNeedMoney and Base_Point found here do not
// depend on which pet asks.
const PetLevelPropetryData* PetLevelPropetryCfg::getPetLevelCfgData(int level) const
{
    return findRecord(m_map, level);
}

PetSoulCfg* PetSoulCfg::instance()
{
    static PetSoulCfg cfg;
    return loadCfgOnce(cfg, "petSoul");
}

bool PetSoulCfg::init(const char* group)
{
    // Group and table share one name here. Soul_Level alone is the key, so rows that differ only
    // in Soule_Step would compete for the same entry.
    return loadKeyedRecords(m_map, group, "petSoul", [](PetSoulData& d, const TTable& t, int r) {
        QV_CFG_INT(d, t, r, Soul_Level);
        QV_CFG_INT(d, t, r, Soule_Step);
        QV_CFG_INT(d, t, r, Soul_Rate);
        QV_CFG_INT(d, t, r, Soul_Money);
        QV_CFG_INT(d, t, r, SoulAtkPower_Multi);
        QV_CFG_INT(d, t, r, SoulDefClass_Multi);
        QV_CFG_INT(d, t, r, SoulMaxHp_Multi);
        QV_CFG_INT(d, t, r, point_factor);
        QV_CFG_INT(d, t, r, benison_Max);
        return d.Soul_Level;
    });
}

const PetSoulData* PetSoulCfg::getPetSoulCfgData(int soulLevel) const
{
    return findRecord(m_map, soulLevel);
}
