// The artifact level table (group "fabao", table "Sheet1"): one record per
// artifact level, in row order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/util/Singleton.h"

struct CMagicWeaponData {
    int32_t id = 0;  // the row number, from 1
    int32_t level = 0;
    int32_t icon = 0;  // the level picture "Origin/ArtifactL%d.png" and the follower's sprite
    int32_t exp = 0;
    int32_t atk = 0;
    int32_t def = 0;
    int32_t hp = 0;
    int32_t attribute4 = 0;
    int32_t attack = 0;
    int32_t probability = 0;
    int32_t quantity = 0;
    int32_t hide = 0;
    int32_t nextLevel = 0;  // the passive skill previewed in the first empty slot
    std::string name;
    int32_t passiveSkills[8] = {};  // "Passive_skills1" to "Passive_skills8"; 0 an empty slot
};

class CMagicWeaponConfig {
public:
    static CMagicWeaponConfig* instance();

    const std::vector<std::unique_ptr<CMagicWeaponData>>& getDatas() const { return m_datas; }
    // The first record of that level, or null.
    const CMagicWeaponData* getDataByLevel(int level) const;
    // The record of that row number, or null.
    const CMagicWeaponData* getDataByID(int id) const;
    int getMaxLevel() const { return m_maxLevel; }

    // Reads the group's table (the constructor reads "fabao").
    void init(const char* group = "fabao");

private:
    friend class Singleton<CMagicWeaponConfig>;
    CMagicWeaponConfig();
    std::vector<std::unique_ptr<CMagicWeaponData>> m_datas;
    int m_maxLevel = 0;
};
