// The friend screen: one of the hero's three lists at a time under three
// accordion tabs, a row per player (name or remark, level, head, VIP mark,
// offline mark, four blessing hearts), the add-by-name box, and the player
// menu on a row tapped twice.
#pragma once

#include <cstdint>
#include <string>

#include "UI/MessageBoxUI.h"
#include "gameui/friend/CFriend.h"

class UI;
class UITree;
class UIScrollView;

class CFriendUI {
public:
    static constexpr const char* kLayout = "Friend_Main.ui";
    static constexpr const char* kAddBox = "Friend_AddBox.ui";
    static constexpr const char* kRow = "Friend_FriendInfo.ui";

    // The screen, its windows built on the first call.
    static CFriendUI* instance();
    // The same object without building its windows (leaving the world must
    // not load them, nor ask the server for anything).
    static CFriendUI* built();

    void load();
    void init();
    void InitListTree();
    void show(bool open);
    bool isShow() const;
    // Forgets the windows: the next instance() builds them again.
    void Uninitialize();
    void UpdateBtnClick(EFriend_Type type);
    void UpdateTypeImgBtn(EFriend_Type type, bool open, bool closed);
    void MoveTypeBtnAll();
    void MoveTypeImg(EFriend_Type type, float y, bool open);
    void UpdateListData();
    void UpdateData(EFriend_Type type);
    void ResetList();
    void updateFriendIcon(int value, UI* row);
    void createBlessIcon(UI* row, int stars, int percent);
    void OnListBtnClick();
    void DealDeleteFriend();
    void OnAddBtnClick();
    void ClearMenuUI();

    UI* getMainWindow() const { return mainWindow; }
    UI* getAddBox() const { return addBox; }
    UITree* getListTree() const { return listTree; }
    EFriend_Type getCurrentType() const { return currentType; }
    int64_t getLastTappedId() const { return lastTappedId; }
    bool isLoaded() const { return loaded; }

    // The hearts of a friendship value: stars 0 to 4 and the percent toward
    // the next heart (1 at four stars), from the cumulative thresholds.
    static void heartsOf(int value, int& stars, int& percent);

private:
    // The entry of the selected row, looked up again by the id the row holds:
    // the model may have dropped it since the rows were drawn.
    const Friend_Info* selectedEntry() const;

    UI* mainWindow = nullptr;
    UI* addBox = nullptr;
    UITree* listTree = nullptr;
    UIScrollView* listView = nullptr;
    FriendList* currentList = nullptr;
    EFriend_Type currentType = EFriend_None;
    int64_t lastTappedId = 0;
    bool loaded = false;
};

void OnBtnCloseMainPanel(UI* ui, void* value);
void OnBtnAddFreind(UI* ui, void* value);
void OnBtnFriendClick(UI* ui, void* value);
void OnBtnTempClick(UI* ui, void* value);
void OnBtnBlackClick(UI* ui, void* value);
void OnListBtnUp(UI* ui, void* value);
void OnBtnAddBoxClose(UI* ui, void* value);
void OnBtnAddBoxFriend();
// Message-box answers of the player menu's delete and black-list buttons.
void onDeleteFriend(enMSG result, void* first, void* second);
// `second` is a FriendTarget the callback owns.
void onFriendtoBlack(enMSG result, void* first, void* second);

// The player a black-list box acts on.
struct FriendTarget {
    int64_t id = 0;
    std::string name;
};
