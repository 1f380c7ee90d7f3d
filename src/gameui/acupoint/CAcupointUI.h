// The acupoint window: a frame with three pages. Page 0 inlays jewels into
// the hero's 13 acupoints (with a jewel selection panel), page 1 composes
// jewels, page 2 digs for treasure.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "UI/MessageBoxUI.h"
#include "gameui/acupoint/CAcupointCfg.h"

namespace pk {
struct GS2U_DiamondCompose;
struct GS2U_DiamondDetail;
struct GS2U_DiggingUpTreasureResult;
struct GS2U_EquipDiamondAck;
struct GS2U_FastDiamondComposeAck;
struct GS2U_UnEquipDiamondAck;
struct GS2U_UpgradeTreasureToHighLevelResult;
}  // namespace pk

class ClientItem;
struct ServerItem;
class UI;

class CAcupointUI {
public:
    static constexpr int kIcons = 13;
    static constexpr int kPanelCells = 20;
    static constexpr int kBagCells = 108;

    virtual ~CAcupointUI() = default;

    // The one CAcupointUI; builds the window while not built.
    static CAcupointUI* instance();

    bool isInit() const { return m_bInit; }
    void init();
    // Releases the picture sheet and marks the window for rebuilding.
    void unInit();

    // Opens the window on page 0.
    void Open();
    void Close();
    // Shows page 0, 1 or 2 (and clears the item tooltip).
    void SwitchPage(int page);
    void OnUpdate(float dt);

    // ---- page 0: inlay ----
    void UpdateJewelPage();
    void OnIconCheck(int index);
    void calculatePropetry();
    void UpdateAllPropetryUI();
    void OnPutUPBtnCheck();
    void OnPutDownBtnCheck();
    void OpenSelectUI(int acupointId);
    void CloseSelectUI();
    void UpdateSelectUI(int acupointId);
    void OnSelectSelect(int cell);
    void OnInlayBtnUP();
    void OnInlayRequest();

    void OnGS2U_DiamondDetail(pk::GS2U_DiamondDetail* msg);
    void OnGS2U_EquipDiamondAck(pk::GS2U_EquipDiamondAck* msg);
    void OnGS2U_UnEquipDiamondAck(pk::GS2U_UnEquipDiamondAck* msg);

    // ---- page 1: compose ----
    static constexpr int kListCells = 60;
    static constexpr int kSlots = 4;
    // One bag stack put into the compose slots.
    struct JewelCompose {
        int64_t itemId = 0;  // the stack's database id
        int32_t itemDataId = 0;
        int32_t count = 0;  // slots it fills
        uint8_t bound = 0;
    };
    void UpdateComposePage();
    void ResutComposePage();
    void OnComposeItemSelect(int cell);
    void PutInItemForCompose(const ServerItem& item, int count);
    void UpdateComposeItemPage();
    // The compose's success rate in percent: the recipe's rate per jewel (hundredths
    // of a percent) times the jewels put in.
    static int composeRate(int succRate, int jewels);
    void OnComposeHandleItemCheck(int slot);
    int _getComposeItemCount() const;
    void OnCompose();
    void OnOneKeyCompose();
    void SetPlayComposeAfterTime(float seconds) { m_composeTimer = seconds; }
    void toggleProtect();
    void OnGS2U_DiamondCompose(pk::GS2U_DiamondCompose* msg);
    void OnGS2U_FastDiamondComposeAck(pk::GS2U_FastDiamondComposeAck* msg);
    const std::vector<JewelCompose>& getComposeList() const { return m_composeList; }
    UI* getListCell(int i) const { return i >= 0 && i < kListCells ? m_pListCells[i] : nullptr; }
    UI* getSlot(int i) const { return i >= 0 && i < kSlots ? m_pSlots[i] : nullptr; }
    int getSlotItem(int i) const { return i >= 0 && i < kSlots ? m_slotItems[i] : 0; }
    int getResultItem() const { return m_resultItem; }
    int getProtectItem() const { return m_protectItem; }
    float getComposeTimer() const { return m_composeTimer; }
    float getResetTimer() const { return m_resetTimer; }

