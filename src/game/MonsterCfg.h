// The monster table (group and table "monster"): one record per monster kind.
#pragma once

#include <map>
#include <string>

struct MonsterData {
    int id = 0;
    std::string name;
    int mo_type = 0;
    int animation = 0;
    int mobhead = 0;
    int level = 0;
    int exp = 0;
    int attackSpeed = 0;
    int attack = 0;
    int defence = 0;
    int max_life = 0;
    int ph_def = 0;
    int fire_def = 0;
    int ice_def = 0;
    int elec_def = 0;
    int poison_def = 0;
    int hit_rate_rate = 0;
    int dodge_rate = 0;
    int block_rate = 0;
    int crit_rate = 0;
    int coma_def_rate = 0;
    int hold_def_rate = 0;
    int silent_def_rate = 0;
    int move_def_rate = 0;
    int BaseSkill_ID = 0;
    int monsterCd = 0;
    int PatrolRadius = 0;
    int WatchRadius = 0;
    int FollowRadius = 0;
    int Active = 0;
    int droplist = 0;
    int faction = 0;
    int attack_mode = 0;
    float modelscal = 0.0f;   // model scale: the cell / 10000
    float wildFigure = 0.0f;  // size multiplier in the wild state: the cell / 10
};

class MonsterCfg {
public:
    // The reader; the first call loads group "monster" (once, whatever the
    // result).
    static MonsterCfg* instance();

    // Replaces the records by those of table "monster" of the cached group of
    // that name (a later row of an id replaces an earlier one). False for a
    // null name (nothing changes) or a missing table (left empty).
    bool init(const char* group);

    const MonsterData* getMonsterCfgData(int id) const;

    bool bLoad = false;

private:
    std::map<int, MonsterData> m_map;
};
