// The artifact table (table "fabao"): one record per artifact level.
#pragma once

#include <string>

struct CMagicWeaponData {
    int row = 0;
    int level = 0;
    std::string icon;
    std::string exp;
    int atk = 0;
    int def = 0;
    int hp = 0;
    std::string attribute4;
    std::string attack;
    std::string probability;
    std::string quantity;
    std::string hide;
    int next_level = 0;
    std::string name;
    int Passive_skills[8] = {};  // "Passive_skills1" to "Passive_skills8"
};

class CMagicWeaponConfig {
public:
    static CMagicWeaponConfig* instance();
    // The first record of that level, or null.
    const CMagicWeaponData* getDataByLevel(int level) const;
};
