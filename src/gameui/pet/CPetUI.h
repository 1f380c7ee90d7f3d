// The pet screen: the list of the hero's pets on the left and six pages for
// the selected pet (base info, grow-up, soul, skills, skill sealing, fusion),
// with the rename, add-max-grow and guardian windows. Built when the HUD
// loads, refreshed by the pets model's handlers. Rows, pickers and questions
// hold pet ids; the records are looked up in the model when needed.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "UI/MessageBoxUI.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIHandle.h"

struct PlayerPetData;
struct SkillInfo;
class QVUIAnimation;
class UIScrollView;
class UITree;

enum PETUI_PAGE_TYPE : int {
    PETUI_PAGE_BASE_INFO = 0,
    PETUI_PAGE_RESET_GROW_UP = 1,
    PETUI_PAGE_SOUL = 2,
    PETUI_PAGE_SKILL = 3,
    PETUI_PAGE_SKILL_SEALING = 4,
    PETUI_PAGE_FUSE = 5,
};

class CPetUI {
public:
    static constexpr int kRows = 12;
    static constexpr int kPages = 6;
    static constexpr int kSkillSlots = 6;
    static constexpr int kSkillCells = 20;

    // A rising "+n" label of a super wash.
    struct SuperWashUI {
        float elapsed = 0.f;
        UI* label = nullptr;
    };
    // A head cell of the guardian window or its selection list.
    struct IconButton {
        UI* frame = nullptr;
        UI* icon = nullptr;
        long long petId = 0;

        static UIData stData;
        static UI* mkIconUI(int height, int width);
        void setup(UI* frame, UIEventFun callback, int height, int width, int x, int y);
    };
    // One guardian bonus line: the property type, a rate and an amount.
    struct HuFaProperty {
        HuFaProperty(int type, int fix, int value) : type(type), fix(fix), value(value) {}
        int type;
        int fix;
        int value;
    };

    // The screen; builds it while it is not built.
    static CPetUI* instance();
    // Forgets the built screen: the next instance() builds it again.
    static void unInit();
    void init();
    static bool m_bIsInit;

    // ---- the frame ----
    void Open();
    void Close();
    void SwitchPage(PETUI_PAGE_TYPE page);
    void UpdatePage();
    void SetNonceSelectHead(int row);
    void SetNonceSelectPet(long long petId);
    int GetNonceSelectHead() const { return m_nNonceSelectHead; }
    // The pet of the selected row, or null.
    PlayerPetData* GetNonceSelectPet() const;
    PETUI_PAGE_TYPE getCurPage() const { return m_eCurPage; }
    UI* getMainUI() const { return m_pMainUI; }
    UI* getPage(int page) const { return page >= 0 && page < kPages ? m_pPages[page] : nullptr; }
    UI* getPetHead(int row) const { return row >= 0 && row < kRows ? m_pPetHead[row] : nullptr; }
    UI* getPetHeadIcon(int row) const { return row >= 0 && row < kRows ? m_pPetHeadIcon[row] : nullptr; }
    UI* getPetHeadMark(int row) const { return row >= 0 && row < kRows ? m_pPetHeadMark[row] : nullptr; }

    // ---- pet list and base info ----
    void UpdatePetList(std::vector<PlayerPetData>& pets);
    void UpdateBaseInfoPage();
    void OnOutFight();
    void OnTakeRest();
    // Asks before releasing the selected pet; the answer releases the pet asked about.
    void AskFreeCaptiveAnimals();
    void OnFreeCaptiveAnimals();
    void OnCompoundModel();
    void OpenChangeName();
    void CloseChangeName();
    void OnChangeName();
    UI* getChangeNameUI() const { return m_pChangeNameUI; }

    // ---- grow-up page and add-max-grow window ----
    void UpdateResetGrowUpPage();
    void OnPetWashGrowUpValue();
    void OnPetSuperWashGrowUpValue();
    void OnReplaceGrowUpValue();
    // The super wash button: asks once per built screen.
    void OnSuperWashButton();
    void ShowSuperWashValue(int atkGain, int defGain, int hpGain);
    // Ages the rising labels by dt.
    void UpdateSuperWashLabels(float dt);
    const std::list<SuperWashUI>& getSuperWashLabels(int which) const { return m_lstSuperWash[which]; }
    void ShowGrowpUPItemTips();
    void showAddMaxGrow(bool show);
    void updateAddMaxGrowPage();
    UI* getAddMaxGrowUI() const { return m_pAddMaxGrowUI; }
    UI* getGRItemNumUI() const { return m_pGrowItemNum; }
    UI* getGRItemFrameUI() const { return m_pGrowNotEnough; }

