// The main in-game screen: the player head, the map panel with its short
// buttons, the experience bar, the main menu and the windows hanging off it.
//
// One object for the life of the process. The windows belong to the UI
// manager; the HUD keeps plain pointers into them. Leaving the world drops
// every window (the in-game state clears the UI manager), so UnLoad forgets
// all those pointers and the next Load builds the windows again.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>

#include "UI/MessageBoxUI.h"
#include "UI/UIHandle.h"

class UI;
class UIScrollView;
class CProgressBar;
class QVUIAnimation;

// One entry of the main menu.
struct MenuData {
    int activeId = 0;  // the button id while usable; 0 in a locked copy
    int buttonID = 0;
    std::string name;
    bool isShowing = false;
    bool unlockFlash = false;
    bool focus = false;
    std::string iconPath;  // with ".png" appended
    int Level = 0;
    int mission_ID = 0;
};

enum eMainShortBtnType {
    eMainShortBtn_SevenGift = 0,
    eMainShortBtn_PeLmoFriend = 1,
    eMainShortBtn_Mail = 2,
    eMainShortBtn_Lottery = 3,
    eMainShortBtn_Unused = 4,
    eMainShortBtn_Shop = 5,
    eMainShortBtn_VIP = 6,
    eMainShortBtn_FirstRecharge = 7,
    eMainShortBtn_Rank = 8,
    eMainShortBtn_Notice = 9,
    eMainShortBtn_Welfare = 10,
    eMainShortBtn_Ladder = 11,
    eMainShortBtn_Count = 12,
};

// One slot of the short-button row.
struct MainShortBtn {
    UI* button = nullptr;
    QVUIAnimation* animation = nullptr;
    int shownX = 0;
    int foldedX = 0;
    bool foldAway = true;
};

enum eHandleMode {
    eHandleMode_NoPad = 0,
    eHandleMode_Pad = 1,
};

class CGameMainUI {
public:
    CGameMainUI();
    virtual ~CGameMainUI();
    CGameMainUI(const CGameMainUI&) = delete;
    CGameMainUI& operator=(const CGameMainUI&) = delete;

    // The global HUD object.
    static CGameMainUI* instance();

    virtual void draw() {}
    // The per-frame step.
    virtual void update(float dt);

    // Builds the HUD: 1, or 0 when it stopped early.
    int Load();
    // Resets the HUD's own state and forgets every window.
    void UnLoad();

    // ---- bars and displays -------------------------------------------------------
    void mainUITop();
    void mainUIBottom();
    void setMainUIExp();
    // The fill of the experience bar, 0 to 1 (0 when the level needs nothing).
    float getExpFraction() const { return m_expFraction; }
    void OnHerofirstLoadData();
    void OnHeroMapChange();
    void onSetMapLineID(int line);
    int getMapLineID() const { return m_mapLineId; }
    void hideHangUping();
    void showHangUping();
    bool isHangUping() const { return m_hangUping; }
    void hideGatherProgress();
    // The action progress bar above the experience bar (gathering); without
    // the HUD's window, a hidden bar of its own.
    CProgressBar* getProgressBar();
    void ShowLeaveCopyUI(bool show);
    void ShowMainZXTButton(bool show);
    void ShowAutoCopyMapBtn(bool show, int on);
    bool isLeaveCopyShown() const { return m_leaveCopyShown; }
    bool isZXTButtonShown() const { return m_zxtShown; }
    bool isAutoCopyMapBtnShown() const { return m_autoCopyShown; }
    // Whether the running button "AutoCopyMaping" rather than "AutoCopyMap" shows.
    bool isAutoCopyMapRunningShown() const { return m_autoCopyShown && m_autoCopyOn; }
    void ShowRideUI(bool riding);
    void showWelcomeUI();
    static void hideUnReadMailIcon();
    // The level-up reactions; the last one asks the survey for a new questionnaire.
    void activatingMenuByPlayerLevel();
    // The survey button's click: shows the survey. No HUD layout holds such a
    // button, so nothing is wired to it.
    static void onSurveyClick(UI* ui, void* data);
    // The platform's level-up report; false when the platform's method is
    // missing and the level-up reaction stops there.
    bool reportLevelUp(int level);

