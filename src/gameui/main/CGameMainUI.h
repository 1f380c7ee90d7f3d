// The main in-game screen.
#pragma once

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
};
