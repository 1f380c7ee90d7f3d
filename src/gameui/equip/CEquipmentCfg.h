// The equipment table (group "equipment"): one record per equipment item.
#pragma once

#include <string>

struct CEquipmentData {
    int id = 0;
    int type = 0;           // slot type: 1 weapon, 6 body armour
    std::string name;
    int UseSpriteID = 0;    // the sprite variant the item shows when worn
};

class CEquipmentCfg {
public:
    // The one table; the first call loads the group.
    static CEquipmentCfg* GetInstance();
    // The record of an item data id, or null.
    const CEquipmentData* GetById(int id) const;
};