    // ---- the main menu -----------------------------------------------------------
    // The hero icon's click (user datum: the HUD): shows the menu when hidden,
    // hides it when shown.
    static void onHeroHeadClick(UI* ui, void* data);
    void mainMenuInit();
    void mainMenuUI();
    void mainMenuShow(bool show);
    bool getMainMenuIsShow() const;
    void showMenu(bool show, int animate);
    void findActivatedMenu();
    void findMfActivatedMenu(int level);
    void showActivatedMenu();
    void showMenuAnim(bool flash);
    void showMenuAnim();
    void updateMenuAnim(float dt);
    void activatingMenuByQuestID(int questId);
    const MenuData* getMenuData(int id) const;
    void OnBtnMenuButton(int id);
    static void OnBtnMainUIMenuButton(UI* ui, CGameMainUI* hud);
    int getMenuCount() const { return m_menuCount; }
    const MenuData* getMenuTable() const { return m_menuTable.get(); }
    const std::list<MenuData>& getActiveMenus() const { return m_activeMenus; }
    UIScrollView* getMenuList() const { return m_menuList; }
    UI* getMenuFocusAnim() const { return m_menuFocusAnim; }

    // ---- the short-button row ----------------------------------------------------
    void initMainShortBtn();
    void showMainShortBtn(int type, bool show);
    void showMainShortBtnAnimation(int type, bool show);
    void updateShortBtnPos();
    void updateShortBtnPosEx(bool foldAll);
    void updateShortBtnPos(float dt);
    void ChangeMainShortBtnShowState();
    void updateRechargeGift();
    void hidePrayAnim();
    void upateLevelGiftBtnAnimation();
    const MainShortBtn& getMainShortBtn(int type) const { return m_shortBtns[type]; }
    bool isShortBtnFolded() const { return m_shortBtnFolded; }
    float getShortBtnFoldTimer() const { return m_shortBtnFoldTimer; }

    // ---- head indicators, power and handle mode ----------------------------------
    // The hero's HP bar; fraction of its maximum (0 when the maximum is 0).
    void updateHeroHPUI(float fraction);
    // ---- the pet head -----------------------------------------------------------
    void LoadPetHeadUI();
    void OpenPetHeadUI();
    void ClosePetHeadUI();
    void UpdatePetHeadUI();
    // Clips the pet's HP bar to the fraction while a pet is out fighting.
    void UpdatePetHeadHPBar(float fraction);
    // The pet head's buff strip, per frame.
    void UpdatePetBuffList(float dt);
    UI* getPetHead() const { return m_petHead; }
    UI* getPetPortrait() const { return m_petPortrait; }
    UI* getPetBuffGrid(int i) const { return i >= 0 && i < 4 ? m_petBuffGrids[i] : nullptr; }
    // The player head's buff strip, per frame.
    void UpdatePlayerBuffList(float dt);
    UI* getPlayerBuffGrid(int i) const { return i >= 0 && i < 4 ? m_playerBuffGrids[i] : nullptr; }
    UI* getPlayerBuffIcon(int i) const { return i >= 0 && i < 4 ? m_playerBuffIcons[i] : nullptr; }
    float getHeroHP() const { return m_heroHp; }
    void updateVIPIcon();
    // The boss bar of the map panel: the monster's name and HP out of its table maximum.
    void showMonsterHp(int show, int monsterId, int hp);
    void ChangeHandleMode(int mode);
    int getHandleMode() const { return m_handleMode; }
    float getMaxPower() const;
    float getRecoverPowerPerSec() const;
    void updatePlayerPower(float dt);
    float getPower() const { return m_power; }
    bool isCanSlideMove() const;
    // Forces the slide check's answer (a world without the player head);
    // clearCanSlideMove returns it to the power bar.
    void setCanSlideMove(bool on) { m_canSlideOverride = on ? 1 : 0; }
    void clearCanSlideMove() { m_canSlideOverride = -1; }
    void OnSwitchRideState();

