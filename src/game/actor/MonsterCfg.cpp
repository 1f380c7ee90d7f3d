/*
 * Fills a map of monster records, keyed by id, from the rows of a cached table, and splits packed
 * look numbers into their parts. A column list copies the plain cells into a record, and two more
 * are scaled by hand afterwards. The two decoders keep no state and differ in digit layout, so a
 * number must go to the decoder for its own kind.
 */
#include "game/actor/MonsterCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

MonsterCfg* MonsterCfg::instance() { return loadCfgOnce(Singleton<MonsterCfg>::instance(), "monster"); }

bool MonsterCfg::init(const char* group)
{
    using M = MonsterData;
    static const CfgColumn<M> kColumns[] = {
        {"id", &M::id},
        {"name", &M::name},
        {"mo_type", &M::mo_type},
        {"animation", &M::animation},
        {"mobhead", &M::mobhead},
        {"level", &M::level},
        {"exp", &M::exp},
        {"attackSpeed", &M::attackSpeed},
        {"attack", &M::attack},
        {"defence", &M::defence},
        {"max_life", &M::max_life},
        {"ph_def", &M::ph_def},
        {"fire_def", &M::fire_def},
        {"ice_def", &M::ice_def},
        {"elec_def", &M::elec_def},
        {"poison_def", &M::poison_def},
        {"hit_rate_rate", &M::hit_rate_rate},
        {"dodge_rate", &M::dodge_rate},
        {"block_rate", &M::block_rate},
        {"crit_rate", &M::crit_rate},
        {"coma_def_rate", &M::coma_def_rate},
        {"hold_def_rate", &M::hold_def_rate},
        {"silent_def_rate", &M::silent_def_rate},
        {"move_def_rate", &M::move_def_rate},
        {"BaseSkill_ID", &M::BaseSkill_ID},
        {"monsterCd", &M::monsterCd},
        {"PatrolRadius", &M::PatrolRadius},
        {"WatchRadius", &M::WatchRadius},
        {"FollowRadius", &M::FollowRadius},
        {"Active", &M::Active},
        {"droplist", &M::droplist},
        {"faction", &M::faction},
        {"attack_mode", &M::attack_mode},
    };
    // The table comes from the group cache.
    return forEachCachedRow(group, "monster", m_map, OldRecords::Drop, [this](const TTable& t, int r) {
        M d = readCfgRecord(t, r, kColumns);
        // These two cells are divided, so they stay out of the column list: a modelscal of 12500
        // becomes 1.25, and a wildFigure of 15 becomes 1.5.
        d.modelscal = static_cast<float>(t.GetField(r, "modelscal") / 10000.0);
        d.wildFigure = static_cast<float>(t.GetField(r, "wildFigure") / 10.0);
        m_map[d.id] = std::move(d);
    });
}

const MonsterData* MonsterCfg::getMonsterCfgData(int id) const { return findRecord(m_map, id); }

bool DecodeMonsterLook(int animation, MonsterLook& out)
{
    if (animation < 0)
        return false;
    // 123456789 gives camp 1, sex 2, body 34, weapon 56, wing 7 and effect 89. The top part is not
    // cut by a remainder, so a ten-digit number gives a camp above 9.
    out.camp = animation / 100000000;
    out.sex = (animation % 100000000) / 10000000;
    out.bodyVariant = (animation % 10000000) / 100000;
    out.weaponVariant = (animation % 100000) / 1000;
    out.wing = (animation % 1000) / 100;
    out.effect = animation % 100;
    return true;
}

bool DecodeCostumeLook(int animation, MonsterLook& out)
{
    if (animation < 0)
        return false;
    // 1203040506 gives 1, 2, 3, 4, 5 and 6 in this order. The wing has two digits here, so the
    // parts before it sit one place higher than in DecodeMonsterLook.
    out.camp = animation / 1000000000;
    out.sex = (animation % 1000000000) / 100000000;
    out.bodyVariant = (animation % 100000000) / 1000000;
    out.weaponVariant = (animation % 1000000) / 10000;
    out.wing = (animation % 10000) / 100;
    out.effect = animation % 100;
    return true;
}