    // ---- soul page ----
    void UpdateSoulPage();
    void OnIntensifySoul();
    void AskOneKeyIntensifySoul();
    void OnOneKeyIntensifySoul();
    void ShowIntensifySoulItemTips();
    UI* getSUItemNumUI() const { return m_pSoulItemNum; }
    UI* getSUItemFrameUI() const { return m_pSoulNotEnough; }

    // ---- skills and sealing pages ----
    void UpdateSkillPage();
    void UpdateCanLearnSkillList();
    void OnSelectCanLearnSkill(int index);
    void AskLearnSkill();
    void OnLearnSkill();
    void AskDelPetSkill(int slot);
    void OnDelPetSkill(int slot);
    void AskUnLockSkillCell();
    void OnUnLockSkillCell();
    const SkillInfo* GetSkillPageSelectSkill() const;
    const SkillInfo* GetSkillPageSkill(int slot) const;
    void UpdateSkillSealingPage();
    void UpdateStoreSkillList();
    void OnSelectStoreSkill(int index);
    void AskSealAhsSkill(int slot);
    void OnSealAhsSkill(int slot);
    void AskLearnStoreSkill();
    void OnLearnStoreSkill();
    const SkillInfo* GetSkillSealingPageSelectSkill() const;
    const SkillInfo* GetSkillSealingPageSkill(int slot) const;
    int getSkillSelectIndex() const { return m_skill.selectIndex; }
    int getStoreSkillSelectIndex() const { return m_sealing.selectIndex; }
    UITree* getSkillTree(bool sealing) const { return sealing ? m_sealing.tree : m_skill.tree; }
    UI* getSkillCell(bool sealing, int index) const;

    // ---- fusion page ----
    void UpdateFusePage();
    void OnSelectSrcPet();
    void OnSelectDestPet();
    void CloseFuseSelectUI();
    // A candidate cell pressed: the pet of that id (0 for an empty cell).
    void OnSetFusePet(long long petId);
    void AskFuse();
    void OnFuse();
    void ResetFusePet();
    long long getFuseMainPetId() const { return m_fuseMainPetId; }
    long long getFuseMaterialPetId() const { return m_fuseMaterialPetId; }
    UI* getFuseSelectUI() const { return m_pFuseSelectUI; }
    UI* getFuseCell(int i) const { return i >= 0 && i < kRows ? m_pFuseCell[i] : nullptr; }

    // ---- guardian windows ----
    void OpenHuFaPage();
    void CloseHuFaPage();
    void OpenHuFaSelectPage(IconButton* slot);
    void SetHuFaPet(IconButton* cell);
    void CloseHuFaSelectPage();
    void OnSaveHuFaPage();
    void updateHuFaPropertyUI();
    // The bonus of guardians by pet id: their share of life, attack and
    // defence, then the guard table's lines for their soul levels summed less one.
    static void calculateHuFaPropetry(const std::vector<long long>& petIds, std::list<HuFaProperty>& out);
    static void AddProToList(std::list<HuFaProperty>& list, const HuFaProperty& line);
    // The bonus lines as the window shows them, each after a line break.
    static std::string huFaPropertyText(const std::list<HuFaProperty>& list);
    UI* getHuFaPageUI() const { return huFaPageUI; }
    UI* getHuFaSelectUI() const { return huFaSelectUI; }
    IconButton& getHuFaHead(int slot) { return huFaHeads[slot]; }
    IconButton& getHuFaSelectHead(int cell) { return huFaSelectHeads[cell]; }

