// The artifact card table (group "fabaokapian", table "Sheet1") with the card
// recast configuration (row 1 of group "recast", table "Sheet1").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/util/Singleton.h"

struct CMagicCardData {
    int32_t id = 0;    // column "ID"
    int32_t icon = 0;  // "Icon/ItemIcon/i%d.png"
    int32_t trait = 0;
    int32_t goUp = 0;   // the progress from which the card is gold
    int32_t level = 0;  // the artifact level the card requires
    int32_t position = 0;
    int32_t position2 = 0;  // the card's category, 1 to 6
    int32_t passiveSkill = 0;
    int32_t passiveSkillGold = 0;
    int32_t levelUp = 0;  // the upgrade group: card items whose "useParam2" equals it feed it
    int32_t expUp = 0;
    std::string name;
    std::string describe;
    std::string describeGold;
};

struct SMagicRecastConfig {
    int32_t blessing[10] = {};
    int32_t dropOut[10] = {};
    int32_t costItem = 0;
    int32_t costItemCnt = 0;
    int32_t costGold = 0;
    int32_t addBlessValue = 0;
};

class CMagicCardConfig {
public:
    static CMagicCardConfig* instance();

    const std::vector<std::unique_ptr<CMagicCardData>>& getDatas() const { return m_datas; }
    // The first card of that id, or null.
    const CMagicCardData* getDataByID(int id) const;
    const SMagicRecastConfig* getRecastConfig() const { return m_recast.get(); }

    // Reads the two groups (the constructor reads "fabaokapian" and "recast").
    void init(const char* cards = "fabaokapian", const char* recast = "recast");

private:
    friend class Singleton<CMagicCardConfig>;
    CMagicCardConfig();
    std::vector<std::unique_ptr<CMagicCardData>> m_datas;
    std::unique_ptr<SMagicRecastConfig> m_recast;
};
