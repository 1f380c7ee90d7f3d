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

// A look drawn from player layers (mo_type 1), packed in the decimal digits
// of an "animation" cell: the layers' id, the sex given to every layer, the
// variants of the body (kind 1) and second (kind 12) layers, a wing (kind 14)
// and a looping effect behind the character (sprite kind 6).
struct MonsterLook {
    int camp = 0;  // the id of the body and second layers
    int sex = 0;
    int bodyVariant = 0;
    int weaponVariant = 0;
    int wing = 0;    // wing sprite id, 0 none
    int effect = 0;  // looping effect animation, 0 none
};

// The nine digits of an NPC's or a monster's look: camp (digit 1), sex (2),
// body variant (3-4), weapon variant (5-6), wing (7), effect (8-9). False (out
// unchanged) for a negative number.
bool DecodeMonsterLook(int animation, MonsterLook& out);
// The ten digits of an item costume's look: body (digit 1), sex (2), body
// variant (3-4), second variant (5-6), wing (7-8), aura (9-10). False (out
// unchanged) for a negative number.
bool DecodeCostumeLook(int animation, MonsterLook& out);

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
