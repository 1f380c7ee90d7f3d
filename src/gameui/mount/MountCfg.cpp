/*
 * Loads the four mount tables into maps keyed by an integer and hands out pointers to single
 * records. Every reader works alike: instance() passes its singleton and a group name to
 * loadCfgOnce, init describes the columns to loadRecords, and the getter searches the map.
 * MountCfg and MountLevelPropertyCfg also read the shared property columns, which go through one
 * name-to-member list so that reading, access by index and column names stay in step.
 */
#include "gameui/mount/MountCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

namespace {

using P = MountPropertyFields;
// The position in this list is the property's index: property(15) and propertyColumn(15) both use
// the "attack" entry. A reordered entry therefore changes what an index means to callers. Keep the
// list as long as kCount, because a missing entry would leave a null name and a null member
// pointer at the end.
const CfgColumn<P> kProperties[P::kCount] = {
    {"life_recover_MaxLife", &P::life_recover_MaxLife},
    {"damage_recover", &P::damage_recover},
    {"hit_rate_rate", &P::hit_rate_rate},
    {"dodge_rate", &P::dodge_rate},
    {"block_rate", &P::block_rate},
    {"crit_rate", &P::crit_rate},
    {"pierce_rate", &P::pierce_rate},
    {"attack_speed_rate", &P::attack_speed_rate},
    {"tough_rate", &P::tough_rate},
    {"crit_damage_rate", &P::crit_damage_rate},
    {"block_dec_damage", &P::block_dec_damage},
    {"coma_def_rate", &P::coma_def_rate},
    {"hold_def_rate", &P::hold_def_rate},
    {"silent_def_rate", &P::silent_def_rate},
    {"move_def_rate", &P::move_def_rate},
    {"attack", &P::attack},
    {"defence", &P::defence},
    {"max_life", &P::max_life},
    {"ph_def", &P::ph_def},
    {"fire_def", &P::fire_def},
    {"ice_def", &P::ice_def},
    {"elec_def", &P::elec_def},
    {"poison_def", &P::poison_def},
    {"move_speed", &P::move_speed},
    {"phy_attack_rate", &P::phy_attack_rate},
    {"fire_attack_rate", &P::fire_attack_rate},
    {"ice_attack_rate", &P::ice_attack_rate},
    {"elec_attack_rate", &P::elec_attack_rate},
    {"poison_attack_rate", &P::poison_attack_rate},
    {"phy_def_rate", &P::phy_def_rate},
    {"fire_def_rate", &P::fire_def_rate},
    {"ice_def_rate", &P::ice_def_rate},
    {"elec_def_rate", &P::elec_def_rate},
    {"poison_def_rate", &P::poison_def_rate},
    {"treat_rate", &P::treat_rate},
    {"treat_rate_been", &P::treat_rate_been},
};

}  // namespace

// The range test comes before the list is indexed, so -1 and 36 give 0, which can't be told apart
// from a property whose value is 0.
int MountPropertyFields::property(int i) const { return i >= 0 && i < kCount ? this->*kProperties[i].number : 0; }

const char* MountPropertyFields::propertyColumn(int i) { return i >= 0 && i < kCount ? kProperties[i].name : nullptr; }

void MountPropertyFields::readProperties(const TTable& table, int row) { readCfgRow(table, row, *this, kProperties); }

MountCfg* MountCfg::instance() { return loadCfgOnce(Singleton<MountCfg>::instance(), "mount"); }

bool MountCfg::init(const char* group)
{
    using M = MountData;
    // Being static, the list can be used inside the lambda below without a capture.
    static const CfgColumn<M> kColumns[] = {
        {"MountID", &M::MountID},           {"MountName", &M::MountName},       {"MountModelID", &M::MountModelID},
        {"MountHeadIco", &M::MountHeadIco}, {"Point_factor", &M::Point_factor}, {"Player_layer", &M::Player_layer},
        {"MountHeight", &M::MountHeight},
    };
    // The row is read in two passes, the mount's own columns first and the shared properties
    // second. The returned MountID becomes the map key, so it must be read before the return.
    return loadRecords(m_map, group, "mount", OldRecords::Drop, [](M& d, const TTable& t, int r) {
        readCfgRow(t, r, d, kColumns);
        d.readProperties(t, r);
        return d.MountID;
    });
}

const MountData* MountCfg::getMountCfgData(int mountId) const { return findRecord(m_map, mountId); }

MountEnhanceCfg* MountEnhanceCfg::instance()
{
    return loadCfgOnce(Singleton<MountEnhanceCfg>::instance(), "mountenhance");
}

bool MountEnhanceCfg::init(const char* group)
{
    using E = MountEnhanceData;
    static const CfgColumn<E> kColumns[] = {
        {"Level", &E::Level},
        {"EnhanceCost", &E::EnhanceCost},
        {"itemid", &E::itemid},
        {"itemnumber", &E::itemnumber},
        {"EnhanceRate", &E::EnhanceRate},
        {"times", &E::times},
        {"benison_Max", &E::benison_Max},
    };
    // No shared properties here, so the column list and the key member are enough and no row
    // function is needed. The table is again called "mount"; the group name is what tells it from
    // the mount kinds.
    return loadRecords(m_map, group, "mount", OldRecords::Drop, kColumns, &E::Level);
}

const MountEnhanceData* MountEnhanceCfg::getMountEnhanceCfgData(int level) const { return findRecord(m_map, level); }

MountLevelPropertyCfg* MountLevelPropertyCfg::instance()
{
    return loadCfgOnce(Singleton<MountLevelPropertyCfg>::instance(), "mountLevelProperty");
}

bool MountLevelPropertyCfg::init(const char* group)
{
    using L = MountLevelPropertyData;
    static const CfgColumn<L> kColumns[] = {{"Level", &L::Level}, {"Base_point", &L::Base_point}};
    // Same two passes as for the mount kinds, with the level as the key.
    return loadRecords(m_map, group, "mount", OldRecords::Drop, [](L& d, const TTable& t, int r) {
        readCfgRow(t, r, d, kColumns);
        d.readProperties(t, r);
        return d.Level;
    });
}

// Shares its name with the getter of MountEnhanceCfg but searches the property gains per level,
// not the enhancement costs.
const MountLevelPropertyData* MountLevelPropertyCfg::getMountEnhanceCfgData(int level) const
{
    return findRecord(m_map, level);
}

MountFuseCfg* MountFuseCfg::instance() { return loadCfgOnce(Singleton<MountFuseCfg>::instance(), "FusionMounts"); }

bool MountFuseCfg::init(const char* group)
{
    using F = MountFuseData;
    static const CfgColumn<F> kColumns[] = {{"LevelDifference", &F::LevelDifference}, {"money", &F::money}};
    // The key is a difference between levels, not a level, so getMountFuseCfgData has to be given
    // the difference.
    return loadRecords(m_map, group, "FusionMounts", OldRecords::Drop, kColumns, &F::LevelDifference);
}

const MountFuseData* MountFuseCfg::getMountFuseCfgData(int levelDifference) const
{
    return findRecord(m_map, levelDifference);
}