    // ---- page 2: treasure digging ----
    static constexpr int kDigLevels = 5;
    void UpdateTanBaoPage();
    void UpdateTanBaoItemPage();
    void OnTanBaoItemSelect(int cell);
    // Level 0 and levels whose bit (level - 1) of player variant 43 is set.
    static bool GetTanBaoLevelOpenState(int level);
    void OnGS2U_DiggingUpTreasureResult(pk::GS2U_DiggingUpTreasureResult* msg);
    void OnGS2U_UpgradeTreasureToHighLevelResult(pk::GS2U_UpgradeTreasureToHighLevelResult* msg);
    // Writes the remaining dig count.
    void UpdateTanBaoRemainCnt(int count);
    void askActivateMaxLevel();
    UI* getDigButton(int level) const { return level >= 0 && level < kDigLevels ? m_pDigButtons[level] : nullptr; }
    UI* getDigClosed(int level) const { return level >= 1 && level < kDigLevels ? m_pDigClosed[level] : nullptr; }
    // The level of the last dig request, for every window.
    static int s_lastDigLevel;

    // The acupoint id of icon 0-12 for the hero's camp.
    static int acupointIdOf(int camp, int index);
    // The colour group of an icon: 0 red, 1 blue, 2 green, 3 colour.
    static int colourGroup(int index);

    UI* getFrame() const { return m_pFrame; }
    UI* getPage(int page) const { return page >= 0 && page < 3 ? m_pPages[page] : nullptr; }
    UI* getIcon(int index) const { return index >= 0 && index < kIcons ? m_pIcons[index] : nullptr; }
    UI* getLevelPicture(int index) const { return index >= 0 && index < kIcons ? m_pLevelPics[index] : nullptr; }
    UI* getSelectPanel() const { return m_pSelectPanel; }
    UI* getPanelCell(int i) const { return i >= 0 && i < kPanelCells ? m_pPanelCells[i] : nullptr; }
    UI* getPanelIcon(int i) const { return i >= 0 && i < kPanelCells ? m_pPanelIcons[i] : nullptr; }
    UI* getPanelLock(int i) const { return i >= 0 && i < kPanelCells ? m_pPanelLocks[i] : nullptr; }
    int getSelectedIcon() const { return m_selectedIcon; }
    int getSelectedPanelCell() const { return m_selectedPanelCell; }
    int getTotalLevel() const { return m_totalLevel; }
    const std::map<int, PlayerAcupointData>& getAcupoints() const { return m_acupoints; }
    const std::map<int, PlayerAcpointPropetry>& getProperty() const { return m_property; }
    // The tip text of the selected acupoint as built last.
    const std::string& getTipText() const { return m_tipText; }

private:
    // Gives the icons their acupoint ids, animations and level pictures once a hero exists.
    void bindIcons();
    int selectedAcupointId() const;
    // The bag item behind panel cell 0-19, or null.
    ClientItem* panelItem(int cell) const;
    void showPanelName(int cell);
    void buildComposePage();
    void buildProtectControls();
    ClientItem* listItem(int cell) const;
    void playComposeEffect(int anim, float dx, float dy);
    void buildDiggingPage();
    void showDiggingPage();
    ClientItem* digListItem(int cell) const;

    bool m_bInit = false;
    bool m_bIconsBound = false;
    UI* m_pFrame = nullptr;
    UI* m_pTabs[3] = {};
    UI* m_pPages[3] = {};
    bool m_bComposePage = false;
    UI* m_pIcons[kIcons] = {};
    UI* m_pLevelPics[kIcons] = {};
    int m_iconIds[kIcons] = {};
    UI* m_pIconSelect = nullptr;
    int m_selectedIcon = -1;
    std::map<int, PlayerAcupointData> m_acupoints;
    std::map<int, PlayerAcpointPropetry> m_property;
    int m_totalLevel = 0;
    UI* m_pSelectPanel = nullptr;
    UI* m_pPanelCells[kPanelCells] = {};
    int m_panelBagCells[kPanelCells] = {};  // bag cell index + 1, 0 empty
    UI* m_pPanelIcons[kPanelCells] = {};
    UI* m_pPanelLocks[kPanelCells] = {};
    UI* m_pPanelSelect = nullptr;
    UI* m_pGemName = nullptr;
    int m_selectedPanelCell = -1;
    std::string m_tipText;

