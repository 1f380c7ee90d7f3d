// The equipment panel of the information window ("PlayerEquip2.ui"): the equipment
// page's twin beside the forge's equipment tree (or the wing panel for the wing slot).
#pragma once

#include "UI/UIHandle.h"
#include "gameui/playerinfo/EquipSlots.h"

class UI;
class QVUIAnimation;

class PlayerInfoEquipUI {
public:
    ~PlayerInfoEquipUI();
    static PlayerInfoEquipUI* instance();

    // Builds the panel inside the loaded information window: 1, or 0 without it.
    int Load();
    void Show(bool show);
    void onHeroCreated();
    void UnIntialize();
    void updateEquipedUI();
    int onChangeEquipedSel(int itemId, int equipmentId, UI* slot);
    void ChangeEquipment(int type, int equipmentId);
    void ChangeFashion();
    void ChangeWing();
    UI* GetEquipedUI(int type) const { return type >= 0 && type < equipslots::kSlotCount ? m_slots[type] : nullptr; }
    // The slot press of type t (the slot's tag).
    void pressSlot(UI* slot);

    UI* getRoot() const { return m_root; }
    UI* getSelectedSlot() const { return m_selectedSlot; }
    QVUIAnimation* getModel() const { return m_model; }
    bool isModelAttached() const { return m_attached; }

private:
    void dressModel(bool body, bool wing);

    UIHandle m_root = nullptr;
    UI* m_selectedSlot = nullptr;
    QVUIAnimation* m_model = nullptr;
    UI* m_slots[equipslots::kSlotCount] = {};
    bool m_attached = false;
};
