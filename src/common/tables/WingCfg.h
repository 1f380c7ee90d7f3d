// The wing level table (group and table "wing"): per wing level its
// experience need, model, six attribute bonuses (type, fix amount, value
// amount), two skills, upgrade item, base value and equipment icon.
#pragma once

#include <cstdint>
#include <map>

struct WingData {
    int32_t level = 0;
    int32_t exp = 0;
    int32_t model_id = 0;
    int32_t p1_type = 0, p1_fix = 0, p1_value = 0;
    int32_t p2_type = 0, p2_fix = 0, p2_value = 0;
    int32_t p3_type = 0, p3_fix = 0, p3_value = 0;
    int32_t p4_type = 0, p4_fix = 0, p4_value = 0;
    int32_t p5_type = 0, p5_fix = 0, p5_value = 0;
    int32_t p6_type = 0, p6_fix = 0, p6_value = 0;
    int32_t skill_1 = 0;
    int32_t skill_2 = 0;
    int32_t useitemid = 0;
    int32_t base_point = 0;
    int32_t equip_icon_id = 0;
};

class WingCfg {
public:
    // The table; the first call loads group "wing" (once, whatever the
    // result).
    static WingCfg* instance();

    // Replaces the levels by the table's rows; a later row of a level
    // replaces the earlier one. A missing table leaves the levels as they
    // were.
    bool init(const char* groupName);
    // Null for a level without a row (above the top level, for instance).
    const WingData* getWingCfgData(int level) const;

    bool bLoad = false;

private:
    std::map<int, WingData> m_map;
};
