/*
 * Loads four mount tables, each into a map of its own, keyed by mount id, enhance level, property
 * level and fusion level difference. The mount records and the level property records share a long
 * run of property columns, driven by one list of column names and member pointers. readProperties
 * fills the members through that list, while property and propertyColumn address it by index. Each
 * class is reached through its instance, which sees to the load, and is then asked by key.
 */
#include "game/MountCfg.h"

#include "common/TableReader.h"

namespace {

// Ties a column name to the member it fills, so that one loop can read the columns and one index
// can give both the value and the name.
struct PropertyColumn {
    const char* name;
    int MountPropertyFields::*field;
};

// The column name is made from the member name, so the two can't drift apart, but renaming a
// member also changes the column that is looked for.
#define QV_MOUNT_PROPERTY(f) {#f, &MountPropertyFields::f}
// The position in this list is the index that property and propertyColumn take: 0 is
// life_recover_MaxLife, 15 is attack. Reordering it changes what an index held by a caller means.
// Having fewer entries than kCount still compiles, but leaves null names and null member pointers
// at the end, which readProperties would then use.
const PropertyColumn kProperties[MountPropertyFields::kCount] = {
    QV_MOUNT_PROPERTY(life_recover_MaxLife), QV_MOUNT_PROPERTY(damage_recover),
    QV_MOUNT_PROPERTY(hit_rate_rate),        QV_MOUNT_PROPERTY(dodge_rate),
    QV_MOUNT_PROPERTY(block_rate),           QV_MOUNT_PROPERTY(crit_rate),
    QV_MOUNT_PROPERTY(pierce_rate),          QV_MOUNT_PROPERTY(attack_speed_rate),
    QV_MOUNT_PROPERTY(tough_rate),           QV_MOUNT_PROPERTY(crit_damage_rate),
    QV_MOUNT_PROPERTY(block_dec_damage),     QV_MOUNT_PROPERTY(coma_def_rate),
    QV_MOUNT_PROPERTY(hold_def_rate),        QV_MOUNT_PROPERTY(silent_def_rate),
    QV_MOUNT_PROPERTY(move_def_rate),        QV_MOUNT_PROPERTY(attack),
    QV_MOUNT_PROPERTY(defence),              QV_MOUNT_PROPERTY(max_life),
    QV_MOUNT_PROPERTY(ph_def),               QV_MOUNT_PROPERTY(fire_def),
    QV_MOUNT_PROPERTY(ice_def),              QV_MOUNT_PROPERTY(elec_def),
    QV_MOUNT_PROPERTY(poison_def),           QV_MOUNT_PROPERTY(move_speed),
    QV_MOUNT_PROPERTY(phy_attack_rate),      QV_MOUNT_PROPERTY(fire_attack_rate),
    QV_MOUNT_PROPERTY(ice_attack_rate),      QV_MOUNT_PROPERTY(elec_attack_rate),
    QV_MOUNT_PROPERTY(poison_attack_rate),   QV_MOUNT_PROPERTY(phy_def_rate),
    QV_MOUNT_PROPERTY(fire_def_rate),        QV_MOUNT_PROPERTY(ice_def_rate),
    QV_MOUNT_PROPERTY(elec_def_rate),        QV_MOUNT_PROPERTY(poison_def_rate),
    QV_MOUNT_PROPERTY(treat_rate),           QV_MOUNT_PROPERTY(treat_rate_been),
};
#undef QV_MOUNT_PROPERTY

}  // namespace

// An index out of range gives 0, which a real property can hold as well; propertyColumn tells the
// two cases apart by its null.
int MountPropertyFields::property(int i) const
{
    return i >= 0 && i < kCount ? this->*kProperties[i].field : 0;
}

const char* MountPropertyFields::propertyColumn(int i)
{
    return i >= 0 && i < kCount ? kProperties[i].name : nullptr;
}

void MountPropertyFields::readProperties(const TTable& table, int row)
{
    for (const PropertyColumn& p : kProperties)
        this->*p.field = table.GetField(row, p.name);
}

MountCfg* MountCfg::instance()
{
    static MountCfg cfg;
    return loadCfgOnce(cfg, "mount");
}

bool MountCfg::init(const char* group)
{
    return loadKeyedRecords(m_map, group, "mount", [](MountData& d, const TTable& t, int r) {
        QV_CFG_INT(d, t, r, MountID);
        QV_CFG_STR(d, t, r, MountName);
        QV_CFG_INT(d, t, r, MountModelID);
        QV_CFG_INT(d, t, r, MountHeadIco);
        QV_CFG_INT(d, t, r, Point_factor);
        d.readProperties(t, r);
        QV_CFG_INT(d, t, r, Player_layer);
        QV_CFG_INT(d, t, r, MountHeight);
        return d.MountID;
    });
}

const MountData* MountCfg::getMountCfgData(int mountId) const
{
    return findRecord(m_map, mountId);
}

MountEnhanceCfg* MountEnhanceCfg::instance()
{
    static MountEnhanceCfg cfg;
    return loadCfgOnce(cfg, "mountenhance");
}

bool MountEnhanceCfg::init(const char* group)
{
    // The table is called "mount" in this group just as in MountCfg's, so only the group name
    // tells which rows are read.
    return loadKeyedRecords(m_map, group, "mount", [](MountEnhanceData& d, const TTable& t, int r) {
        QV_CFG_INT(d, t, r, Level);
        QV_CFG_INT(d, t, r, EnhanceCost);
        QV_CFG_INT(d, t, r, itemid);
        QV_CFG_INT(d, t, r, itemnumber);
        QV_CFG_INT(d, t, r, EnhanceRate);
        QV_CFG_INT(d, t, r, times);
        QV_CFG_INT(d, t, r, benison_Max);
        return d.Level;
    });
}

const MountEnhanceData* MountEnhanceCfg::getMountEnhanceCfgData(int level) const
{
    return findRecord(m_map, level);
}

MountLevelPropertyCfg* MountLevelPropertyCfg::instance()
{
    static MountLevelPropertyCfg cfg;
    return loadCfgOnce(cfg, "mountLevelProperty");
}

bool MountLevelPropertyCfg::init(const char* group)
{
    return loadKeyedRecords(m_map, group, "mount", [](MountLevelPropertyData& d, const TTable& t, int r) {
        QV_CFG_INT(d, t, r, Level);
        // Columns are found by name, so the shared properties can be read between the two own
        // columns wherever they stand in the table.
        d.readProperties(t, r);
        QV_CFG_INT(d, t, r, Base_point);
        return d.Level;
    });
}

// Has the same name as the lookup of MountEnhanceCfg, but returns the property record of the
// level, not its enhance cost.
const MountLevelPropertyData* MountLevelPropertyCfg::getMountEnhanceCfgData(int level) const
{
    return findRecord(m_map, level);
}

MountFuseCfg* MountFuseCfg::instance()
{
    static MountFuseCfg cfg;
    return loadCfgOnce(cfg, "FusionMounts");
}

bool MountFuseCfg::init(const char* group)
{
    return loadKeyedRecords(m_map, group, "FusionMounts", [](MountFuseData& d, const TTable& t, int r) {
        QV_CFG_INT(d, t, r, LevelDifference);
        QV_CFG_INT(d, t, r, money);
        // The key is a difference between levels, not a level, so each difference that is to be
        // found needs a row of its own.
        return d.LevelDifference;
    });
}

const MountFuseData* MountFuseCfg::getMountFuseCfgData(int levelDifference) const
{
    return findRecord(m_map, levelDifference);
}
