// The equipment tooltip.
#pragma once

class EquipmentTips {
public:
    // The one EquipmentTips, created on first use.
    static EquipmentTips* instance();

    // Drops the tooltip.
    void unInit();
};
