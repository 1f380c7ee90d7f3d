// The equipment table (group "equipment"): the equipment record of an item.
#pragma once

#include <string>

// One equipment record.
struct EquipmentData {
    int id = 0;
    int type = 0;   // slot type: 1 weapon, 6 body armour
    std::string name;
    int UseSpriteID = 0;   // sprite variant shown when worn
};

class CEquipmentCfg {
public:
    // The one table; the first call loads group "equipment".
    static CEquipmentCfg* GetInstance();

    // The record of an item data id (every type but 12 first, then type 12),
    // or null.
    const EquipmentData* GetById(int id) const;

    bool bLoad = false;
};
