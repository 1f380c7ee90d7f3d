// The mount tables: mount kinds (group and table "mount"), enhancement
// levels (table "mount" of group "mountenhance"), property gains per level
// (table "mount" of group "mountLevelProperty") and fusion costs (group and
// table "FusionMounts").
#pragma once

#include <map>
#include <string>

class TTable;

// The 36 property columns that the mount table and the mount level table
// share, in the tables' order; property(i) reads them by that order.
struct MountPropertyFields {
    static constexpr int kCount = 36;

    int life_recover_MaxLife = 0;
    int damage_recover = 0;
    int hit_rate_rate = 0;
    int dodge_rate = 0;
    int block_rate = 0;
    int crit_rate = 0;
    int pierce_rate = 0;
    int attack_speed_rate = 0;
    int tough_rate = 0;
    int crit_damage_rate = 0;
    int block_dec_damage = 0;
    int coma_def_rate = 0;
    int hold_def_rate = 0;
    int silent_def_rate = 0;
    int move_def_rate = 0;
    int attack = 0;
    int defence = 0;
    int max_life = 0;
    int ph_def = 0;
    int fire_def = 0;
    int ice_def = 0;
    int elec_def = 0;
    int poison_def = 0;
    int move_speed = 0;
    int phy_attack_rate = 0;
    int fire_attack_rate = 0;
    int ice_attack_rate = 0;
    int elec_attack_rate = 0;
    int poison_attack_rate = 0;
    int phy_def_rate = 0;
    int fire_def_rate = 0;
    int ice_def_rate = 0;
    int elec_def_rate = 0;
    int poison_def_rate = 0;
    int treat_rate = 0;
    int treat_rate_been = 0;

    // Property i (0-based, in column order); 0 outside 0..35.
    int property(int i) const;
    // Column name of property i, null outside 0..35.
    static const char* propertyColumn(int i);
    // Fills every property from its column of the row.
    void readProperties(const TTable& table, int row);
};

struct MountData : MountPropertyFields {
    int MountID = 0;
    std::string MountName;
    int MountModelID = 0;
    int MountHeadIco = 0;
    int Point_factor = 0;
    int Player_layer = 0;
    int MountHeight = 0;
};

struct MountLevelPropertyData : MountPropertyFields {
    int Level = 0;
    int Base_point = 0;
};

struct MountEnhanceData {
    int Level = 0;
    int EnhanceCost = 0;
    int itemid = 0;
    int itemnumber = 0;
    int EnhanceRate = 0;
    int times = 0;
    int benison_Max = 0;
};

struct MountFuseData {
    int LevelDifference = 0;
    int money = 0;
};

// Each reader: the first instance() call loads its group (once, whatever
// the result); init replaces the records by those of the reader's table of a
// private group of that name (a later row of a key replaces an earlier one)
// and is false for a null name (nothing changes) or a missing table (left
// empty).

class MountCfg {
public:
    static MountCfg* instance();
    bool init(const char* group);
    const MountData* getMountCfgData(int mountId) const;

    bool bLoad = false;

private:
    std::map<int, MountData> m_map;
};

class MountEnhanceCfg {
public:
    static MountEnhanceCfg* instance();
    bool init(const char* group);
    const MountEnhanceData* getMountEnhanceCfgData(int level) const;

    bool bLoad = false;

private:
    std::map<int, MountEnhanceData> m_map;
};

class MountLevelPropertyCfg {
public:
    static MountLevelPropertyCfg* instance();
    bool init(const char* group);
    // The gains of that level.
    const MountLevelPropertyData* getMountEnhanceCfgData(int level) const;

    bool bLoad = false;

private:
    std::map<int, MountLevelPropertyData> m_map;
};

class MountFuseCfg {
public:
    static MountFuseCfg* instance();
    bool init(const char* group);
    const MountFuseData* getMountFuseCfgData(int levelDifference) const;

    bool bLoad = false;

private:
    std::map<int, MountFuseData> m_map;
};
