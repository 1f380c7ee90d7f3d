// The player-information window.
#pragma once

#include <string>

namespace pk {
struct GS2U_SendSpecialData;
struct GS2U_SendSpecialDataPic;
}  // namespace pk

class CPlayerInfoUI {
public:
    // The one CPlayerInfoUI, created on first use.
    static CPlayerInfoUI* instance();

    // Advances the window by the frame time.
    void update(float);
    // Drops the window.
    void unInit();
    // Shows or hides the rename button.
    void showChangeNameBtn(bool);
    // Whether the wing panel is built and visible.
    bool isWingUIShow();
    // Redraws the wing panel.
    void updateWingUI();
    // Plays the star animation of a wing level.
    void showWingStarAni(int);
    // The hero's profile for the window.
    void onRequestBaseInfo(pk::GS2U_SendSpecialData*);
    // The hero's custom head picture for the window.
    void onPicDataReturn(pk::GS2U_SendSpecialDataPic*);
    // Opens the hero information window ("Player_InfoBase.ui") on a tab.
    void load(int tab);
    // Opens the equipment tree on that equipment.
    void showEquipTree(int equipmentId);
    // Shows or hides the window's wing panel.
    void showWingUI(bool show);
    // A friend's information came: the spouse's online mark when it is the spouse.
    void onRecvFriendInfo(long long playerId);
    // The spouse's name of the spouse record; empty without one.
    std::string getSpouseName() const;
};

class UI;
// Opens the rename dialog; may be called with two nulls.
void OnPlayerChangeNameBtnUP(UI* ui, void* data);
