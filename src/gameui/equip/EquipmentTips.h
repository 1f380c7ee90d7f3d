// The equipment tooltip.
#pragma once

class UI;
struct SEquipmentItem;
struct SPlayerEquipmentItem;

class EquipmentTips {
public:
    // The one EquipmentTips, created on first use.
    static EquipmentTips* instance();

    // Drops the window.
    void unInit();
    // Fills and shows the tooltip for a worn record (or a table record) beside the element;
    // a null record hides it.
    void showEquipmentTips(const SPlayerEquipmentItem* item, UI* beside);
    void showEquipmentTips(const SEquipmentItem* item, UI* beside);
};

// Hides the equipment tooltip.
void OnEquipTipsCloseUp(UI* ui, void* data);
