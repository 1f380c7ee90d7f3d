// The main in-game screen.
#pragma once

class UI;

class CGameMainUI {
public:
    // The one CGameMainUI, created on first use.
    static CGameMainUI* instance();

    // Builds the main screen and the screens it hosts.
    void Load();
    // Advances the main screen by the frame time.
    void update(float);
    // Drops the main screen.
    void UnLoad();
    // Redraws the experience bar.
    void setMainUIExp();
    // Shows or hides a monster's name and HP bar.
    void showMonsterHp(int, int, int);
    // Moves the level-gift button on and animates it.
    void upateLevelGiftBtnAnimation();
    // Unlocks the menu entries of the hero's level.
    void activatingMenuByPlayerLevel();
    // Animates the recharge-gift button while a gift can be claimed.
    void updateRechargeGift();
    // Redraws the VIP icon on the player head.
    void updateVIPIcon();
    // Redraws the quest shortcut from the quest manager's lists.
    void UpdateTaskShortCut();
    // Offers the welcome window once the completed quests are known.
    void showWelcomeUI();
    // Shows the first locked menu entry tied to the quest.
    void activatingMenuByQuestID(int questId);
    // Stores and shows the map line number.
    void onSetMapLineID(int);

    // The hang-up mark of "Main_Map.ui": hidden shows the hang-up button again.
    void hideHangUping();
    void showHangUping();
    bool isHangUping() const { return m_hangUping; }
    // Hides the gathering progress bar when it is visible.
    void hideGatherProgress();
    // Writes the current map's name into the main screen.
    void OnHeroMapChange();
    // The leave-dungeon, tower and automatic-dungeon buttons.
    void ShowLeaveCopyUI(bool show);
    void ShowMainZXTButton(bool show);
    void ShowAutoCopyMapBtn(bool show, int on);
    bool isLeaveCopyShown() const { return m_leaveCopyShown; }
    bool isZXTButtonShown() const { return m_zxtShown; }
    bool isAutoCopyMapBtnShown() const { return m_autoCopyShown; }
    // Lays out the short buttons (compact during the cross-server battle).
    void updateShortBtnPosEx(bool compact);

private:
    bool m_hangUping = false;
    bool m_leaveCopyShown = false;
    bool m_zxtShown = false;
    bool m_autoCopyShown = false;
};

// The automatic-dungeon button's handler.
void OnMainAutoCopyMapBtnUP(UI* ui, void* data);
