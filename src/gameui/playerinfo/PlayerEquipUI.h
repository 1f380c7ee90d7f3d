// The equipment page ("EquipBase.ui"): the hero's twelve equipment slots around a model
// of the hero, beside one forge panel at a time (strengthen, up-quality, change property,
// transfer attributes) chosen with four page buttons. The model stays dressed as the
// hero's equipment, fashion and wing change, also while the page is closed.
#pragma once

#include <memory>

#include "UI/UIHandle.h"
#include "gameui/playerinfo/EquipSlots.h"

class UI;
class QVUIAnimation;
class CEquipTransferAttrUI;
namespace pk {
struct GS2U_TransferEquipmentProperty;
struct GetTransferNewPropertyByType;
}  // namespace pk

class PlayerEquipUI {
public:
    PlayerEquipUI();
    ~PlayerEquipUI();
    static PlayerEquipUI* instance();

    // Builds the window: 1, or 0 when the layout or its fight-value label is missing.
    int Load();
    void UnIntialize();
    void onHeroCreated();
    // Opens the page on a forge page type; a negative one keeps the current.
    void showPlayerEquipFroge(int pageType);
    void updateEquipedUI();
    int onChangeEquipedSel(int itemId, int equipmentId, UI* slot);
    void ChangeEquipment(int type, int equipmentId);
    void ChangeFashion();
    void ChangeWing();
    UI* getPlayerEquipBackUI(bool show);
    void PlayerEquipCloseAllTips();
    void updateAttr();
    void OnGS2U_TransferEquipmentProperty(pk::GS2U_TransferEquipmentProperty* msg);
    void OnGetTransferNewPropertyByType(pk::GetTransferNewPropertyByType* msg);

    UI* getPlayerEquip() const { return m_root; }
    int getShowPlayerEquipType() const { return m_pageType; }
    void setShowPlayerEquipType(int type) { m_pageType = type; }
    int getCurShowEquipType() const { return m_curSlotType; }
    void setCurShowEquipType(int type) { m_curSlotType = type; }
    UI* getSelectedSlot() const { return m_selectedSlot; }
    UI* getSlot(int type) const { return type >= 0 && type < equipslots::kSlotCount ? m_slots[type] : nullptr; }
    QVUIAnimation* getModel() const { return m_pPlayerAnimation; }
    bool isModelDressed() const { return m_modelDressed; }

private:
    void dressModel(bool body, bool wing);

    UIHandle m_root = nullptr;
    UI* m_selectedSlot = nullptr;
    UI* m_fightValue = nullptr;
    QVUIAnimation* m_pPlayerAnimation = nullptr;
    UI* m_slots[equipslots::kSlotCount] = {};
    int m_pageType = -1;
    int m_curSlotType = 1;
    bool m_modelDressed = false;
    std::unique_ptr<CEquipTransferAttrUI> m_transfer;

public:
    // The attribute-transfer panel, null before the transfer tab was first chosen.
    CEquipTransferAttrUI* getTransferPanel() const { return m_transfer.get(); }
};

// The minimum-level tips window; both may be called with two nulls.
void OnBtnShowPlayerEquipMinLevelTips(UI* ui, void* data);
void OnBtnClosePlayerEquipMinLevelTips(UI* ui, void* data);
// The equipment panel's "Button11": opens the equipment page.
void onBtnUpgradeEquipClick(UI* ui, void* data);
