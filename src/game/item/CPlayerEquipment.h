// The hero's worn equipment.
#pragma once

class CPlayerEquipment {
public:
    // The one CPlayerEquipment, created on first use.
    static CPlayerEquipment* instance();

    // Drops the worn equipment of this stay in the world.
    void Uninitialize();
    // Shows the minimum-level change on the equipment screens.
    void updateAllEquipMinLevelChange(int);

    // The item data id worn in slot 0 to 11 (1 weapon, 6 body armour), 0 for none.
    int getEquipedDataID(int slot) const;
};