    UI* m_pListCells[kListCells] = {};
    int m_listBagCells[kListCells] = {};  // bag cell index + 1, 0 empty
    UI* m_pListIcons[kListCells] = {};
    UI* m_pListLocks[kListCells] = {};
    UI* m_pListSelect = nullptr;
    int m_lastListCell = -1;
    UI* m_pMoney = nullptr;
    UI* m_pBoundMoney = nullptr;
    UI* m_pComposeName = nullptr;
    UI* m_pRate = nullptr;
    UI* m_pSlots[kSlots] = {};
    int m_slotItems[kSlots] = {};
    UI* m_pSlotIcons[kSlots] = {};
    UI* m_pSlotLocks[kSlots] = {};
    UI* m_pResult = nullptr;
    int m_resultItem = 0;
    UI* m_pResultIcon = nullptr;
    UI* m_pResultLock = nullptr;
    UI* m_pProtect = nullptr;
    int m_protectItem = 0;
    UI* m_pProtectIcon = nullptr;
    UI* m_pProtectTick = nullptr;
    std::vector<JewelCompose> m_composeList;
    float m_composeTimer = -1.f;
    float m_resetTimer = -1.f;

    UI* m_pDigButtons[kDigLevels] = {};
    UI* m_pDigClosed[kDigLevels] = {};  // none for level 0
    UI* m_pDigCount = nullptr;
    UI* m_pDigMoney = nullptr;
    UI* m_pDigBoundMoney = nullptr;
    UI* m_pDigName = nullptr;
    UI* m_pDigCells[kListCells] = {};
    int m_digBagCells[kListCells] = {};
    UI* m_pDigIcons[kListCells] = {};
    UI* m_pDigLocks[kListCells] = {};
    UI* m_pDigSelect = nullptr;
    int m_selectedDigCell = -1;
};

// Element callbacks (clicked).
void OnAcupointPageBtnUP(UI* ui, void* page);
void OnAcupointCloseBtnUP(UI* ui, void* data);
void OnAcpointIconBackCheck(UI* ui, void* index);
void OnAcupointPutUPBtnUP(UI* ui, void* data);
void OnAcupointPutDownBtnUP(UI* ui, void* data);
void OnAcupointSelectUISelect(UI* ui, void* index);
void OnAcupointSelectUIClose(UI* ui, void* data);
void OnAcupointSelectInlayBtnUP(UI* ui, void* data);
bool AcupointUIUpdate(UI* ui, float dt);
void OnAcupointComposeItemSelect(UI* ui, void* index);
void OnAcupointComposeHandleItemCheck(UI* ui, void* index);
void OnAcupointComposeTargetIconUP(UI* ui, void* data);
void OnAcupointComposeBtnUP(UI* ui, void* data);
void OnAcupointOneKeyComposeBtnUP(UI* ui, void* data);
void OnAcupointComposeResetBtnUP(UI* ui, void* data);
void OnAcpointUseProtectItemCheck(UI* ui, void* data);
void OneKeyComposeAsk(enMSG answer, void* data, void* itemId);
void OnAcupointTanBaoIconUP(UI* ui, void* level);
void OnAcupointTanBaoItemSelect(UI* ui, void* index);
void OnAcupointAvtiveMaxTanBaoBtnUP(UI* ui, void* data);
void AvtiveMaxTanBaoAsk(enMSG answer, void* data, void* extra);
// Message-box answers: act on yes only.
void PutDownAcupointAsk(enMSG answer, void* data, void* acupointId);
void InlayAcupointAsk(enMSG answer, void* data, void* extra);
