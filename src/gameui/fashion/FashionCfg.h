// The fashion table (group "fashion", table "fashion") and the fashion bonus
// (group "fashionbonus", table "fashionbonus"), read once per process.
#pragma once

#include <cstdint>
#include <map>
#include <string>

struct FashionData {
    int32_t id = 0;
    int32_t mo_id = 0;          // the body sprite's model for either sex
    int32_t icon_id = 0;        // "Icon/FashionIcon/fa_m_%d.png" or "fa_f_%d.png" by sex
    int32_t equip_icon_id = 0;  // "Icon/EquipmentIcon/eq%d.png" in the equipment windows' fashion slot
    int32_t sy = 0;             // the defence owning it adds
    std::string name;
    std::string desc;
};

struct FashionAttributeData {
    int32_t Level = 0;     // a fashion defence total
    int32_t p1_value = 0;  // the bonus of that total
};

class FashionCfg {
public:
    // The table, loaded on the first call.
    static FashionCfg* instance();

    // Reads table "fashion" of the group into the fashion map; a missing
    // table leaves the map as it was. Nothing for a null name.
    void init(const char* group);
    // Reads table "fashionbonus" of the group into the bonus map.
    void InitFashionAttribute(const char* group);

    const std::map<int, FashionData>& getFashionCfgTable() const { return m_rows; }
    const FashionData* getFashionData(int fashionId) const;
    // The bonus of exactly that total, or null (also for a negative total).
    const FashionAttributeData* FindFashionAttr(int level) const;

    bool bLoad = false;

private:
    std::map<int, FashionData> m_rows;
    std::map<int, FashionAttributeData> m_bonus;
};