    // ---- revive, PK kill, fight points, quests -----------------------------------
    void crate_deathUI(const char* killerName);
    // The revive countdown, per frame; at 0 the hero revives at the revive point.
    void updateReborn(float dt);
    float getRebornCountdown() const { return m_reviveCountdown; }
    void stopRebornCountdown() { m_reviveCountdown = -1.f; }
    int getDeathUIOpened() const { return m_deathUIOpened; }
    void setPKKill(bool on, int value);
    void updatePKKillTime(long seconds);
    long getPKKillTime() const { return m_pkKillTime; }
    // One floating fighting-power label: its window, when it was made
    // (milliseconds of the local clock, kept in 32 bits) and its speed.
    struct FightLabel {
        UI* window = nullptr;  // null once the label is gone
        int index = 0;         // the window's load index
        int32_t created = 0;
        float speed = 0.f;
    };
    // Starts a floating label with the change (none for 0).
    void showPlayerFighting(int delta);
    int getLastFightDelta() const { return m_lastFightDelta; }
    int getFightLabelCount() const { return m_fightLabelCount; }
    const std::list<FightLabel>& getFightLabels() const { return m_fightLabels; }
    // The local clock the labels read, in milliseconds (replaceable for tests;
    // null restores the real clock).
    using MillisClock = long long (*)();
    static void setFightClock(MillisClock clock);
    static long long fightNowMillis();
    void UpdateTaskShortCut();
    // Fills quest shortcut 1 or 2 (others are ignored).
    void TaskShortAnimAndInfo(int slot, int questId, bool show);
    void hideDailyConvertNotify();

    // ---- the shortcut chooser -----------------------------------------------------
    // One cell's entry: kind 1 skill, 2 item, 3 menu function.
    struct ShortListEntry {
        int kind = 0;
        int id = 0;
        int count = 0;
    };
    static constexpr int kShortListCells = 30;
    void ShowShortCutList();
    static void OnBtnMainUIShortListProp(UI* ui, CGameMainUI* hud);
    static void OnBtnMainUIShortListSkills(UI* ui, CGameMainUI* hud);
    static void OnBtnMainUIShortListOthers(UI* ui, CGameMainUI* hud);
    bool RemoveShortCellsBackChild();
    bool CreateShortBag(int rows, int columns);
    void GetShortListResource(int kind);
    int getShortListKind() const { return m_chooserKind; }
    const ShortListEntry& getShortListEntry(int i) const { return m_shortEntries[i]; }
    UI* getShortListCell(int i) const { return i >= 0 && i < kShortListCells ? m_shortCells[i] : nullptr; }
    UIScrollView* getShortListBack() const { return m_shortBack; }

    // ---- daily and attendance notices ------------------------------------------
    void notifyDailyConvert();
    void updateRechargeSign();

    // ---- windows ------------------------------------------------------------------
    UI* getPlayerHead() const { return m_playerHead; }
    UI* getShortcutChooser() const { return m_shortcutChooser; }
    UI* getMountWindow() const { return m_mountWindow; }
    static UI* expWindow();

private:
    void bindPlatformButtons(UI* window);
    void rebuildActiveMenus(int level);
    void setLevelLabel(int level);
    void layShortBtns(bool foldAll);
    void resetShortBtns();
    void forgetWindows();
    void forgetPanelWindows();
    void dropOwnProgressBar();
    // The bar while it is the screen's own or its window is held, else null.
    CProgressBar* liveProgressBar() const;

    std::unique_ptr<MenuData[]> m_menuTable;
    std::list<MenuData> m_activeMenus;
    int m_menuCount = 0;
    UI* m_menuFocusAnim = nullptr;
    UIHandle m_menuWindow = nullptr;  // holds m_menuList
    UIScrollView* m_menuList = nullptr;
    float m_reviveCountdown = -1.f;
    UI* m_playerLevelLabel = nullptr;
    UIHandle m_reviveDialog = nullptr;  // holds m_reviveText
    UI* m_reviveText = nullptr;
    int m_chooserKind = 0;
    ShortListEntry m_shortEntries[kShortListCells];
    UI* m_shortCells[kShortListCells] = {};
    UIScrollView* m_shortBack = nullptr;
    UIHandle m_petHead = nullptr;
    UI* m_petPortrait = nullptr;
    std::optional<int> m_petPortraitIcon;  // the head icon m_petPortrait shows
    UI* m_petLevel = nullptr;
    UI* m_petHpBar = nullptr;
    UI* m_petStateButton = nullptr;
    UI* m_petBuffGrids[4] = {};
    UI* m_petBuffIcons[4] = {};
    UIHandle m_mapPanel = nullptr;  // holds the map panel's elements below
    UI* m_mapNameText = nullptr;
    UIHandle m_shortcutChooser = nullptr;
    UI* m_netMarkFast = nullptr;
    UI* m_netMarkNormal = nullptr;
    UI* m_netMarkSlow = nullptr;
    UIHandle m_expWindow = nullptr;  // holds m_progressBar unless it is the screen's own
    CProgressBar* m_progressBar = nullptr;
    int m_mapLineId = 1;
    UIHandle m_playerHead = nullptr;
    UI* m_playerBuffGrids[4] = {};
    UI* m_playerBuffIcons[4] = {};
    UI* m_playerNameLabel = nullptr;
    UI* m_hpText = nullptr;
    UI* m_hpBar = nullptr;
    UI* m_powerBar = nullptr;
    UIHandle m_mountWindow = nullptr;
    UI* m_rideMarker = nullptr;
    UI* m_leaveDungeonButton = nullptr;
    UI* m_autoDungeonButton = nullptr;
    UI* m_autoDungeonStopButton = nullptr;
    int m_handleMode = eHandleMode_NoPad;
    MainShortBtn m_shortBtns[eMainShortBtn_Count];
    bool m_shortBtnFolded = false;
    float m_shortBtnFoldTimer = -1.f;
    UI* m_towerButton = nullptr;

