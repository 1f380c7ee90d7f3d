// The mount screen: page 0 lists the mounts with the selected one's model,
// page 1 its properties now and at the next level with the feed panel, page
// 2 fuses two mounts. Built on first use; rows, slots and questions hold
// mount ids, the records are looked up in the model when needed.
#pragma once

#include <string>

#include "UI/MessageBoxUI.h"
#include "UI/UI.h"
#include "UI/UIHandle.h"

struct PlayerMountData;
class QVUIAnimation;
class UIScrollView;
class UITree;
class UITreeItem;

class CMountUI {
public:
    // The screen; builds it while it is not built.
    static CMountUI* instance();
    void init();
    // Forgets the built screen: the next instance() builds it again.
    static void unInit();
    bool isBuilt() const { return m_built; }

    void Open();
    void Close();
    void switchPage(short page);
    short getCurPage() const { return m_curPage; }
    void updateListPage();
    void updatePage();
    void updateShowPage();
    void updatePropertyPage();
    void updateFeedPage();

    void EquipMount();
    void CancelEquipMount();
    void onCompoundModel();
    void onFreeMount();
    void confirmFreeMount();
    void feedMount();
    void askOneKeyFeed();
    void oneKeyFeedMount();
    void showLevelUPItemTips();
    UI* getLevelItemIcon() const { return m_feedItemIcon; }
    UI* getLevelNotEnoughItem() const { return m_feedNotEnough; }

    void showFuseList(bool show, int slot);
    void updateFuseList();
    void onSelectFuseMount(int mountId);
    void askFuse();
    void onFuse();
    void resetFusePage();
    int getFuseFirstMountId() const { return fuseFirstMountId; }
    int getFuseSecondMountId() const { return fuseSecondMountId; }

    // The selected row's mount id (0 for none) and record (null for none).
    int selectedMountId() const;
    PlayerMountData* selectedMount() const;
    UI* getWindow() const { return m_main; }
    UI* getPageLayout(int i) const { return i >= 0 && i < 5 ? m_pages[i] : nullptr; }
    UITree* getMountTree() const { return mountTree; }
    UI* getFuseListWindow() const { return m_fuseList; }

    // The value line of property index i at this level and the next, as the
    // property page shows it.
    static std::string propertyValueLine(int index, int now, int next);
    // A rate in hundredths of a percent shown as a percentage: "+15.50%", "+15%", "-2.50%".
    static std::string ratePiece(int value, bool sign);

private:
    void setEquipButtons(bool anySelected, bool equipped);
    void clearFuseSlot(int slot);

    bool m_built = false;
    short m_curPage = -1;
    UIHandle m_main = nullptr;
    UI* m_pageButtons[3] = {};
    UI* m_pages[5] = {};  // list, show, info, feed, merge
    UIScrollView* m_listView = nullptr;
    UITree* mountTree = nullptr;
    UI* m_listEquip = nullptr;
    UI* m_listTakeOff = nullptr;
    QVUIAnimation* m_animation = nullptr;
    UI* m_changeModel = nullptr;

    // Page 1.
    UIScrollView* m_infoView = nullptr;
    UI* m_infoHeadIcon = nullptr;
    UI* m_speedBar = nullptr;
    int speedBarFullWidth = 0;
    UI* m_infoEquip = nullptr;
    UI* m_infoTakeOff = nullptr;
    UI* m_feedHeadIcon = nullptr;
    UI* m_feedItemIcon = nullptr;
    UI* m_feedNotEnough = nullptr;

    // Page 2.
    UI* m_fuseIcons[3] = {};  // first, second, result
    UIHandle m_fuseList = nullptr;
    int fuseChoosingSlot = 0;
    int fuseFirstMountId = 0;
    int fuseSecondMountId = 0;

    // The mount a question asked about.
    int m_askMountId = 0;

    friend void MSGBoxFreeMount(enMSG, void*, void*);
    friend void onMsgOneKeyFeed(enMSG, void*, void*);
};

void OnMontUICloseBtnUP(UI*, void*);
void OnMontUISwitchPageUP(UI*, void* page);
void OnEquipMountBtnUP(UI*, void*);
void OnCancelEquipMountBtnUP(UI*, void*);
void OnMountListItemSelect(UI*, void*);
void OnMountCMBtnUP(UI*, void*);
void OnMountFreeBtnUP(UI*, void*);
void MSGBoxFreeMount(enMSG result, void*, void*);
void OnMountFeedBtnUP(UI*, void*);
void OnMountOneKeyFeedBtnUP(UI*, void*);
void onMsgOneKeyFeed(enMSG result, void*, void*);
void OnMountLevelUPItemFrameUP(UI*, void*);
void OnMountFuseFrameUP(UI*, void* slot);
void OnMountUIFuseBtnUP(UI*, void*);
void OnMountFuseCancelBtnUP(UI*, void*);
void OnMountFuseSelectCloseBtnUP(UI*, void*);
void OnMountFuseListSelect(UI*, void* mountId);
void MountFuseAst(enMSG result, void*, void*);
