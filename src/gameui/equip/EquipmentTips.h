// The equipment tooltip.
#pragma once

class EquipmentTips {
public:
    // The one EquipmentTips, created on first use.
    static EquipmentTips* instance();

    // Drops the tooltip.
    void unInit();
};

class UI;
// Hides the equipment tooltip window; may be called with two nulls.
void OnEquipTipsCloseUp(UI* ui, void* data);
