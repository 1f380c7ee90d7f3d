// The forge's quality-up panel "EquipLevelUp.ui" (forge tab 1 of the hero
// equipment window) and the fast quality-up dialog "MassageEquipUP.ui" for
// any activated equipment.
#pragma once

#include <cstdint>

#include "UI/UIHandle.h"

class UI;
struct SPlayerEquipmentItem;
namespace pk {
struct GetPlayerEquipQualityByTypeBack;
struct EquipQualityUPByTypeBack;
struct EquipQualityFastUPByTypeBack;
}  // namespace pk

// What raising an equipment to grade t (1 to 5) costs; zeros above 5.
struct EquipQualityCost {
    int money = 0;
    int honour = 0;
    int credit = 0;
    int itemId[4] = {};
    int itemNum[4] = {};
};

class EquipUpQualityUI {
public:
    static constexpr const char* kLayout = "EquipLevelUp.ui";
    static constexpr const char* kFastLayout = "MassageEquipUP.ui";

    static EquipUpQualityUI* instance();
    ~EquipUpQualityUI();

    // factor x (base / 10000) in double precision, truncated.
    static int costOf(int factor, int base);
    // The costs of raising the record's equipment to grade t.
    static EquipQualityCost costs(const SPlayerEquipmentItem& record, int t);

    // Builds the panel into the hero equipment window and the fast dialog;
    // false without that window.
    bool loadUI();
    // Forgets the panel and the dialog, which go with the equipment window's
    // tear-down and the UI manager's windows.
    void unInit();
    void showOrHiddenUI(bool show);
    // Shows the panel for the equipment in that slot (asking the server for
    // its quality), or clears it for an empty slot.
    void update(int slotType);
    // Fills the panel from a quality state.
    void updateUI(int slotType, int quality);
    void qualityLevelUPAnim();
    void qualityLevelUPAnimFastUP();
    // Fills and opens the fast dialog for an activated record's database id.
    void showFastUPQualityUI(int dbId);
    // Closes the fast quality-up dialog and empties it.
    void hideenFastUPQuality();
    // The checks before a request (top grade, money, honour, credit, items);
    // a failure shows its tip.
    bool isCanUPQuality(int dbId);

    bool getIsShowUI() const { return m_isShowUI; }
    bool getIsValid() const { return m_isValid; }
    int getEquipType() const { return m_equipType; }
    int getFastUPQualityEquipID() const { return m_fastEquipId; }
    UI* getui() const { return m_ui; }
    UI* getFastUI() const { return m_fastUI; }

private:
    void emptyFastSlots();
    void fillCosts(UI* root, const EquipQualityCost& cost);

    UI* m_ui = nullptr;
    bool m_isShowUI = false;
    int32_t m_equipType = 0;
    bool m_isValid = false;
    int32_t m_targetQuality = 0;
    UIHandle m_fastUI = nullptr;
    int32_t m_fastEquipId = 0;
    UI* m_registered = nullptr;  // the dialog handed to the open/close registry
};

void onPlayerClickEquipIconInQualityUI(UI* ui, void* data);
void onPlayerClickShowEquipmentNextQualityTipsUI(UI* ui, void* data);
void OnBtnEquipQualityUP(UI* ui, void* data);
void onPlayerClickItemIconInQualityUI(UI* ui, void* data);
void onPlayerClickEquipIconInQualityUIFastUP(UI* ui, void* data);
void onPlayerClickShowEquipmentNextQualityTipsUIFastUP(UI* ui, void* data);
void onPlayerClickItemIconInQualityFastUPUI(UI* ui, void* data);
void OnBtnEquipQualityfastUPYes(UI* ui, void* data);
void OnBtnEquipQualityfastUPNo(UI* ui, void* data);