    bool m_hangUping = false;
    float m_heroHp = 1.f;
    float m_expFraction = 0.f;
    float m_power = 0.f;
    int m_canSlideOverride = -1;
    int m_deathUIOpened = 0;
    long m_pkKillTime = 0;
    int m_lastFightDelta = 0;
    int m_fightLabelCount = 0;
    std::list<FightLabel> m_fightLabels;
    bool m_leaveCopyShown = false;
    bool m_zxtShown = false;
    bool m_autoCopyShown = false;
    bool m_autoCopyOn = false;
    // The progress bar was made without a window and is held here.
    bool m_ownProgressBar = false;
};

// A part of a whole, 0 when the whole is not above 0.
float hudFraction(double part, double whole);

// Free callbacks the HUD binds.
void OnMainAutoCopyMapBtnUP(UI* ui, void* data);
void OnBtnClickHangUp(UI* ui, void* data);
void OnBtnStopHangUp(UI* ui, void* data);
void OnMainShortBtnUP(UI* ui, void* type);
void OnChangeMainShortBtnShowStateUP(UI* ui, void* data);
void OnBtnMainMenuClose(UI* ui, void* data);
void onBtnClick_BackButton(UI* ui, void* data);
void OnBtn_PLCenter_Click(UI* ui, void* data);
void onBtn_AccountManager_Click(UI* ui, void* data);
// The answer of the quit box.
void OnQuitGameBtnUP(enMSG result, void* userData, void* extra);
void OnMianBattleBtnUP(UI* ui, void* data);
void OnBtnShowNetState(UI* ui, void* data);
void OnSwitchHandleModeBtnUP(UI* ui, void* data);
void OnLeaveCopyBtnUP(UI* ui, void* data);
void RebornByPos(UI* ui, void* data);
void OnBtnTaskShortCut(UI* ui, void* data);
void OnBtnTaskShortCutTeleporte(UI* ui, void* data);
void OnBtnPlayerHead_PK(UI* ui, void* data);
// The fighting-power label window's per-frame motion (children go on updating).
bool PlayerFightCallBack(UI* window, float dt);
void OnMainUIPetHeadStateBtnUP(UI* ui, void* data);
void OnMainPetHeadClick(UI* ui, void* data);
void OnMainPetBlackHeadClick(UI* ui, void* data);
void onPetHeadBuffListUP(UI* ui, void* data);
void onMainRideBtnUP(UI* ui, void* data);
void onPlayerHeadBuffListUP(UI* ui, void* data);
// The head windows' per-frame updates: their buff strips.
bool onPlayerBuffUIUpdate(UI* window, float dt);
bool onPetBuffUIUpdate(UI* window, float dt);
void OnBtnMainUIShortClose(UI* ui, void* data);
// The answer of the leave-dungeon box: yes leaves.
void OnLeaveCopyMapAsk(enMSG result, void* userData, void* extra);
void OnMainAutoCopyMapingBtnUP(UI* ui, void* data);
void OnMainZhuXianTaBtnUP(UI* ui, void* data);
void OnBtnClickDaily(UI* ui, void* data);
void OnBtnClickXianRen(UI* ui, void* data);
void OnBtnWorldMap(UI* ui, void* data);
void OnBtnMultyExp(UI* ui, void* data);
void OnShortSelectShortKey(UI* ui, void* data);
void PlayerHead_PK_OpenOK(enMSG answer, void* data, void* extra);
