// The main in-game screen.
#pragma once

class CProgressBar;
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
    // The action progress bar above the experience bar (gathering).
    CProgressBar* getProgressBar();
    // Writes the current map's name into the main screen.
    void OnHeroMapChange();
    // The leave-dungeon, tower and automatic-dungeon buttons.
    void ShowLeaveCopyUI(bool show);
    void ShowMainZXTButton(bool show);
    void ShowAutoCopyMapBtn(bool show, int on);
    bool isLeaveCopyShown() const { return m_leaveCopyShown; }
    bool isZXTButtonShown() const { return m_zxtShown; }
    bool isAutoCopyMapBtnShown() const { return m_autoCopyShown; }
    // Whether the running button "AutoCopyMaping" rather than "AutoCopyMap" shows.
    bool isAutoCopyMapRunningShown() const { return m_autoCopyShown && m_autoCopyOn; }
    // Lays out the short buttons (compact during the cross-server battle).
    void updateShortBtnPosEx(bool compact);

    // The hero's and the fighting pet's HP bars.
    void updateHeroHPUI(float fraction) { m_heroHp = fraction; }
    void UpdatePetHeadHPBar(float fraction) { m_petHp = fraction; }
    float getHeroHP() const { return m_heroHp; }
    // The revive window, with the killer's name.
    void crate_deathUI(const char* killerName);
    int getDeathUIOpened() const { return m_deathUIOpened; }
    // Whether the slide-energy bar allows a dash.
    bool isCanSlideMove() const { return m_canSlide; }
    void setCanSlideMove(bool on) { m_canSlide = on; }
    // The PK kill mode's button text and countdown.
    void setPKKill(bool on, int value);
    void updatePKKillTime(long seconds) { m_pkKillTime = seconds; }
    long getPKKillTime() const { return m_pkKillTime; }
    // The floating fight-power change.
    void showPlayerFighting(int delta) { m_lastFightDelta = delta; }
    int getLastFightDelta() const { return m_lastFightDelta; }

private:
    CProgressBar* m_progressBar = nullptr;
    bool m_hangUping = false;
    float m_heroHp = 1.f;
    float m_petHp = 1.f;
    int m_deathUIOpened = 0;
    bool m_canSlide = true;
    long m_pkKillTime = 0;
    int m_lastFightDelta = 0;
    bool m_leaveCopyShown = false;
    bool m_zxtShown = false;
    bool m_autoCopyShown = false;
    bool m_autoCopyOn = false;
};

// The automatic-dungeon button's handler.
void OnMainAutoCopyMapBtnUP(UI* ui, void* data);
