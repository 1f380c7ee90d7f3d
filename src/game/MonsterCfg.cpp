/*
 * Loads the monster table into a map by id, and splits a packed look number into its parts. Code
 * that needs a record goes through instance, which sees to the load, and then getMonsterCfgData.
 * DecodeMonsterLook touches neither table nor map: it works on the number alone, and
 * Actor::loadPackedLook turns such a result into sprites and an effect.
 */
#include "game/MonsterCfg.h"

#include "common/TableReader.h"

MonsterCfg* MonsterCfg::instance()
{
    static MonsterCfg cfg;
    return loadCfgOnce(cfg, "monster");
}

bool MonsterCfg::init(const char* group)
{
    if (!group)
        return false;
    // Pointers from getMonsterCfgData point into this map, so another init leaves them dangling.
    m_map.clear();
    TTableGroup* tables = BinTable::GetTalbeGroup(group);
    const TTable* t = tables ? tables->GetTable("monster") : nullptr;
    if (!t)
        return false;
    for (int r = 1; r <= t->GetRowCount(); ++r) {
        MonsterData d;
        QV_CFG_INT(d, *t, r, id);
        QV_CFG_STR(d, *t, r, name);
        QV_CFG_INT(d, *t, r, mo_type);
        QV_CFG_INT(d, *t, r, animation);
        QV_CFG_INT(d, *t, r, mobhead);
        QV_CFG_INT(d, *t, r, level);
        QV_CFG_INT(d, *t, r, exp);
        QV_CFG_INT(d, *t, r, attackSpeed);
        QV_CFG_INT(d, *t, r, attack);
        QV_CFG_INT(d, *t, r, defence);
        QV_CFG_INT(d, *t, r, max_life);
        QV_CFG_INT(d, *t, r, ph_def);
        QV_CFG_INT(d, *t, r, fire_def);
        QV_CFG_INT(d, *t, r, ice_def);
        QV_CFG_INT(d, *t, r, elec_def);
        QV_CFG_INT(d, *t, r, poison_def);
        QV_CFG_INT(d, *t, r, hit_rate_rate);
        QV_CFG_INT(d, *t, r, dodge_rate);
        QV_CFG_INT(d, *t, r, block_rate);
        QV_CFG_INT(d, *t, r, crit_rate);
        QV_CFG_INT(d, *t, r, coma_def_rate);
        QV_CFG_INT(d, *t, r, hold_def_rate);
        QV_CFG_INT(d, *t, r, silent_def_rate);
        QV_CFG_INT(d, *t, r, move_def_rate);
        QV_CFG_INT(d, *t, r, BaseSkill_ID);
        QV_CFG_INT(d, *t, r, monsterCd);
        QV_CFG_INT(d, *t, r, PatrolRadius);
        QV_CFG_INT(d, *t, r, WatchRadius);
        QV_CFG_INT(d, *t, r, FollowRadius);
        QV_CFG_INT(d, *t, r, Active);
        QV_CFG_INT(d, *t, r, droplist);
        QV_CFG_INT(d, *t, r, faction);
        QV_CFG_INT(d, *t, r, attack_mode);
        // The floating-point divisor keeps the fraction: 12500 gives 1.25 here, and 15 in
        // wildFigure gives 1.5.
        d.modelscal = static_cast<float>(t->GetField(r, "modelscal") / 10000.0);
        d.wildFigure = static_cast<float>(t->GetField(r, "wildFigure") / 10.0);
        m_map[d.id] = std::move(d);
    }
    return true;
}

const MonsterData* MonsterCfg::getMonsterCfgData(int id) const
{
    return findRecord(m_map, id);
}

// Read from the left, nine digits hold camp (1), sex (1), body (2), weapon (2), wing (1) and
// effect (2). So 213045207 gives camp 2, sex 1, body 30, weapon 45, wing 2 and effect 7. Missing
// leading digits count as 0.
bool DecodeMonsterLook(int animation, MonsterLook& out)
{
    if (animation < 0)
        return false;
    MonsterLook look;
    look.camp = animation / 100000000;
    look.sex = (animation % 100000000) / 10000000;
    look.bodyVariant = (animation % 10000000) / 100000;
    look.weaponVariant = (animation % 100000) / 1000;
    look.wing = (animation % 1000) / 100;
    look.effect = animation % 100;
    // Numbers from 400000000 up fail on the camp. The result is copied to out only after this
    // test, so a false leaves the caller's value as it was.
    if (look.camp < 0 || look.camp > 3 || look.sex < 0 || look.sex > 1)
        return false;
    out = look;
    return true;
}