    // ---- what the pages compute ----
    // The clipped width of a bar for value over ceiling; 0 for a ceiling of 0.
    static float barWidth(int width, int value, int ceiling);
    // "%d / %d" of a grow-up value and its ceiling, both in tenths.
    static std::string growUpText(int value, int ceiling);
    // A value after the next soul level; the value itself for a current multiplier of 0.
    static int soulNextValue(int value, int currentMulti, int nextMulti);

private:
    // One page of the two skill lists (skills or sealing).
    struct SkillLists {
        UI* page = nullptr;
        UI* name = nullptr;
        UI* level = nullptr;
        UIScrollView* slotsView = nullptr;
        UIScrollView* gridView = nullptr;
        UITree* tree = nullptr;
        UI* slots[kSkillSlots] = {};
        UI* slotIcons[kSkillSlots] = {};
        UI* grid = nullptr;
        UI* cells[kSkillCells] = {};
        UI* cellIcons[kSkillCells] = {};
        UI* selectFrame = nullptr;
        int selectIndex = -1;
    };
    // What a question asked about, read back by its answer.
    struct Ask {
        long long petId = 0;
        int32_t skillId = 0;
    };

    void buildBaseInfoPage();
    void buildGrowUpPage();
    void buildSoulPage();
    void buildSkillLists(SkillLists& lists, const char* layout, const char* cellLayout, const char* cellButton,
                         UIEventFun cellButtonFun, UIEventFun gridFun);
    void buildFusePage();
    void buildAddMaxGrowWindow();
    void buildChangeNameWindow();
    void fillSkillSlots(SkillLists& lists, PlayerPetData& pet, bool keepLockOfUnknown);
    void selectGridCell(SkillLists& lists, int index);
    const SkillInfo* gridSkill(const SkillLists& lists) const;
    const SkillInfo* slotSkill(const SkillLists& lists, int slot) const;
    void clearFuseSide(int side);
    void clearFusePreview();
    PlayerPetData* askedPet(const char* what) const;

    UIHandle m_pMainUI = nullptr;
    UI* m_pPages[kPages] = {};
    UI* m_pPageButtons[kPages] = {};
    UI* m_pPetHead[kRows] = {};
    UI* m_pPetHeadIcon[kRows] = {};
    UI* m_pPetHeadMark[kRows] = {};
    UIScrollView* m_pPetList = nullptr;

    // Base info page.
    QVUIAnimation* m_pBaseAnimation = nullptr;
    UI* m_pBaseButtons[6] = {};  // out, rest, release, look, rename, guardians
    UI* m_pAbilityLabels[19] = {};
    UIScrollView* m_pAbiList = nullptr;

    // Grow-up page.
    UI* m_pGrowText[6] = {};
    UI* m_pGrowItemIcon = nullptr;
    UI* m_pGrowItemNum = nullptr;
    UI* m_pGrowNotEnough = nullptr;
    UI* m_pGrowMoney = nullptr;
    UI* m_pGrowBar[6] = {};
    UI* m_pGrowAdd[3] = {};
    bool m_bAskSuperWash = true;
    std::list<SuperWashUI> m_lstSuperWash[3];
    UIHandle m_pAddMaxGrowUI = nullptr;
    UI* m_pAddMaxGrowIcon[3] = {};

    // Soul page.
    UI* m_pSoulValue[6] = {};
    UI* m_pSoulRate = nullptr;
    UI* m_pSoulNotEnough = nullptr;
    UI* m_pSoulMoney = nullptr;
    UI* m_pSoulItemNum = nullptr;
    UI* m_pSoulItemIcon = nullptr;
    UI* m_pSoulStepBase[5] = {};
    UI* m_pSoulStepBar[5] = {};
    UI* m_pSoulLevel = nullptr;
    UI* m_pSoulNextLevel = nullptr;
    UI* m_pSoulBar = nullptr;

    // Skills and sealing pages.
    SkillLists m_skill;
    SkillLists m_sealing;

    // Fusion page.
    UI* m_pFuseIcon[3] = {};  // main, material, result
    UI* m_pFuseButton = nullptr;
    UIHandle m_pFuseSelectUI = nullptr;
    UI* m_pFuseCell[kRows] = {};
    UI* m_pFuseCellIcon[kRows] = {};
    long long m_fuseMainPetId = 0;
    long long m_fuseMaterialPetId = 0;
    int fuseSelectSide = 1;

    PETUI_PAGE_TYPE m_eCurPage = PETUI_PAGE_BASE_INFO;
    int m_nNonceSelectHead = 0;
    UIHandle m_pChangeNameUI = nullptr;
    UI* m_pNameInput = nullptr;

    // Guardian windows.
    UI* huFaPageUI = nullptr;
    UI* huFaSelectUI = nullptr;
    QVUIAnimation* huFaAnimation = nullptr;
    IconButton huFaHeads[3];
    IconButton huFaSelectHeads[kRows];
    IconButton* huFaSelectSlot = nullptr;

    Ask m_ask;

    friend void messageBoxDiscardPet(enMSG, void*, void*);
    friend void onMsgBoxSuperWash(enMSG, void*, void*);
    friend void messageBoxOneKeyIntensifySoul(enMSG, void*, void*);
    friend void messageLearnSkill(enMSG, void*, void*);
    friend void messageBosPetDelSkill(enMSG, void*, void*);
    friend void messageUnLockSkillCell(enMSG, void*, void*);
    friend void messageSealAhsSkill(enMSG, void*, void*);
    friend void messageLearnStoreSkill(enMSG, void*, void*);
    friend void messageBoxPetFuse(enMSG, void*, void*);
};

// The screen's callbacks.
void onPetPageSwitch(UI*, void* page);
void onPetPageClose(UI*, void*);
void onPetHeadClick(UI*, void* row);
void onPetOutFightBtnUP(UI*, void*);
void onPetTakeRestBtnUP(UI*, void*);
void onPetFreeCaptiveAnimalsBtnUP(UI*, void*);
void messageBoxDiscardPet(enMSG result, void*, void*);
void onExModelBtnUP(UI*, void*);
void onChangeNameOpenBtnUP(UI*, void*);
void onPetChangeNameBtnUP(UI*, void* yes);
void onPetWashGrowBtnUP(UI*, void*);
void onReplaceGrowBtnUP(UI*, void*);
void onSuperWashGrowUPBtnUP(UI*, void*);
void onMsgBoxSuperWash(enMSG result, void*, void*);
void onPetGrowUpItemFrameUP(UI*, void*);
void onOpenAddGrowUPBtnUP(UI*, void*);
void onCloseMaxGrowUPBtnUP(UI*, void*);
void onAddMaxGrowUPItemCheck(UI*, void* itemId);
void onAddMaxGrowUPBtnUP(UI*, void* kind);
bool OnSuperAddValueUpdate(UI*, float dt);
void onIntensifySoulBtnUP(UI*, void*);
void onOneKeyIntensifySoulBtnUP(UI*, void*);
void messageBoxOneKeyIntensifySoul(enMSG result, void*, void*);
void onPetShowIntensifyItemFrameUP(UI*, void*);
void onPetCanLearnSkillListCellUP(UI*, void* index);
void onPetLearnSkillBtnUP(UI*, void*);
void messageLearnSkill(enMSG result, void*, void*);
void onPetDelSkillBtnUP(UI*, void* slot);
void messageBosPetDelSkill(enMSG result, void*, void* slot);
void onPetUnLockBtnUP(UI*, void*);
void messageUnLockSkillCell(enMSG result, void*, void*);
void onPetStoreSkillListCellUP(UI*, void* index);
void onPetSealAhsSkill(UI*, void* slot);
void messageSealAhsSkill(enMSG result, void*, void* slot);
void onStoreLearnBtnUP(UI*, void*);
void messageLearnStoreSkill(enMSG result, void*, void*);
void onPetFuseSrcHeadDown(UI*, void*);
void onPetFuseDestHeadDown(UI*, void*);
void onPetFuseSelectUIDown(UI*, void*);
void onPetFuseSelectFrameUIUP(UI* cell, void*);
void onPetFuseBtnUP(UI*, void*);
void messageBoxPetFuse(enMSG result, void*, void*);
void OnOpenHuFaPageBtnUP(UI*, void*);
void OnPetHuFaPageClose(UI*, void*);
void OnPetHuFaHeadCheck(UI*, void* slot);
void OnPetHuFaSelectPageHeadCheck(UI*, void* cell);
void OnPetHuFaSelectUIClose(UI*, void*);
void OnPetHuFaSaveBtnUP(UI*, void*);
void setPetHeadIcon(PlayerPetData* pet, UI* icon);
