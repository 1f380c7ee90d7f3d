/*
 * Runs the in-game HUD from entering the game to leaving it. Load reads the layouts, sets up the
 * screens reached from the HUD and binds their buttons; update then advances the bars, timers and
 * animations, and UnLoad drops the pointers before the windows go. Clicks arrive through free
 * callbacks, which go back to the single global instance or open another screen. The menu table is
 * filtered into a list of active entries, from which the menu's buttons are rebuilt. Window parts
 * are held as plain pointers, so the methods test the owning window or look it up again by layout
 * name before use.
 */
#include "gameui/main/CGameMainUI.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <sys/time.h>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "BaseModule/Navigation/CAutoCopyMapModule.h"
#include "BaseModule/Navigation/NavigationModule.h"
#include "BaseModule/Navigation/NavigationTasks.h"
#include "MagicSystem/CMagicSystemUI.h"
#include "PelmoFriend/CFriendMainPeLmoUI.h"
#include "PelmoFriend/CPeLmoCenterUI.h"
#include "SevenStar/CSevenStarsMainUI.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CProgressBar.h"
#include "UI/CWaitingUI.h"
#include "UI/MessageBoxUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "app/CoreSteps.h"
#include "app/GameScene.h"
#include "app/Variant.h"
#include "common/tables/CText.h"
#include "common/tables/GlobalSetup.h"
#include "common/tables/PlayerLevelEXPCfg.h"
#include "common/tables/TTable.h"
#include "common/tables/base.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "engine/Director.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/actor/MonsterCfg.h"
#include "game/actor/StateMachine.h"
#include "game/item/ItemCfg.h"
#include "game/map/Map.h"
#include "game/map/MapSettingCfg.h"
#include "game/sprite/Animation.h"
#include "game/sprite/QVUIAnimation.h"
#include "game/task/CTask.h"
#include "game/task/CTaskMgr.h"
#include "gameui/acupoint/CAcupointUI.h"
#include "gameui/bag/CItemGetUI.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/bag/SmallBag.h"
#include "gameui/battle/CBattleUI.h"
#include "gameui/chat/CChat.h"
#include "gameui/compound/CompoundCfg.h"
#include "gameui/compound/CompoundUI.h"
#include "gameui/consale/CConSalesBank.h"
#include "gameui/convoy/ConvoyCfg.h"
#include "gameui/convoy/ConvoySystem.h"
#include "gameui/convoy/ConvoyUI.h"
#include "gameui/copymap/CZhuXianTaUI.h"
#include "gameui/copymap/randCopyMapUI.h"
#include "gameui/copymap/shouHuUI.h"
#include "gameui/daily/CDailyUI.h"
#include "gameui/equip/EquipmentTips.h"
#include "gameui/friend/CFriendUI.h"
#include "gameui/friend/FriendCfg.h"
#include "gameui/gangwar/MFGangWarUI.h"
#include "gameui/gold/GoldCfg.h"
#include "gameui/gold/GoldUI.h"
#include "gameui/guild/CGuildUI.h"
#include "gameui/guild/TerritoryUI.h"
#include "gameui/hangup/CHangUpUI.h"
#include "gameui/ladder/CLadderUI.h"
#include "gameui/mail/CMailUI.h"
#include "gameui/main/BuffListUI.h"
#include "gameui/main/BuffStrip.h"
#include "gameui/main/CBeaconMainUI.h"
#include "gameui/main/CDirectHandleUI.h"
#include "gameui/main/CIconRemindPage.h"
#include "gameui/main/CMainUIMove.h"
#include "gameui/main/CWelcomeUI.h"
#include "gameui/main/HudElements.h"
#include "gameui/main/MFLevelPrompt.h"
#include "gameui/main/MFTimeAndBattery.h"
#include "gameui/main/MultyExpUI.h"
#include "gameui/main/Target.h"
#include "gameui/mall/CBazzar.h"
#include "gameui/mall/CBazzarItem.h"
#include "gameui/map/CWorldMiniMap.h"
#include "gameui/mount/CHeroMount.h"
#include "gameui/mount/CMountUI.h"
#include "gameui/npc/CNPCMissionUI.h"
#include "gameui/pet/CPetUI.h"
#include "gameui/playerinfo/CPlayerInfoUI.h"
#include "gameui/playerinfo/PlayerEquipUI.h"
#include "gameui/practice/PracticeUI.h"
#include "gameui/servicefight/HideFunction.h"
#include "gameui/servicefight/ServiceFightInfo.h"
#include "gameui/setting/CSystemSetUI.h"
#include "gameui/shop/CNpcItemStore.h"
#include "gameui/shop/MFCreditsShop.h"
#include "gameui/shop/NpcStore.h"
#include "gameui/shop/TokenStore.h"
#include "gameui/shortcut/CShortPage.h"
#include "gameui/specialskill/CSpecialSkillUI.h"
#include "gameui/spirit/CSpiritMainUI.h"
#include "gameui/spreader/spreaderCfg.h"
#include "gameui/spreader/spreaderUI.h"
#include "gameui/task/CMissionUI.h"
#include "gameui/team/CteamUI_MainPage.h"
#include "gameui/team/TeamUI.h"
#include "gameui/teamfight/TeamFightPoints.h"
#include "gameui/top/CGaoShouDuiZhanBiaoUI.h"
#include "gameui/top/CGaoShouTopUi.h"
#include "gameui/top/CTopUi.h"
#include "gameui/vip/CVIPUI.h"
#include "gameui/welfare/CDailySignUI.h"
#include "gameui/welfare/CGiftShortUI.h"
#include "gameui/welfare/COfflineExpAddUI.h"
#include "gameui/welfare/CRechargeGift.h"
#include "gameui/welfare/CSevenDaysUI.h"
#include "gameui/welfare/CWelfareUI.h"
#include "gameui/welfare/MFPrizeDrawCenter.h"
#include "gameui/welfare/MFShareFaceBookShare.h"
#include "gameui/welfare/OnlineSurveyUI.h"
#include "platform/bridge/JavaBridge.h"
#include "protocol/pk_player_dungeons.h"
#include "protocol/pk_player_hud.h"
#include "protocol/pk_player_social.h"
#include "protocol/pk_player_world.h"
#include "update/updateGlobal.h"

namespace {

// Layouts of the HUD.
constexpr const char* kPlayerHead = "PlayerHead.ui";
constexpr const char* kMapPanel = "Main_Map.ui";
constexpr const char* kExpWindow = "Main_Exp.ui";
constexpr const char* kMenuBar = "Main_Menu.ui";
constexpr const char* kMountWindow = "Main_mountUI.ui";
constexpr const char* kMenuWindow = "MenuUI1.ui";
constexpr const char* kChooser = "ShortcutsUI1.ui";
constexpr const char* kTaskShortCut = "TaskShortCutUI.ui";
constexpr const char* kRevive = "MessageRevive.ui";
constexpr const char* kSkillTips = "TipsSkill1.ui";

// The short buttons' row: y, first x, spacing and slide speed.
constexpr int kShortBtnY = -145;
constexpr int kShortBtnFirstX = -140;
constexpr int kShortBtnStep = 55;
constexpr float kShortBtnSpeed = 500.f;
// Counted from the moment the row is unfolded: ChangeMainShortBtnShowState and initMainShortBtn
// load it into the timer, and updateShortBtnPos(float) folds the row when it runs out.
constexpr float kShortBtnFoldSeconds = 10.f;

// One slot of the row. A slot with foldAway slides to x 0 when the row is folded; the others stay
// out and close up towards the first place.
struct ShortBtnDef {
    const char* image;
    bool foldAway;
};
// The index is the slot number used by showMainShortBtn and the click callback, so the rows must
// not be reordered. Slot 4 has no picture and is left out of the build order below, so its button
// stays null and the loops over the row pass it by.
constexpr ShortBtnDef kShortBtns[eMainShortBtn_Count] = {
    {"UI/Res/SevenGift.png", false},
    {"UI/Res/PeLmoFriend.png", false},
    {"UI/Res/MailMark.png", false},
    {"UI/Res/Clifford.png", false},
    {nullptr, true},
    {"UI/Res/ShopButton.png", false},
    {"UI/Res/vip.png", false},
    {"UI/Res/GiftButton.png", false},
    {"UI/Res/RankButton.png", true},
    {"UI/Res/Announcement.png", true},
    {"UI/Res/Welfare.png", true},
    {"UI/Res/Ladder.png", true},
};
// The order in which the row's buttons are made.
constexpr int kShortBtnBuildOrder[] = {0, 1, 11, 5, 6, 2, 7, 8, 9, 10, 3};

// Static storage, so the HUD object outlives its windows; callbacks may therefore keep its address
// or capture this.
CGameMainUI g_gameMainUI;

// Windows are looked up by layout name on each use, so a caller gets null, not an old pointer,
// when the manager does not hold the window.
UI* findWindow(const char* name) { return UIManager::Instance()->findUI(name); }

using uiparts::bind;
using uiparts::part;

// Gives 0 while there is no scene, which matches none of the platform numbers compared here.
int platformID()
{
    GameScene* scene = GameScene::GetScene();
    return scene ? scene->getPlatformID() : 0;
}
// The padlock's caption: text 1183 with the level given twice. A text that
// uses only the first takes it alone, as a printf would; any other text
// shows as it stands. At most 255 bytes.
std::string lockCaption(int level)
{
    const std::string format = CText::Instance()->GetText(1183);
    std::string out;
    if (!checkedformat::format(out, format.c_str(), {level, level}) &&
        !checkedformat::format(out, format.c_str(), {level})) {
        char cut[256];
        checkedFormatTo(cut, sizeof cut, format.c_str(), level, level);
        return cut;
    }
    char cut[256];
    checkedFormatTo(cut, sizeof cut, "%s", out);
    return cut;
}

}  // namespace

// The test is written as a negation so that a NaN whole gives 0 as well as a zero or negative one,
// and the division is never by zero. The result is not clamped: 50 of 200 gives 0.25, but 150 of
// 100 gives 1.5, so a caller that needs a limit must apply it first.
float hudFraction(double part, double whole)
{
    if (!(whole > 0.0))
        return 0.f;
    return static_cast<float>(part / whole);
}

CGameMainUI::CGameMainUI() { resetShortBtns(); }

CGameMainUI::~CGameMainUI() = default;  // a bar of its own goes with the process

CGameMainUI* CGameMainUI::instance() { return &g_gameMainUI; }

UI* CGameMainUI::expWindow() { return findWindow(kExpWindow); }

// Forgets the buttons without removing them from the map panel. The timer at -1 keeps the
// automatic fold off until initMainShortBtn has built a new row.
void CGameMainUI::resetShortBtns()
{
    for (MainShortBtn& slot : m_shortBtns)
        slot = MainShortBtn{};
    m_shortBtnFolded = false;
    m_shortBtnFoldTimer = -1.f;
}

// ---- life cycle ---------------------------------------------------------------------

int CGameMainUI::Load()
{
    // The HUD's pictures: the shared atlas and its own, each loaded once.
    ImageCenter::instance().LoadResourceHolding("UI/Res/ui_common.bui", "btn_blue");
    ImageCenter::instance().LoadResourceHolding("UI/Res/ui_hud.bui", "hud_frame");
    // The shared widgets (waiting indicator, keypad, quantity picker, sliders) and the
    // NPC dialogue's list buttons.
    ImageCenter::instance().LoadResourceHolding("UI/Res/ui_widgets.bui", "wait_back");
    ImageCenter::instance().LoadResourceHolding("UI/Res/ui_quest.bui", "Npc_ChooseButton");
    // The item screens' cells, marks and item icons.
    ImageCenter::instance().LoadResourceHolding("UI/Res/ui_items.bui", "bag_cell");
    ImageCenter::instance().LoadResourceHolding("Icon/ItemIcon/item_icons.bui", "i1001");
    // The character screens' pictures (the menu's equipment button among them).
    ImageCenter::instance().LoadResourceHolding("UI/Res/ui_playerinfo.bui", "pi_panel");
    // The chat's, the friend screens' and the player menu's (the menu's friend entry too).
    ImageCenter::instance().LoadResourceHolding("UI/Res/ui_social.bui", "social_frame");

    // The menu table has to be read before anything draws menu entries, so mainMenuInit comes
    // ahead of mainMenuUI and of the later calls that filter the table.
    UIManager* ui = UIManager::Instance();
    LoadPetHeadUI();
    CPetUI::instance();
    CGuildUI::instance()->load();
    mainMenuInit();
    mainMenuUI();
    mainUIBottom();

    // The rankings and the arena: the rank lists, the masters tables, the
    // guild-war board and the statues' champions.
    CTopUi::instance();
    CGaoShouDuiZhanBiaoUI::instance()->init();
    CGaoShouTopUi::instance()->init();
    MFGangWarUI::ShareInstance()->Init();
    ServiceFightInfo::instance()->requestTopFiveData();

    pk::U2GS_Experience experience{};
    experience.Send();

    CteamUI_MainPage::Instance()->node();
    TeamUI::Instance()->load();
    spreaderCfg::Instance()->init();
    spreaderUI::Instance()->init();
    // The welfare screens' pictures, the offline experience window and the sign-in state.
    ImageCenter::instance().LoadResourceHolding("UI/Res/ui_welfare.bui", "welfare_frame");
    COfflineExpAddUI::instance()->init();
    CDailySignUI::instance()->getSignInfo();
    MFTimeAndBattery::ShareInstance()->Init();

    m_mountWindow = ui->loadUI(kMountWindow, false, 0);
    bind(part(m_mountWindow, "RideButton"), TE_CLICK, onMainRideBtnUP);
    m_rideMarker = part(m_mountWindow, "RideButtonN1");

    m_playerHead = ui->loadUI(kPlayerHead, false, 0);
    // Without the head panel Load stops here after a message box, and nothing below it is set up,
    // the map panel, chat, bags and shops included. The returned 0 goes no further, as the
    // entering step at the end of the file ignores it.
    if (!m_playerHead) {
        MessageBoxUI::UIMessageBox("", text(983), 1);
        return 0;
    }
    // Besides the panel, CMainUIMove is given a second point 140 units above the place where the
    // layout puts it.
    CMainUIMove::instance()->setUI(eMoveUI_PlayerHead, m_playerHead,
                                   eng::Point(m_playerHead->getPositionX(), m_playerHead->getPositionY() + 140.f));
    for (const char* badge : {"Friend_VIP_Black1", "Friend_VIP1"})
        if (UI* b = part(m_playerHead, badge))
            b->setIgnoreTouch(true);
    if (UI* pk = part(m_playerHead, "Pet_StateButton1")) {
        pk->setEvent(TE_CLICK, OnBtnPlayerHead_PK, nullptr);
        // setPKKill finds the button through m_playerHead, so this call works only after that
        // member has been set above.
        setPKKill(false, 0);
    }
    m_playerNameLabel = part(m_playerHead, "PlayerName");
    // From now on the panel's own update refreshes the buff icons, through UpdatePlayerBuffList
    // and the two arrays filled just below.
    m_playerHead->setUpdateFunc(onPlayerBuffUIUpdate);
    // The grids and icons are parallel arrays of four. Part names count from 1, so index 0 belongs
    // to PlayerBufGrid1. A grid missing from the layout leaves null at the same index in both
    // arrays, which keeps the remaining pairs matched.
    for (int i = 0; i < 4; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "PlayerBufGrid%d", i + 1);
        m_playerBuffGrids[i] = part(m_playerHead, name);
        m_playerBuffIcons[i] = nullptr;
        if (!m_playerBuffGrids[i])
            continue;
        UI* icon = hud::element(24, 24, "headicon");
        // The icon lies on top of its grid, and the click handler is set on the grid, so the icon
        // must let touches through.
        icon->setIgnoreTouch(true);
        m_playerBuffGrids[i]->addChild(icon);
        m_playerBuffIcons[i] = icon;
        m_playerBuffGrids[i]->setEvent(TE_CLICK, onPlayerHeadBuffListUP, nullptr);
    }
    if (m_playerBuffGrids[3]) {
        m_playerBuffGrids[3]->setPlayEffect(true);
        m_playerBuffGrids[3]->setUIEffectType(UI_EFFECT_SELECT);
    }
    m_playerLevelLabel = part(m_playerHead, "PlayerLevel");
    // A missing level label ends Load just as a missing head panel does, and the map panel and all
    // later screens are then not created.
    if (!m_playerLevelLabel)
        return 0;
    m_playerLevelLabel->setIgnoreTouch(true);
    m_hpBar = part(m_playerHead, "PlayerHP");
    m_hpText = part(m_playerHead, "PlayerHpS");
    m_powerBar = part(m_playerHead, "InstanceNow1");

    mainUITop();
    CIconRemindPage::instance()->init();
    // The friendship table and the chat window.
    FriendCfg::Instance()->init();
    CChat::instance()->init();
    // The item screens: the side bag first, as the bag and the shop move their
    // windows into it; then the recipe book.
    SmallBag::instance()->init();
    ItemBag::instance()->init();
    NpcStore::instance()->init();
    Target::instance()->init();
    CompoundCfg::Instance()->loadCompoundCfg();
    EquipmentTips::instance()->init();
    PlayerEquipUI::instance()->Load();
    MFPrizeDrawCenter::ShareInstance()->Init();
    // After the equipment window, whose official slot it wires.
    TerritoryUI::ShareInstance()->Init();
    // The shop screens: the mall (built by its first use), the side bag's
    // stores, the credit shop, the gold bowl and the consignment sale.
    ImageCenter::instance().LoadResourceHolding("UI/Res/ui_shops.bui", "shop_cell");
    CBazzar::instance();
    TokenStore::instance()->init();
    CNpcItemStore::instance()->init();
    MFCreditsShop::ShareInstance()->init();
    GoldCfg::Instance()->init();
    GoldUI::Instance()->initGoldUI();
    CConSalesBank::instance()->init("Data/Config/ConSalesBankSetup.xml");
    // The escort's tables and, when it has carriages, its window.
    ConvoyCfg::Instance()->init();
    // An empty escort table means there is nothing to choose from, so no window is built for it.
    if (!ConvoyCfg::Instance()->getConvoyCfg().empty())
        ConvoyUI::Instance()->initUI();
    randCopyMapUI::instance()->init();
    shouHuUI::Instance()->init();
    CSpecialSkillUI::instance()->init();
    CBattleUI::instance();  // the battlefield's windows, its button hidden

    // The last window Load insists on. If it is missing, the quest shortcuts, the revive dialog
    // and the skill tips are not loaded either, and the handle mode is not applied.
    m_shortcutChooser = loadPanelWindow(kChooser, {.exclusive = true});
    if (!m_shortcutChooser)
        return 0;
    bind(part(m_shortcutChooser, "CloseShortListButton"), TE_CLICK, OnBtnMainUIShortClose);
    uiparts::show(part(m_shortcutChooser, "ListCheckSelect"), false);
    m_chooserKind = 2;
    // The tab handlers capture this. That holds because the HUD is a global object and so lives
    // longer than the chooser window.
    bind(part(m_shortcutChooser, "ShortcutsUISOne"), TE_CLICK,
         [this](UI* tab) { OnBtnMainUIShortListProp(tab, this); });
    bind(part(m_shortcutChooser, "ShortcutsUISTwo"), TE_CLICK,
         [this](UI* tab) { OnBtnMainUIShortListSkills(tab, this); });
    bind(part(m_shortcutChooser, "ShortcutsUISThree"), TE_CLICK,
         [this](UI* tab) { OnBtnMainUIShortListOthers(tab, this); });

    ui->loadUI(kTaskShortCut, false, 0);
    // Both are loaded now and kept hidden. crate_deathUI only looks the revive dialog up by name
    // and does not load it, so without this step a death would show no dialog.
    for (const char* top : {kRevive, kSkillTips})
        if (UI* w = ui->loadUI(top, true, 0))
            w->setVisible(false);

    // Comes last because it moves the mount and experience windows, which must exist by then, and
    // passes the mode on to the shortcut page and other controls.
    ChangeHandleMode(eHandleMode_NoPad);
    return 1;
}

// Only clears pointers; the windows themselves are removed elsewhere. A new member that points
// into a window has to be added here, or it would still hold the old address on the next entry.
void CGameMainUI::forgetWindows()
{
    m_menuFocusAnim = nullptr;
    m_menuWindow = nullptr;
    m_menuList = nullptr;
    m_playerLevelLabel = nullptr;
    m_reviveDialog = nullptr;
    m_reviveText = nullptr;
    m_mapPanel = nullptr;
    m_mapNameText = nullptr;
    m_shortcutChooser = nullptr;
    m_netMarkFast = m_netMarkNormal = m_netMarkSlow = nullptr;
    // The one object that may have to be released here: a progress bar made by getProgressBar
    // belongs to no window, so nothing else would free it.
    dropOwnProgressBar();
    m_expWindow = nullptr;
    m_playerHead = nullptr;
    for (int i = 0; i < 4; ++i)
        m_playerBuffGrids[i] = m_playerBuffIcons[i] = nullptr;
    m_playerNameLabel = m_hpText = m_hpBar = m_powerBar = nullptr;
    m_mountWindow = m_rideMarker = nullptr;
    m_leaveDungeonButton = m_autoDungeonButton = m_autoDungeonStopButton = nullptr;
    m_towerButton = nullptr;
    forgetPanelWindows();
}

void CGameMainUI::UnLoad()
{
    // The table and its count are cleared together. Loops over the menu run up to m_menuCount, so
    // with 0 they do not touch the released array.
    m_menuTable.reset();
    m_menuCount = 0;
    m_activeMenus.clear();
    resetShortBtns();
    // The in-game state drops every window after this: nothing here may
    // point into them on the next entry.
    forgetWindows();
    Target::instance()->unInit();
    m_hangUping = false;
    // Stops a running revive countdown, so updateReborn does not send a revive request after the
    // hero has left.
    m_reviveCountdown = -1.f;
    m_fightLabels.clear();
}

// Windows may be missing after a Load that stopped early. updateReborn, updatePlayerPower,
// updateShortBtnPos and updateMenuAnim therefore check what they draw on before using it, and a
// new step added here should do the same.
void CGameMainUI::update(float dt)
{
    UpdatePetHeadUI();
    Target::instance()->updataTargetHP();
    CMainUIMove::instance()->update(dt);
    CShortPage::instance()->update(dt);
    updateReborn(dt);
    updatePlayerPower(dt);
    updateShortBtnPos(dt);
    updateMenuAnim(dt);
    CSpecialSkillUI::instance()->update(dt);
}

// ---- top and bottom bars ------------------------------------------------------------

void CGameMainUI::mainUITop()
{
    UIManager* ui = UIManager::Instance();
    UI* panel = findWindow(kMapPanel);
    // On a later call the panel is merely shown again. Returning before initMainShortBtn matters:
    // running it twice would add a second set of buttons to the same panel.
    if (panel) {
        panel->setVisible(true);
        return;
    }
    panel = ui->loadUI(kMapPanel, false, 0);
    m_mapPanel = panel;
    if (panel) {
        m_leaveDungeonButton = part(panel, "QuiButton21");
        m_autoDungeonButton = part(panel, "AutoCopyMap");
        m_autoDungeonStopButton = part(panel, "AutoCopyMaping");
        m_towerButton = part(panel, "zhuxiantabutton1");
        bind(m_leaveDungeonButton, TE_CLICK, OnLeaveCopyBtnUP);
        bind(m_autoDungeonButton, TE_CLICK, OnMainAutoCopyMapBtnUP);
        bind(m_autoDungeonStopButton, TE_CLICK, OnMainAutoCopyMapingBtnUP);
        bind(m_towerButton, TE_CLICK, OnMainZhuXianTaBtnUP);
        CMainUIMove::instance()->setUI(eMoveUI_MapPanel, panel,
                                       eng::Point(panel->getPositionX(), panel->getPositionY() + 150.f));
        UI* hangUp = part(panel, "BtnHangUp");
        UI* daily = part(panel, "BtnDaily");
        UI* hanging = part(panel, "HangUping1");
        // These are bound only when all three are there. BtnHangUp and HangUping1 take turns in
        // the panel: the second starts hidden, and showHangUping and hideHangUping swap them.
        if (hangUp && daily && hanging) {
            bind(hangUp, TE_CLICK, OnBtnClickHangUp);
            bind(hanging, TE_CLICK, OnBtnStopHangUp);
            hanging->setVisible(false);
            bind(daily, TE_CLICK, OnBtnClickDaily);
        }
        bind(part(panel, "Xianrenzhilu"), TE_CLICK, OnBtnClickXianRen);
        bind(part(panel, "MiniMapButton"), TE_CLICK, OnBtnWorldMap);
        bind(part(panel, "Battle1"), TE_CLICK, OnMianBattleBtnUP);
        m_mapNameText = part(panel, "MapNameText");
        m_netMarkFast = part(panel, "NetWork_Fast1");
        m_netMarkNormal = part(panel, "NetWork_Normal1");
        m_netMarkSlow = part(panel, "NetWork_Slow1");
        if (m_netMarkFast && m_netMarkNormal && m_netMarkSlow) {
            // Static because the marks keep the addresses as callback data and read them on a
            // later click, long after this method has returned.
            static int kData[3] = {0, 1, 2};
            UI* marks[3] = {m_netMarkFast, m_netMarkNormal, m_netMarkSlow};
            for (int i = 0; i < 3; ++i) {
                marks[i]->setEvent(TE_CLICK, OnBtnShowNetState, &kData[i]);
                // The row of marks starts with the slow one visible, index 2, and the other two
                // hidden.
                marks[i]->setVisible(i == 2);
            }
        }
        UI* name = part(panel, "MonsterName");
        UI* hp = part(panel, "MonsterHp");
        UI* slot = part(panel, "MonsterHpSolt");
        // Hidden until showMonsterHp has a monster to show. If one of the three parts is missing,
        // all are left alone, as showMonsterHp also needs the full set.
        if (name && hp && slot)
            for (UI* e : {name, hp, slot})
                e->setVisible(false);
    }
    // Also reached when the layout failed to load; initMainShortBtn looks the panel up itself and
    // returns if it is not there.
    initMainShortBtn();
}

void CGameMainUI::mainUIBottom()
{
    UIManager* ui = UIManager::Instance();
    UI* exp = findWindow(kExpWindow);
    // An experience window that already exists is only shown. Its click handler is bound in the
    // other branch, once, when the window is loaded.
    if (exp) {
        exp->setVisible(true);
    } else if ((exp = ui->loadUI(kExpWindow, false, 0))) {
        bind(part(exp, "ExpAdd"), TE_CLICK, OnBtnMultyExp);
    }
    if (exp) {
        // Clears the earlier bar before the pointer is overwritten. If getProgressBar had made one
        // of its own, this is the last chance to release it; the new bar becomes a child of the
        // experience window instead, and m_ownProgressBar stays false.
        dropOwnProgressBar();
        m_expWindow = exp;
        m_progressBar =
            CProgressBar::initPBHasBaseFrame("UI/Res/ProgressSlot.png", "Origin/Progress3.pvr.ccz", 0, false);
        if (m_progressBar) {
            m_progressBar->setType(1);
            // Shifts the bar left by half its own width and up by a quarter of the window's
            // height. With a bar 200 wide and a window 40 high that is (-100, 10). Both divisions
            // are on whole numbers.
            m_progressBar->setPosition(float(-(m_progressBar->getWidth() / 2)), float(exp->getHeight() / 4));
            m_progressBar->setVisible(false);
            exp->addChild(m_progressBar);
        }
    }
    if (UI* bar = findWindow(kMenuBar)) {
        bar->setVisible(true);
        return;
    }
    if (UI* bar = ui->loadUI(kMenuBar, false, 0))
        bind(part(bar, "ReButton1"), TE_CLICK, OnSwitchHandleModeBtnUP);
}

// Shows progress by clipping the full bar picture instead of resizing it. With 250 of 1000 points
// the fraction is 0.25, and a bar 400 wide is clipped to 100. Negative experience counts as 0, and
// a level whose required experience is 0 gives an empty bar through hudFraction. The fraction is
// stored even if the window is missing.
void CGameMainUI::setMainUIExp()
{
    CHero* h = game::hero();
    if (!h)
        return;
    const int e = h->getexp() >= 1 ? h->getexp() : 0;
    const int n = PlayerLevelEXPCfg::instance()->getPlayerLevelEXP(h->getLevel());
    m_expFraction = hudFraction(e, n);
    UI* bar = part(findWindow(kExpWindow), "MainUIExp");
    if (!bar)
        return;
    bar->SetClip(eng::Rect(0.f, 0.f, m_expFraction * float(bar->getWidth()), float(bar->getHeight())));
}

void CGameMainUI::setLevelLabel(int level)
{
    if (m_playerHead && m_playerLevelLabel)
        m_playerLevelLabel->setText(checkedFormat("%d", level), 0, eng::Size(), 17, false);
}

// Fills the HUD from the hero once his data is there; without a hero nothing is touched. Each
// label is checked separately, so a layout that lacks one still gets the others.
void CGameMainUI::OnHerofirstLoadData()
{
    CHero* h = game::hero();
    if (!h)
        return;
    // The name goes into a text that understands markup such as the O tags used below, so it is
    // escaped to show as typed.
    if (m_playerNameLabel)
        m_playerNameLabel->setText(MarkupEscape(h->GetName()), 20, 18);
    setMainUIExp();
    if (UI* icon = part(m_playerHead, "HeroIcon")) {
        // The portrait number combines camp and sex into one count from 1: camp 0 gives 1 and 2,
        // camp 1 gives 3 and 4, for sex 0 and 1. Camp 1 with sex 0 therefore loads ph3.png.
        icon->setSubImage(1, checkedFormat("Icon/PlayerIcon/ph%d.png", h->getCamp() * 2 + h->getSex() + 1));
        icon->setEvent(TE_CLICK, onHeroHeadClick, this);
    }
    setLevelLabel(h->getLevel());
    // The same limit is applied in activatingMenuByPlayerLevel. This test covers a hero who is
    // already at level 50 or more when his data arrives.
    if (h->getLevel() >= 50)
        uiparts::show(part(findWindow(kMapPanel), "Xianrenzhilu"), false);
    updateHeroHPUI(hudFraction(h->getLife(), h->getLifeMax()));
    updateRechargeGift();
}

// The head works as a switch for the menu: it asks whether the menu is visible and requests the
// opposite, without the unlock animations.
void CGameMainUI::onHeroHeadClick(UI*, void* data)
{
    if (auto* hud = static_cast<CGameMainUI*>(data))
        hud->showMenu(!hud->getMainMenuIsShow(), 0);
}

// Builds the map title from the map's name and, when the line number is above 0, text 823
// formatted with that number. Without a scene or a map the name part is empty. The label is looked
// up again each time rather than trusted from the last call.
void CGameMainUI::OnHeroMapChange()
{
    Map* map = GameScene::GetScene() ? GameScene::GetMap() : nullptr;
    std::string name = map ? map->getMapName() : std::string();
    if (m_mapLineId > 0)
        name += checkedFormat(CText::Instance()->GetText(823).c_str(), m_mapLineId);
    m_mapNameText = part(findWindow(kMapPanel), "MapNameText");
    if (m_mapNameText)
        m_mapNameText->setText(name, 0, 18);
}

// The line number is part of the title, so storing it alone would leave the old title on screen.
void CGameMainUI::onSetMapLineID(int line)
{
    m_mapLineId = line;
    OnHeroMapChange();
}

// The counterpart of hideHangUping. Both set the flag and swap the two buttons, so that flag and
// display change together; call these instead of setting m_hangUping directly.
void CGameMainUI::showHangUping()
{
    m_hangUping = true;
    UI* panel = findWindow(kMapPanel);
    uiparts::show(part(panel, "BtnHangUp"), false);
    uiparts::show(part(panel, "HangUping1"), true);
}

void CGameMainUI::hideHangUping()
{
    m_hangUping = false;
    UI* panel = findWindow(kMapPanel);
    uiparts::show(part(panel, "BtnHangUp"), true);
    uiparts::show(part(panel, "HangUping1"), false);
}

// A bar inside the experience window can be used only while m_expWindow still tests true, since it
// goes with that window. A bar the HUD made for itself depends on no window and is usable as long
// as it is held.
CProgressBar* CGameMainUI::liveProgressBar() const { return m_ownProgressBar || m_expWindow ? m_progressBar : nullptr; }

// Does not return null: when there is no usable bar it makes a hidden one. That bar is added to no
// window here, so m_ownProgressBar records that dropOwnProgressBar has to release it.
CProgressBar* CGameMainUI::getProgressBar()
{
    if (!liveProgressBar()) {
        m_progressBar = new CProgressBar("ProgressBar");
        m_progressBar->setVisible(false);
        m_ownProgressBar = true;
    }
    return m_progressBar;
}

// A bar in the experience window is only forgotten, because the window owns it; releasing it here
// as well would give up a reference the HUD does not hold. Only a bar from getProgressBar is
// released. Calling this twice does nothing the second time, as the pointer is already null.
void CGameMainUI::dropOwnProgressBar()
{
    if (m_ownProgressBar && m_progressBar)
        m_progressBar->release();
    m_ownProgressBar = false;
    m_progressBar = nullptr;
}

// Uses liveProgressBar rather than getProgressBar, so hiding does not create a bar just to hide
// it.
void CGameMainUI::hideGatherProgress()
{
    if (CProgressBar* bar = liveProgressBar(); bar && bar->isVisible())
        bar->setVisible(false);
}

// The request is remembered even if the button cannot be reached. The button is taken through
// m_mapPanel because it belongs to that window and is of no use once the window has gone.
void CGameMainUI::ShowLeaveCopyUI(bool show)
{
    m_leaveCopyShown = show;
    uiparts::show(m_mapPanel.live(m_leaveDungeonButton), show);
}

void CGameMainUI::ShowMainZXTButton(bool show)
{
    m_zxtShown = show;
    uiparts::show(m_mapPanel.live(m_towerButton), show);
}

// The start and stop buttons share one place in the logic and are never both switched on. With
// show true, on 0 gives the start button and any other value the stop button; with show false both
// are hidden whatever on says.
void CGameMainUI::ShowAutoCopyMapBtn(bool show, int on)
{
    m_autoCopyShown = show;
    m_autoCopyOn = on != 0;
    uiparts::show(m_mapPanel.live(m_autoDungeonButton), show && !on);
    uiparts::show(m_mapPanel.live(m_autoDungeonStopButton), show && on);
}

// The marker is the sign for not riding, so its visibility is the opposite of the argument.
void CGameMainUI::ShowRideUI(bool riding) { uiparts::show(m_mountWindow.live(m_rideMarker), !riding); }

// The welcome window opens only while the quest it names exists and is in state 1; in other cases
// the call has no effect.
void CGameMainUI::showWelcomeUI()
{
    CWelcomeUI* welcome = CWelcomeUI::instance();
    CTask* quest = CTaskMgr::Instance()->GetTask(welcome->getWhichTask());
    if (quest && quest->getTaskState() == 1)
        welcome->load();
}

void CGameMainUI::hideUnReadMailIcon() { instance()->showMainShortBtn(eMainShortBtn_Mail, false); }

// Refreshes the two quest shortcuts in two stages: both are blanked first, then filled from the
// quest manager's lists. Blanking first means that a slot with no quest left for it does not keep
// showing the previous one.
void CGameMainUI::UpdateTaskShortCut()
{
    UI* window = findWindow(kTaskShortCut);
    if (!window)
        return;
    for (int i = 1; i <= 2; ++i) {
        char name[4][40];
        std::snprintf(name[0], sizeof name[0], "taskShortCut%d", i);
        std::snprintf(name[1], sizeof name[1], "taskShortCutIcon%d", i);
        std::snprintf(name[2], sizeof name[2], "taskShortCutLabel%d", i);
        std::snprintf(name[3], sizeof name[3], "Map_Teleporter%d", i);
        UI* parts[4];
        // A missing part ends the whole refresh, not just this slot, so later code can count on
        // all four parts of both slots.
        for (int k = 0; k < 4; ++k)
            if (!(parts[k] = window->findUI(name[k])))
                return;
        for (UI* p : parts)
            p->setVisible(false);
        parts[2]->setText("");
        // Covers the button, icon and label but not the teleporter, which is index 3.
        // TaskShortAnimAndInfo turns touches back on for the button of a slot it fills.
        for (int k = 0; k < 3; ++k)
            parts[k]->setIgnoreTouch(true);
    }
    CTaskMgr* tasks = CTaskMgr::Instance();
    std::list<int> shown;
    tasks->UpdateDisplayTask(&shown);
    std::vector<int> first(shown.begin(), shown.end());
    // There are two slots, so only the first two ids matter. The search for a category 0 quest
    // below also looks at just these two.
    if (first.size() > 2)
        first.resize(2);
    bool mainLine = false;
    for (int id : first)
        if (const CTask* task = tasks->GetTask(id))
            mainLine = mainLine || task->category == 0;
    int slot = 1;
    // If neither of the two is of category 0, the first acceptable quest of that category takes
    // slot 1 and the others move down. With 7 and 9 listed and 4 acceptable, slot 1 gets 4, slot 2
    // gets 7, and 9 is sent to slot 3, which TaskShortAnimAndInfo rejects.
    if (first.empty() || !mainLine) {
        std::list<int> acceptable;
        tasks->InitialCanAcceptTask(&acceptable);
        for (int id : acceptable) {
            const CTask* task = tasks->GetTask(id);
            if (task && task->category == 0) {
                TaskShortAnimAndInfo(slot++, id, true);
                break;
            }
        }
    }
    for (int id : first)
        TaskShortAnimAndInfo(slot++, id, true);
}

// Fills one slot, counted from 1 to 2; other numbers are ignored, and UpdateTaskShortCut relies on
// that when it has one quest too many. The parts are set in turn, and a missing part or an unknown
// quest leaves the remaining ones as they were blanked.
void CGameMainUI::TaskShortAnimAndInfo(int slot, int questId, bool show)
{
    UI* window = findWindow(kTaskShortCut);
    if (slot > 2 || slot < 1 || !window)
        return;
    char name[40];
    std::snprintf(name, sizeof name, "taskShortCut%d", slot);
    UI* button = window->findUI(name);
    if (!button)
        return;
    button->setVisible(show);
    button->setIgnoreTouch(!show);
    std::snprintf(name, sizeof name, "taskShortCutIcon%d", slot);
    UI* icon = window->findUI(name);
    if (!icon)
        return;
    icon->setVisible(show);
    const CTask* task = CTaskMgr::Instance()->GetTask(questId);
    if (!task)
        return;
    // The tag carries the quest id to the click callback, which gets no other data. The teleporter
    // is tagged the same way further down.
    button->setTag(questId);
    button->setEvent(TE_CLICK, OnBtnTaskShortCut, nullptr);
    std::snprintf(name, sizeof name, "Map_Teleporter%d", slot);
    UI* teleport = window->findUI(name);
    if (!teleport)
        return;
    teleport->setVisible(show);
    teleport->setTag(questId);
    teleport->setEvent(TE_CLICK, OnBtnTaskShortCutTeleporte, nullptr);
    std::snprintf(name, sizeof name, "taskShortCutLabel%d", slot);
    UI* label = window->findUI(name);
    if (!label)
        return;
    label->setVisible(show);
    label->setText(task->name, 18, 17);
    switch (task->getTaskState()) {
    case TASKSTATE_NONE: icon->setImageByFullPath("UI/Res/QuestON.png", false); break;
    case TASKSTATE_FINISHED: icon->setImageByFullPath("UI/Res/QuestComplete1.png", false); break;
    case TASKSTATE_ACCEPTED: icon->setImageByFullPath("UI/Res/QuestComplete2.png", false); break;
    default: break;
    }
    if (task->category == 0) {
        // This runs again for the same button at every refresh, so the earlier frame is removed
        // first; otherwise the frames would pile up on each other.
        if (UI* old = button->findUI("FocusRectAnimation"))
            old->removeFromParentAndCleanup(true);
        QVUIAnimation* frame = hud::animation("FocusRectAnimation", 0, 0);
        frame->setAnimationInfo(0, 6, 8, 1.f, -1, 0, 1);
        frame->fitToHost(button, 8);
        button->addChild(frame);
    }
}

void OnBtnTaskShortCut(UI* ui, void*)
{
    if (!ui)
        return;
    if (CHero* h = game::hero()) {
        // Hunting is itself a navigation task, added by OnBtnClickHangUp. It is cancelled before
        // the quest's own run starts, so the two do not both steer the hero.
        if (h->IsHangUp())
            if (NavigationModule* navigation = GameScene::GetHeroNavigation())
                navigation->CancelNavigation();
    }
    CNPCMissionUI::Instance()->dealTaskAutoRun(ui->getTag());
}

void OnBtnTaskShortCutTeleporte(UI* ui, void*)
{
    if (ui)
        CMissionUI::Instance()->taskTeleporte(ui->getTag());
}

namespace {

constexpr const char* kC2JavaClass = "com/velqomart/quorvel/C2Java";
constexpr const char* kThirdPartSdk = "com/velqomart/quorvel/ThirdPartSdk";
// The fixed text platform 3553's level-10 report carries.
constexpr const char* kLevelTenTag = "quorvellevel10report001";

}  // namespace

// The result tells activatingMenuByPlayerLevel whether to go on. False can come only from the
// branches that return the bridge call's own result; levels and platforms with nothing to report
// give true, and so does a missing scene.
bool CGameMainUI::reportLevelUp(int level)
{
    GameScene* scene = GameScene::GetScene();
    if (!scene)
        return true;
    switch (scene->getPlatformID()) {
    case 3553:
        if (level == 10) {
            // The signature and the argument list must agree in number, order and type. Here they
            // are a string, two JNI shorts for the server ids and a long for the user id.
            return bridge::callStaticVoid(kThirdPartSdk, "PostMsg", "(Ljava/lang/String;SSJ)V",
                                          {std::string(kLevelTenTag), int(scene->getLoginServerID()),
                                           int(scene->getGameServerID()), scene->getUserID()});
        }
        return true;
    case 29:
        // A missing method only drops the report.
        if (level == 10 || level == 20 || level == 45 || level == 60)
            bridge::callStaticVoid(kThirdPartSdk, "showLevelPromo", "(Ljava/lang/String;Ljava/lang/String;)V",
                                   {"level_" + std::to_string(level), std::to_string(level)});
        return true;
    case 1881:
        // Lets through 20, 30, 40, 50, 60 and 70. Level 25 fails the remainder test, and 10 and 80
        // fail the range.
        if (level >= 20 && level <= 70 && level % 10 == 0)
            MFShareFaceBookShare::ShareInstance()->ShareFaceBook(0, std::to_string(level).c_str(), level);
        return true;
    case 34:
        return bridge::callStaticVoid(kC2JavaClass, "setGameRoleNameAndGameLevel", "(IJ)V",
                                      {level, scene->getUserID()});
    case 37:
        // Two levels are reported, each under its own code: 11 sends 2 and 41 sends 4.
        if (level == 11 || level == 41)
            return bridge::callStaticVoid(kC2JavaClass, "sendDataToServerTJ", "(I)V", {level == 11 ? 2 : 4});
        return true;
    default: return true;
    }
}

// Called after the hero's level has changed, since it reads the new level from the hero. The level
// label and the menu are updated only if reportLevelUp allows it.
void CGameMainUI::activatingMenuByPlayerLevel()
{
    CHero* h = game::hero();
    if (!h)
        return;
    const int level = h->getLevel();
    PracticeUI::getInstance()->onPlayerLevelChange();
    if (level >= 50)
        uiparts::show(part(findWindow(kMapPanel), "Xianrenzhilu"), false);
    if (!reportLevelUp(level))
        return;
    setLevelLabel(level);
    // The first locked entry of this level whose quest is done (or has none) opens.
    for (MenuData& entry : m_activeMenus) {
        // An activeId of 0 marks a locked entry, as set by rebuildActiveMenus. The level must
        // match exactly: at level 20 an entry for level 20 can open here, while one for level 19
        // is passed over.
        if (entry.activeId != 0 || entry.Level != level)
            continue;
        if (entry.mission_ID != 0 && !CTaskMgr::Instance()->getTaskIsDone(entry.mission_ID))
            continue;
        // Giving the entry its own id back unlocks it. showActivatedMenu then draws from the same
        // list without filtering the table again, so this change is kept until the next rebuild.
        entry.activeId = entry.buttonID;
        showActivatedMenu();
        break;
    }
    MFLevelPrompt::shareInstance()->playerLevel();
    OnlineSurveyUI::instance()->newSurvey();
}

void CGameMainUI::onSurveyClick(UI*, void*) { OnlineSurveyUI::instance()->show(); }

// ---- the main menu ------------------------------------------------------------------

void CGameMainUI::mainMenuInit()
{
    // Reads the menu table into an array that stays in table order. If the table is missing, the
    // count is left alone and the menu has no entries to offer after an UnLoad.
    TTableGroup* group = BinTable::GetTalbeGroup("Menu");
    const TTable* table = group ? group->GetTable("menu") : nullptr;
    if (!table)
        return;
    m_menuCount = table->GetRowCount();
    // The size is held at 0 or above, because a negative array size would be an error; the loop
    // below then does not run.
    m_menuTable.reset(new MenuData[m_menuCount > 0 ? m_menuCount : 0]);
    for (int i = 0; i < m_menuCount; ++i) {
        MenuData& m = m_menuTable[i];
        // Table rows are counted from 1 here, while the array starts at 0.
        const int row = i + 1;
        m.buttonID = table->GetField(row, "buttonID");
        // Entries start out unlocked. Locking is done on the copies in m_activeMenus, so
        // getMenuData can find an entry of this table by its id whatever the hero's level is.
        m.activeId = m.buttonID;
        m.name = table->GetFieldString(row, "name");
        m.isShowing = table->GetField(row, "isShowing") != 0;
        m.iconPath = table->GetFieldString(row, "iconPath") + ".png";
        m.Level = table->GetField(row, "Level");
        m.mission_ID = table->GetField(row, "mission_ID");
    }
}

void CGameMainUI::mainMenuUI()
{
    UI* window = findWindow(kMenuWindow);
    // The platform buttons are bound only when the window is first loaded; afterwards it is simply
    // opened again.
    if (window) {
        CMainUIOpenCloseHandle::instance()->OpenUI(window);
    } else if ((window = loadPanelWindow(kMenuWindow, {.exclusive = true,
                                                       .monopolize = false,
                                                       .close = {.name = "CloseMenuButton",
                                                                 .fun = OnBtnMainMenuClose,
                                                                 .sound = UI_EFFECT_CLOSE,
                                                                 .playSound = true}}))) {
        bindPlatformButtons(window);
    }
    if (window)
        window->Top();
}

void CGameMainUI::mainMenuShow(bool show)
{
    UI* window = findWindow(kMenuWindow);
    if (!window)
        return;
    if (show)
        CMainUIOpenCloseHandle::instance()->OpenUI(window);
    else
        CMainUIOpenCloseHandle::instance()->CloseUI(window);
}

bool CGameMainUI::getMainMenuIsShow() const
{
    UI* window = findWindow(kMenuWindow);
    return window && window->isVisible();
}

// Builds the list in two passes so that open entries come before locked ones. For a hero of level
// 20, an entry for level 10 without a quest goes in first, and one for level 30 follows with
// activeId 0. An entry whose level is reached but whose quest is not done is in neither pass and
// does not appear. The list holds copies, so locking one leaves the table unchanged.
void CGameMainUI::rebuildActiveMenus(int level)
{
    m_activeMenus.clear();
    for (int i = 0; i < m_menuCount; ++i) {
        const MenuData& m = m_menuTable[i];
        if (m.isShowing && level >= m.Level && (m.mission_ID == 0 || CTaskMgr::Instance()->getTaskIsDone(m.mission_ID)))
            m_activeMenus.push_back(m);
    }
    for (int i = 0; i < m_menuCount; ++i) {
        const MenuData& m = m_menuTable[i];
        if (m.isShowing && level < m.Level) {
            m_activeMenus.push_back(m);
            m_activeMenus.back().activeId = 0;
        }
    }
}

void CGameMainUI::findActivatedMenu()
{
    CHero* h = game::hero();
    // Without a hero the level counts as 0, so entries that need a higher one come out locked.
    findMfActivatedMenu(h ? h->getLevel() : 0);
}

void CGameMainUI::findMfActivatedMenu(int level)
{
    rebuildActiveMenus(level);
    showActivatedMenu();
}

// Draws m_activeMenus as it stands, without testing levels or quests. Callers that change an entry
// call only this, while findMfActivatedMenu rebuilds the list first. All buttons are thrown away
// and made again.
void CGameMainUI::showActivatedMenu()
{
    UI* window = findWindow(kMenuWindow);
    auto* list = uiparts::find<UIScrollView>(window, "FrameType21");
    if (!list)
        return;
    m_menuWindow = window;
    m_menuList = list;
    list->SetScrollType(4);
    list->removeAllChildrenWithCleanup(true);
    // The focus frame was a child of one of the buttons just removed, so its pointer has to go
    // before updateMenuAnim runs again.
    m_menuFocusAnim = nullptr;
    int n = 0;
    for (const MenuData& entry : m_activeMenus) {
        UI* button = hud::element(84, 84, entry.name, UI_TYPE_BUTTON);
        // Six a row, rows 94 apart downwards from the list's top.
        // A layout record's place (y down from the list's origin): six a row, rows 94 apart.
        button->setPosition(float(30 + 94 * (n % 6)), float(-(-275 + 94 * (n / 6) + 84)));
        button->setTag(entry.buttonID);
        button->setSubImage(1, "UI/Menu/" + entry.iconPath);
        // Counted before the duplicate test, so an entry dropped below still uses up its place.
        // The first entry sits at (30, 191); the eighth, with n at 7, falls in column 1 of row 1
        // and sits at (124, 97).
        ++n;
        if (list->getChildByTag(entry.buttonID))
            continue;
        list->addChild(button);
        button->setEvent(TE_CLICK, [this](UI* entryButton) { OnBtnMainUIMenuButton(entryButton, this); });
        // The padlock is as large as the button and sits at its origin with a click handler of its
        // own. A touch on a locked entry therefore gets the explanation instead of opening the
        // screen.
        if (entry.activeId == 0) {
            UI* lock = hud::element(84, 84, std::string(), UI_TYPE_BUTTON);
            lock->setImageByFullPath("UI/Res/ItemLock.png", false);
            lock->setEvent(TE_CLICK, onBtnClick_BackButton, nullptr);
            lock->setText(lockCaption(entry.Level));
            lock->setPosition(0.f, 0.f);
            button->addChild(lock, 0, entry.buttonID);
        }
    }
}

// The order matters: the table is changed first, then findMfActivatedMenu copies it and rebuilds
// the buttons, then the animations are put on those new buttons, and only then is the window
// opened or closed. The filtering is done when closing too.
void CGameMainUI::showMenu(bool show, int animate)
{
    const bool crossServer = HideFunction::isServiceFight();
    CHero* h = game::hero();
    const int level = h ? h->getLevel() : 0;
    for (int i = 0; i < m_menuCount; ++i) {
        MenuData& m = m_menuTable[i];
        // These three entries are taken out during a cross-server fight and put back outside it.
        // The value is overwritten at each call, so for them the setting read from the table does
        // not last.
        if (m.name == "AH" || m.name == "Mail" || m.name == "Shop")
            m.isShowing = !crossServer;
        // Marks the shown entries whose required level is the hero's present one. showMenuAnim
        // looks for the marks in m_activeMenus, so they have to be set before the table is copied.
        m.unlockFlash = m.focus = m.isShowing && m.Level == level;
    }
    findMfActivatedMenu(level);
    if (animate) {
        // Two different overloads: the one with an argument adds the flash, the one without adds
        // the focus frame.
        showMenuAnim(true);
        showMenuAnim();
    }
    mainMenuShow(show);
}

// Decorates the first marked entry and stops, even if more are marked. A marked entry that has no
// button in the list ends the search as well.
void CGameMainUI::showMenuAnim(bool)
{
    if (!m_menuWindow || !m_menuList)
        return;
    for (const MenuData& entry : m_activeMenus) {
        if (!entry.unlockFlash)
            continue;
        auto* button = dynamic_cast<UI*>(m_menuList->getChildByTag(entry.buttonID));
        if (!button)
            return;
        QVUIAnimation* flash = hud::animation("", button->getWidth(), button->getHeight());
        flash->setAnimationInfo(0, 6, 36, 1.f, -1, 0, 1);
        flash->setIgnoreTouch(true);
        flash->setPosition(0.f, 0.f);
        button->addChild(flash);
        flash->setVisible(true);
        return;
    }
}

void CGameMainUI::showMenuAnim()
{
    if (!m_menuWindow || !m_menuList)
        return;
    for (const MenuData& entry : m_activeMenus) {
        if (!entry.focus)
            continue;
        auto* button = dynamic_cast<UI*>(m_menuList->getChildByTag(entry.buttonID));
        if (!button)
            return;
        QVUIAnimation* frame = hud::animation("FocusRectAnimation", 0, 0);
        frame->setAnimationInfo(10, 6, 37, 1.f, 1, 0, 1);
        frame->setPosition(float(button->getWidth() / 2), float(button->getHeight() / 2));
        // The frame gets the entry's id as its tag, the same as the button it sits on.
        // updateMenuAnim needs that one number to find the button in the list and the frame on the
        // button.
        button->addChild(frame, 0, entry.buttonID);
        m_menuFocusAnim = frame;
        return;
    }
}

// Removes the focus frame once its animation has ended. The frame is taken through m_menuWindow,
// so nothing is done when that window is no longer there.
void CGameMainUI::updateMenuAnim(float)
{
    auto* frame = dynamic_cast<QVUIAnimation*>(m_menuWindow.live(m_menuFocusAnim));
    if (!frame || !m_menuList)
        return;
    Animation* anim = frame->getAnimation();
    // Waits only while there is an animation that is still running; a frame without one counts as
    // finished and is removed.
    if (anim && !anim->isEnd())
        return;
    // Both searches use the frame's tag: the first finds the entry's button in the list, the
    // second the frame on that button.
    if (eng::Node* button = m_menuList->getChildByTag(frame->getTag()))
        if (eng::Node* mine = button->getChildByTag(frame->getTag()))
            button->removeChild(mine, true);
    m_menuFocusAnim = nullptr;
}

// Opens the first locked entry that was waiting for this quest, provided the hero's level is high
// enough. A list built at level 19 may hold an entry for level 20 as locked; finishing its quest
// at level 20 opens it here without a rebuild.
void CGameMainUI::activatingMenuByQuestID(int questId)
{
    CHero* h = game::hero();
    const int level = h ? h->getLevel() : 0;
    for (MenuData& entry : m_activeMenus) {
        if (entry.activeId == 0 && entry.mission_ID == questId && level >= entry.Level) {
            entry.activeId = entry.buttonID;
            showActivatedMenu();
            return;
        }
    }
}

// The pointer leads into the menu table, so it is valid only until UnLoad releases the table or
// mainMenuInit reads a new one. Gives null when no entry has the id.
const MenuData* CGameMainUI::getMenuData(int id) const
{
    for (int i = 0; i < m_menuCount; ++i)
        if (m_menuTable[i].activeId == id)
            return &m_menuTable[i];
    return nullptr;
}

void CGameMainUI::OnBtnMainUIMenuButton(UI* ui, CGameMainUI* hud)
{
    // The menu is closed before the chosen screen opens, and it closes even when the button or the
    // HUD is missing.
    if (UI* window = findWindow(kMenuWindow))
        CMainUIOpenCloseHandle::instance()->CloseUI(window);
    if (ui && hud)
        hud->OnBtnMenuButton(ui->getTag());
}

// The numbers are the buttonID values of the menu table, carried here by the button's tag, so
// table and switch have to be changed together. An id without a case does nothing.
void CGameMainUI::OnBtnMenuButton(int id)
{
    switch (id) {
    case 1: CPlayerInfoUI::instance()->load(0); break;
    case 2:
        // The bag works as a switch: choosing it while its page is visible closes it. The entry
        // for CompoundUI behaves the same way.
        if (ItemPage* bag = ItemBag::instance()->getBagPage())
            bag->show(!bag->isVisable());
        break;
    case 3:
        CPetUI::instance()->SwitchPage(PETUI_PAGE_BASE_INFO);
        CPetUI::instance()->Open();
        break;
    case 4: CMountUI::instance()->Open(); break;
    case 5: PlayerEquipUI::instance()->showPlayerEquipFroge(-1); break;
    case 6: CHangUpUI::instance()->show(true); break;
    case 7: CConSalesBank::instance()->Open(); break;
    case 8: CGuildUI::instance()->show(true); break;
    case 10: CMagicSystemUI::instance()->open(-1); break;
    case 9:
        if (CompoundUI* compound = CompoundUI::Instance())
            compound->Open(!compound->isVisible());
        break;
    case 11: PracticeUI::getInstance()->show(true); break;
    case 12: CMissionUI::Instance()->Load(); break;
    case 13: TeamUI::Instance()->show(true); break;
    case 15: CBazzar::instance()->Show(true); break;
    case 14:
        if (updateGlobal::getInstance()->m_platformId == 1651)
            CFriendMainPeLmoUI::instance()->open();
        else
            CFriendUI::instance()->show(true);
        break;
    case 16:
        if (CHero* h = game::hero()) {
            // When the flag is not set, the mail list is requested and a waiting window put up;
            // the mail window itself is not opened here.
            if (h->getMailListFlag()) {
                CMailUI::Instance()->Load();
            } else {
                CWaitingUI::instance()->Open();
                pk::RequestMailList request{};
                request.heroId = h->getActorID();
                request.Send();
            }
        }
        break;
    case 17: CSystemSetUI::instance()->show(true); break;
    case 18: MessageBoxUI::UIMessageBox(text(36), text(598), 3, OnQuitGameBtnUP, nullptr, nullptr); break;
    case 19: CAcupointUI::instance()->Open(); break;
    case 20: CSevenStarsMainUI::instance()->open(); break;
    case 21: CSpiritMainUI::instance()->open(); break;
    case 22: CPlayerInfoUI::instance()->load(2); break;
    case 23: CPlayerInfoUI::instance()->load(1); break;
    default: break;
    }
}

void OnBtnMainMenuClose(UI*, void*) { CGameMainUI::instance()->showMenu(false, 0); }

// The click handler of the padlocks made in showActivatedMenu. It only shows a message, and the
// entry stays locked.
void onBtnClick_BackButton(UI*, void*) { MessageBoxUI::UIMessageBox(text(923), text(1184), 1); }

void OnBtn_PLCenter_Click(UI*, void*)
{
    CGameMainUI::instance()->mainMenuShow(false);
    CPeLmoCenterUI::instance()->open();
}

void onBtn_AccountManager_Click(UI*, void*)
{
    bridge::callStaticVoid("com/velqomart/quorvel/C2Java", "openAccountMgrPage", "()V");
}

void OnQuitGameBtnUP(enMSG result, void*, void*)
{
    // The same callback receives each answer of the box, so everything except yes must leave the
    // game running.
    if (result != MSG_YES)
        return;
    CWaitingUI::instance()->Open();
    if (GameScene* scene = GameScene::GetScene())
        scene->ChangeState(GAME_STATE_LOGIN);
    bridge::callStaticVoid("com/velqomart/quorvel/C2Java", "CancleCount", "()V");
}

void OnMianBattleBtnUP(UI*, void*)
{
    const Map* map = GameScene::GetMap();
    // The battle button has two uses, chosen by the map: on map 120 it calls btnExitDuiZhan, and
    // everywhere else, also without a map, it goes to the battlefield's own check.
    if (map && map->getMapID() == 120)
        CGaoShouDuiZhanBiaoUI::instance()->btnExitDuiZhan();
    else
        CBattleUI::instance()->OnBattleBtnCheck();
}

// The menu's platform buttons: the platform centre on the Pelmo edition, the
// account manager on the editions that have one.
void CGameMainUI::bindPlatformButtons(UI* window)
{
    // Two platform numbers are used in this method, and they come from different places: this one
    // from the updater, the other from the scene. The cases below are not interchangeable between
    // them.
    const int updaterPlatform = updateGlobal::getInstance()->m_platformId;
    if (UI* centre = part(window, "PeLmoButton")) {
        centre->setVisible(false);
        if (updaterPlatform == 1651) {
            centre->setEvent(TE_CLICK, OnBtn_PLCenter_Click, nullptr);
            centre->setVisible(true);
        }
    }
    UI* first = part(window, "PPButton1");
    // PPButton1 is a condition for everything that follows. A layout without it gets no account
    // button on any platform.
    if (!first)
        return;
    UI* account = part(window, "PPButton2");
    first->setVisible(false);
    uiparts::show(account, false);
    // Each place that offers the account page goes through this, so the button is shown, captioned
    // and bound together, and a layout without PPButton2 is passed over.
    auto showAccount = [account](const char* caption) {
        if (!account)
            return;
        account->setVisible(true);
        account->setText(caption);
        account->setEvent(TE_CLICK, onBtn_AccountManager_Click, nullptr);
    };
    GameScene* scene = GameScene::GetScene();
    const int platform = scene ? scene->getPlatformID() : 0;
    switch (platform) {
    case 13:
    case 5:
    case 17:
    case 21:
    case 27: showAccount("账号管理"); break;
    case 1811: showAccount("ศูนย์บริการผู้ใช้"); break;
    case 1881: showAccount("CSKH"); break;
    default: break;
    }
    Log::GetInstance()->error_out("platform id  %d", updaterPlatform);
    if (updaterPlatform != 1771)
        return;
    int answer = 0;
    // A failed call leaves the button as the switch above set it. After a successful one, only an
    // answer other than 0 shows it.
    if (!bridge::callStaticInt("com/velqomart/quorvel/ostrem/Quorvel_Ostrem", "isOstremUser", "()I", answer))
        return;
    Log::GetInstance()->info_out("enter %d", answer);
    if (answer != 0)
        showAccount("회원정보");
}

// ---- the short-button row -----------------------------------------------------------

void CGameMainUI::initMainShortBtn()
{
    // Builds the row once, right after mainUITop has loaded the map panel. The buttons become
    // children of that panel and are gone when it goes.
    UI* panel = findWindow(kMapPanel);
    if (!panel)
        return;
    UI* toggle = part(panel, "buttonHide");
    bind(toggle, TE_CLICK, OnChangeMainShortBtnShowStateUP);
    // The callbacks get the address of their slot number, so the numbers must outlive this method,
    // and each value must equal its index.
    static int kSlots[eMainShortBtn_Count] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    for (int type : kShortBtnBuildOrder) {
        MainShortBtn& slot = m_shortBtns[type];
        // Named for the input scripts: "MainShortBtn<type>".
        UI* button = hud::element(0, 0, "MainShortBtn" + std::to_string(type), UI_TYPE_BUTTON);
        button->setImageByFullPath(kShortBtns[type].image, true);
        // The element is made 0 by 0, so its width and height are read only after the picture has
        // been set. The highlight's size is taken from them next.
        button->setContentSize(eng::Size(float(button->getWidth()), float(button->getHeight())));
        QVUIAnimation* anim = hud::animation("", button->getWidth(), button->getHeight());
        // The highlight only shows: a touch on it is the button's.
        anim->setIgnoreTouch(true);
        button->addChild(anim);
        panel->addChild(button);
        // Each button starts at x 0 and is moved to its place by the frame updates. At 500 units a
        // second the first place, -140, is reached in about 0.28 seconds.
        button->setPosition(0.f, float(kShortBtnY));
        button->setEvent(TE_CLICK, OnMainShortBtnUP, &kSlots[type]);
        slot.button = button;
        slot.animation = anim;
        slot.foldAway = kShortBtns[type].foldAway;
    }
    for (MainShortBtn& slot : m_shortBtns) {
        if (!slot.animation)
            continue;
        slot.animation->setAnimationInfo(0, 6, 35, 1.f, -1, 0, 1);
        slot.animation->fitToHost(slot.button, 35);
    }
    m_shortBtnFolded = false;
    m_shortBtnFoldTimer = kShortBtnFoldSeconds;
    // The row's buttons were added to the panel after the toggle and would otherwise lie over it.
    if (toggle)
        UIBringToFront(toggle);
    updateShortBtnPos();
    for (int type : {8, 9, 6, 10, 5, 11})
        showMainShortBtnAnimation(type, false);
    showMainShortBtn(eMainShortBtn_Ladder, false);
    showMainShortBtn(eMainShortBtn_SevenGift, false);
    updateRechargeGift();
    // With this flag set both buttons are hidden. updateVIPIcon tests the same flag and hides both
    // badges by the player's head.
    if (Variant::instance().getWorldVariantFlag(1, 5)) {
        showMainShortBtn(eMainShortBtn_VIP, false);
        showMainShortBtn(eMainShortBtn_Welfare, false);
    }
    showMainShortBtn(eMainShortBtn_PeLmoFriend, platformID() == 1651);
    const bool lotteryFlag = Variant::instance().getWorldVariantFlag(1, 16) != 0;
    // The flag works in opposite ways: with language 2 the button shows when the flag is set, with
    // other languages when it is not.
    showMainShortBtn(eMainShortBtn_Lottery, GetCurrentLanguage() == 2 ? lotteryFlag : !lotteryFlag);
}

// Out-of-range slots and slots without a button are ignored. The row is laid out again after the
// change, so the neighbours close a gap or make room.
void CGameMainUI::showMainShortBtn(int type, bool show)
{
    if (!m_mapPanel || type < 0 || type >= eMainShortBtn_Count || !m_shortBtns[type].button)
        return;
    m_shortBtns[type].button->setVisible(show);
    updateShortBtnPos();
}

void CGameMainUI::showMainShortBtnAnimation(int type, bool show)
{
    if (!m_mapPanel || type < 0 || type >= eMainShortBtn_Count || !m_shortBtns[type].animation)
        return;
    m_shortBtns[type].animation->setVisible(show);
}

// Works out two places for each visible button, one for the open row and one for the folded row,
// going from the highest slot down and from right to left. With slots 10, 9, 8 and 7 visible, the
// open places are -140, -195, -250 and -305. Folded, 10, 9 and 8 go to 0 and slot 7 takes -140.
// The buttons themselves are moved by updateShortBtnPos(float).
void CGameMainUI::layShortBtns(bool foldAll)
{
    if (!m_mapPanel)
        return;  // the buttons went with the map panel
    int next = kShortBtnFirstX;
    int nextKept = kShortBtnFirstX;
    for (int type = eMainShortBtn_Count - 1; type >= 0; --type) {
        MainShortBtn& slot = m_shortBtns[type];
        // A hidden button takes no place and keeps the places it had before, so visibility must be
        // settled before this is called.
        if (!slot.button || !slot.button->isVisible())
            continue;
        slot.shownX = next;
        // With foldAll the folded row has nothing left outside: the slots that normally stay are
        // sent to 0 as well.
        if (slot.foldAway || foldAll) {
            slot.foldedX = 0;
        } else {
            slot.foldedX = nextKept;
            nextKept -= kShortBtnStep;
        }
        next -= kShortBtnStep;
    }
}

void CGameMainUI::updateShortBtnPos()
{
    Map* map = GameScene::GetScene() ? GameScene::GetMap() : nullptr;
    const MapSettingData* setting = map ? map->getMapSettingData() : nullptr;
    // In a cross-server fight, on a map whose type is not 1 and on map 146, the whole row folds
    // away. A map without settings counts as an ordinary one unless it is map 146.
    if (HideFunction::isServiceFight() || (setting && setting->type != 1) || (map && map->getMapID() == 146)) {
        updateShortBtnPosEx(true);
        return;
    }
    layShortBtns(false);
}

void CGameMainUI::updateShortBtnPosEx(bool foldAll)
{
    const bool arena = HideFunction::isServiceFight();
    if (!m_mapPanel)
        return;
    for (int type : {5, 6, 8, 10})
        if (m_shortBtns[type].button)
            m_shortBtns[type].button->setVisible(!arena);
    // The seven-day button shows while the days already received have not passed the last day, and
    // not in a cross-server fight. This is set before the layout below, which skips hidden
    // buttons.
    if (UI* seven = m_shortBtns[eMainShortBtn_SevenGift].button)
        seven->setVisible(!arena && CSevenDaysUI::instance()->getRecvDays() <= CSevenDaysUI::instance()->getMaxDay());
    layShortBtns(foldAll || arena);
}

// Runs the timer that folds an open row, then slides the buttons towards their places.
// layShortBtns does not put a folded place to the left of the open one, so folding moves to the
// right and unfolding to the left.
void CGameMainUI::updateShortBtnPos(float dt)
{
    if (!m_shortBtnFolded && m_shortBtnFoldTimer > 0.f) {
        m_shortBtnFoldTimer -= dt;
        if (m_shortBtnFoldTimer < 0.f)
            ChangeMainShortBtnShowState();
    }
    if (!m_mapPanel)
        return;
    for (MainShortBtn& slot : m_shortBtns) {
        UI* b = slot.button;
        if (!b)
            continue;
        const float x = b->getPositionX();
        if (m_shortBtnFolded) {
            // A button at or past its place is set exactly on it, which takes back any overshoot.
            // A frame of 0.02 seconds moves a button by 10 units, so it can pass the place by a
            // few units before this corrects it.
            if (x >= float(slot.foldedX)) {
                b->setPosition(float(slot.foldedX), float(kShortBtnY));
                b->setIgnoreTouch(false);
            } else {
                b->setPosition(x + kShortBtnSpeed * dt, float(kShortBtnY));
                // A moving button takes no touches, so a click cannot land on one that has just
                // slid under the finger.
                b->setIgnoreTouch(true);
            }
        } else {
            if (x <= float(slot.shownX)) {
                b->setPosition(float(slot.shownX), float(kShortBtnY));
                b->setIgnoreTouch(false);
            } else {
                b->setPosition(x - kShortBtnSpeed * dt, float(kShortBtnY));
                b->setIgnoreTouch(true);
            }
        }
    }
}

// Used by the toggle and by the timer alike. Opening the row gives it a fresh ten seconds; a
// folded row has the timer at -1 and stays folded until the toggle is pressed.
void CGameMainUI::ChangeMainShortBtnShowState()
{
    m_shortBtnFolded = !m_shortBtnFolded;
    m_shortBtnFoldTimer = m_shortBtnFolded ? -1.f : kShortBtnFoldSeconds;
}

void CGameMainUI::updateRechargeGift()
{
    showMainShortBtnAnimation(eMainShortBtn_FirstRecharge, CRechargeGift::instance()->hasGiftGetable());
}

void CGameMainUI::hidePrayAnim()
{
    // The pray entry glows while today's prayer is still open.
    CGiftShortUI::instance()->SetShortShowAnimation(0, 3, Variant::instance().getPlayerVariant(26) == 0);
}

void CGameMainUI::upateLevelGiftBtnAnimation()
{
    CHero* h = game::hero();
    if (!h)
        return;
    // The gifts come every five levels, beginning at 5: stage 0 needs level 5 and stage 3 needs
    // level 20. The highlight is on as soon as the hero's level reaches that number.
    const int needLevel = h->getLevelGiftStage() * 5 + 5;
    CGiftShortUI::instance()->SetShortNeedLevel(2, 2, needLevel);
    CGiftShortUI::instance()->SetShortShowAnimation(2, 2, h->getLevel() >= needLevel);
}

void OnMainShortBtnUP(UI*, void* type)
{
    // The data points into the static slot numbers of initMainShortBtn. A null pointer becomes -1,
    // which matches none of the slots below.
    const int slot = type ? *static_cast<int*>(type) : -1;
    if (slot == eMainShortBtn_Mail) {
        if (CHero* h = game::hero()) {
            // As in the menu, a list that is not there yet is only requested and the mail window
            // is not opened; here no waiting window is put up.
            if (h->getMailListFlag()) {
                CMailUI::Instance()->Load();
            } else {
                pk::RequestMailList request{};
                request.heroId = h->getActorID();
                request.Send();
            }
        }
        return;
    }
    if (slot == eMainShortBtn_Rank) {
        CTopUi::instance()->show(true);
        return;
    }
    if (slot == eMainShortBtn_Ladder) {
        CLadderUI::instance()->open();
        return;
    }
    if (slot == eMainShortBtn_Shop) {
        CBazzar::instance()->Show(true);
        return;
    }
    if (slot == eMainShortBtn_VIP) {
        CVIPUI::instance()->Open();
        return;
    }
    if (slot == eMainShortBtn_Lottery) {
        MFPrizeDrawCenter::ShareInstance()->Show(true, true);
        return;
    }
    // The welfare features: the seven-day rewards, the welfare centre on its
    // recharge gifts and its notice, and the welfare hub.
    if (slot == eMainShortBtn_SevenGift) {
        CSevenDaysUI::instance()->open();
        return;
    }
    if (slot == eMainShortBtn_FirstRecharge) {
        CWelfareUI::instance()->open(3);
        return;
    }
    if (slot == eMainShortBtn_Notice) {
        CWelfareUI::instance()->open(0);
        return;
    }
    if (slot == eMainShortBtn_Welfare) {
        CGiftShortUI::instance()->show(true);
        return;
    }
    if (slot == eMainShortBtn_PeLmoFriend)
        CFriendMainPeLmoUI::instance()->open();
}

void OnChangeMainShortBtnShowStateUP(UI*, void*) { CGameMainUI::instance()->ChangeMainShortBtnShowState(); }

// ---- head indicators, power, handle mode --------------------------------------------

void CGameMainUI::updateHeroHPUI(float fraction)
{
    // Stored before the panel is tested, so the value is up to date even when nothing can be
    // drawn. The bar follows the given fraction, while the text reads life and maximum from the
    // hero, so the caller should pass a fraction of those same numbers.
    m_heroHp = fraction;
    if (!m_playerHead)
        return;
    if (m_hpBar)
        m_hpBar->SetClip(eng::Rect(0.f, 0.f, float(m_hpBar->getWidth()) * fraction, float(m_hpBar->getHeight())));
    if (m_hpText)
        if (CHero* h = game::hero())
            m_hpText->setText(checkedFormat("%d/%d", h->getLife(), h->getLifeMax()), 16, 4);
}

void CGameMainUI::UpdatePlayerBuffList(float)
{
    if (CHero* h = game::hero(); h && m_playerHead)
        fillBuffStrip(h, m_playerBuffGrids, m_playerBuffIcons, 14);
}

void CGameMainUI::updateVIPIcon()
{
    UI* vip = part(m_playerHead, "Friend_VIP1");
    UI* grey = part(m_playerHead, "Friend_VIP_Black1");
    CHero* h = game::hero();
    if (!vip || !grey || !h)
        return;
    const VIPInfo& info = h->getVIPInfo();
    // VIP counts as active above level 1 and only until the expiry time, which is compared with
    // the device's clock in seconds. Level 1 still shows the grey badge.
    const bool active = info.vipLevel > 1 && info.expireTime > static_cast<long long>(time(nullptr));
    vip->setVisible(active);
    grey->setVisible(!active);
    // Placed last so that it overrides the choice just made: with the flag set neither badge
    // shows.
    if (Variant::instance().getWorldVariantFlag(1, 5)) {
        vip->setVisible(false);
        grey->setVisible(false);
    }
}

// Shows or hides the name, the bar and its slot together. An unknown monster id leaves the display
// as it was. A monster with 300 of 1200 life gives a quarter of the bar, and life of 0 or less
// gives an empty one.
void CGameMainUI::showMonsterHp(int show, int monsterId, int hp)
{
    UI* panel = findWindow(kMapPanel);
    UI* name = part(panel, "MonsterName");
    UI* bar = part(panel, "MonsterHp");
    UI* slot = part(panel, "MonsterHpSolt");
    if (!name || !bar || !slot)
        return;
    if (show) {
        if (const MonsterData* monster = MonsterCfg::instance()->getMonsterCfgData(monsterId)) {
            const float fraction = hp > 0 ? hudFraction(hp, monster->max_life) : 0.f;
            name->setText(monster->name);
            bar->SetClip(eng::Rect(0.f, 0.f, float(bar->getWidth()) * fraction, float(bar->getHeight())));
            for (UI* e : {name, bar, slot})
                e->setVisible(true);
        }
    } else {
        for (UI* e : {name, bar, slot})
            e->setVisible(false);
    }
    // Done after both branches, so that a cross-server fight keeps the bar hidden even when the
    // caller asked to show it.
    if (HideFunction::isServiceFight())
        for (UI* e : {name, bar, slot})
            e->setVisible(false);
}

namespace {

constexpr const char* kFightChangeWindow = "FightChange.ui";

// Milliseconds since the epoch: 5 seconds and 250000 microseconds give 5250. The seconds are
// widened before the multiplication, which could overflow where long has 32 bits.
long long realMillis()
{
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return static_cast<long long>(tv.tv_sec) * 1000 + tv.tv_usec / 1000;
}

CGameMainUI::MillisClock s_fightClock = nullptr;

}  // namespace

// Replaces the time source behind fightNowMillis. Passing null goes back to the real clock.
void CGameMainUI::setFightClock(MillisClock clock) { s_fightClock = clock; }

long long CGameMainUI::fightNowMillis() { return s_fightClock ? s_fightClock() : realMillis(); }

void CGameMainUI::showPlayerFighting(int delta)
{
    if (delta == 0)
        return;
    m_lastFightDelta = delta;
    // Counted even when the head panel is missing and nothing is drawn. The number is also the
    // index of the new window, which lets several labels from the same layout exist side by side.
    ++m_fightLabelCount;
    char text[64];
    // The plus sign is added by hand because the number format writes only the minus: 25 becomes
    // +25 and -7 stays -7.
    std::snprintf(text, sizeof text, "<O=11>%s%d</O>", delta >= 0 ? "+" : "", delta);
    if (!m_playerHead)
        return;
    UI* window = UIManager::Instance()->loadUIWithIndex(kFightChangeWindow, m_fightLabelCount, false, 0);
    if (!window)
        return;
    const eng::Size box(float(window->getWidth()), float(window->getHeight()));
    if (UI* label = part(window, "changeFight")) {
        label->setText(text, 0, box, 68, "Font/8.fnt", false);
        label->setPosition(box.width, 0.f);
    }
    window->Top();
    FightLabel record;
    record.window = window;
    record.index = m_fightLabelCount;
    record.created = static_cast<int32_t>(fightNowMillis());
    window->setUpdateFunc(PlayerFightCallBack);
    window->setPosition(100.f, eng::Director::getInstance()->getWinSize().height - 60.f);
    record.speed = 500.f;
    m_fightLabels.push_back(record);
    // The window gets the address of the stored record, not of the local one, which is gone when
    // this method returns. PlayerFightCallBack writes through it, so the elements of m_fightLabels
    // must keep their addresses when another one is added.
    window->setUserData(&m_fightLabels.back());
}

bool PlayerFightCallBack(UI* window, float dt)
{
    // Without user data the label has either not been fully set up or is already finished, so
    // there is nothing to move.
    auto* record = window ? static_cast<CGameMainUI::FightLabel*>(window->getUserData()) : nullptr;
    if (!record)
        return false;
    const long long elapsed = CGameMainUI::fightNowMillis() - static_cast<long long>(record->created);
    const float w = eng::Director::getInstance()->getWinSize().width;
    if (std::abs(window->getPositionX() - (w + 20.f)) <= 5.f) {
        window->setPositionX(w - 20.f);
    } else {
        record->speed += dt * 50.f;
        if (record->speed < 0.f)
            record->speed = 0.f;
        if (elapsed <= 160)
            window->setPositionX(window->getPositionX() + record->speed * dt);
    }
    if (elapsed <= 80)
        window->setPositionY(window->getPositionY() + dt * 150.f);
    else if (elapsed <= 160)
        window->setPositionY(window->getPositionY() - dt * 150.f);
    if (elapsed > 999) {
        // Through the manager, which still lists the window.
        window->setUserData(nullptr);
        window->setVisible(false);
        record->window = nullptr;
        // Name and index together pick out this one label, as others may be open from the same
        // layout. The index is read from the record, which lies in m_fightLabels and not in the
        // window.
        UIManager::Instance()->removeUI(kFightChangeWindow, record->index);
    }
    return false;
}

// Switches the layout between the two control modes. An unknown mode, or a call while isShowSpaUI
// holds, is dropped before m_handleMode changes, so the stored mode and the placing of the windows
// stay in step.
void CGameMainUI::ChangeHandleMode(int mode)
{
    if (mode != eHandleMode_NoPad && mode != eHandleMode_Pad)
        return;
    if (CShortPage::instance()->isShowSpaUI())
        return;
    m_handleMode = mode;
    const float w = eng::Director::getInstance()->getWinSize().width;
    CShortPage::instance()->ChangeHandleState(static_cast<signed char>(mode));
    // With the pad the mount window moves up by 50, and so does the reminder page below, from 163
    // to 213.
    if (m_mountWindow)
        m_mountWindow->setPosition(0.f, mode ? 50.f : 0.f);
    if (UI* remind = CIconRemindPage::instance()->getRoot())
        remind->setPosition(265.f, mode ? 213.f : 163.f);
    CDirectHandleUI::instance()->ChangeHandleState(static_cast<signed char>(mode));
    CItemGetUI::instance()->ChangeHandleState(static_cast<int8_t>(mode));
    // With the pad the experience window is centred; without it, it sits 105 to the left. On a
    // screen 960 wide that is 480 or 375.
    if (UI* exp = findWindow(kExpWindow))
        exp->setPositionX(mode ? w / 2.f : w / 2.f - 105.f);
}

// The setup table holds power in tenths, so 1000 there means 100. The recovery rate and the cost
// of a slide are scaled in the same way.
float CGameMainUI::getMaxPower() const { return float(GlobalSetup::instance()->base_physical_power) * 0.1f; }

float CGameMainUI::getRecoverPowerPerSec() const { return float(GlobalSetup::instance()->physical_power_per_s) * 0.1f; }

// Power is not counted up frame by frame but worked out from the server time that has passed since
// the moment in player variant 21. At 5 a second and a maximum of 100, 12 seconds give 60, and 30
// seconds give 150, which is cut to 100.
void CGameMainUI::updatePlayerPower(float)
{
    if (!m_playerHead || !m_powerBar || !game::hero())
        return;
    GameScene* scene = GameScene::GetScene();
    const double elapsed = (scene ? scene->getServerTimeStamp() : 0.0) - Variant::instance().getPlayerVariant(21);
    float power = static_cast<float>(getRecoverPowerPerSec() * elapsed);
    if (power > getMaxPower())
        power = getMaxPower();
    m_power = power;
    m_powerBar->SetClip(eng::Rect(0.f, 0.f, float(m_powerBar->getWidth()) * hudFraction(power, getMaxPower()),
                                  float(m_powerBar->getHeight())));
}

// An override of 0 or more decides alone. Otherwise the power is read back from the clip that
// updatePlayerPower put on the bar, so before its first run the answer is no. With a maximum of
// 100 and 60 of 200 units showing, the power is 30; a cost of 250 in the table means 25, and the
// slide is allowed.
bool CGameMainUI::isCanSlideMove() const
{
    if (m_canSlideOverride >= 0)
        return m_canSlideOverride != 0;
    // A width of 0 has to be ruled out here because it is the divisor below.
    if (!m_playerHead || !m_powerBar || !m_powerBar->getClip() || m_powerBar->getWidth() <= 0)
        return false;
    const int power = int(getMaxPower() * m_powerBar->getClip()->size.width / float(m_powerBar->getWidth()));
    return float(power) >= float(GlobalSetup::instance()->physical_power_cost_per_time) * 0.1f;
}

void CGameMainUI::OnSwitchRideState()
{
    CHero* h = game::hero();
    if (!h)
        return;
    // Getting off is requested without looking at the escort; only getting on is refused while one
    // is under way.
    if (h->IsInMount()) {
        CHeroMount::instance()->MountDownRequest();
        return;
    }
    ConvoySystem* convoy = ConvoySystem::Instance();
    if (!convoy)
        return;
    if (!convoy->getConvoyFlag())
        CHeroMount::instance()->MountUpRequest(true);
    else
        game::showTextTip(714);
}

// Opens the revive dialog and starts its countdown. The forced revive time is cleared for a living
// hero too, but the rest runs only when his state machine is in the death state.
void CGameMainUI::crate_deathUI(const char* killerName)
{
    CHero* h = game::hero();
    if (h)
        h->setForceReliveTime(-1.f);
    if (!h || !h->GetStateMachine() || h->GetStateMachine()->getCurrentState() != eCharactorState_Death)
        return;
    ++m_deathUIOpened;
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    // Escaped once and used both in the dialog and in the chat line; a null name becomes an empty
    // one.
    const std::string killer = MarkupEscape(killerName ? killerName : "");  // another player's name
    UI* dialog = findWindow(kRevive);
    if (dialog) {
        dialog->setVisible(true);
        const eng::Size win = eng::Director::getInstance()->getWinSize();
        dialog->setPosition(float(int(win.width / 2.f)), float(int(win.height / 2.f)));
        bind(part(dialog, "YES"), TE_CLICK, RebornByPos);
        if (UI* t = part(dialog, "text1"))
            t->setText(checkedFormat(text(716).c_str(), local.tm_hour, local.tm_min, local.tm_sec));
        if (UI* t = part(dialog, "text2"))
            t->setText(checkedFormat(text(744).c_str(), killer));
    }
    m_reviveDialog = dialog;
    m_reviveText = part(dialog, "textBox1");
    Map* map = GameScene::GetMap();
    const MapSettingData* setting = map ? map->getMapSettingData() : nullptr;
    const bool teamFight = setting && TeamFightPoints::getInstance()->isTFPMap(setting->id);
    // Maps where reviving on the spot is not offered: type 4, guild maps, team fight maps, and
    // maps 149 and 150. There the YES button is hidden and its hint left empty, so the countdown
    // is what remains. Without map settings the offer is made.
    const bool noSpot =
        setting && (setting->type == 4 || setting->Guild != 0 || teamFight || setting->id == 149 || setting->id == 150);
    // Ten seconds on a team fight map, five everywhere else. This starts updateReborn, and it does
    // so even when the dialog could not be found.
    m_reviveCountdown = noSpot && teamFight ? 10.f : 5.f;
    if (UI* hint = part(dialog, "text3"))
        hint->setText(noSpot ? std::string() : text(745));
    if (m_reviveText)
        m_reviveText->setText(checkedFormat(text(718).c_str(), int(m_reviveCountdown)));
    uiparts::show(part(dialog, "YES"), !noSpot);
    ChatText line;
    line.m_type = CHAT_CHANNEL_SYSTEM;
    line.m_content = checkedFormat(text(717).c_str(), local.tm_hour, local.tm_min, local.tm_sec, killer);
    CChat::instance()->AddChat(line);
}

// Counts down to the automatic revive. A value of 0 or less means that no countdown is running, so
// the method costs nothing while the hero lives.
void CGameMainUI::updateReborn(float dt)
{
    if (m_reviveCountdown <= 0.f)
        return;
    m_reviveCountdown -= dt;
    // Cut to whole seconds and not below 0, so 4.98 shows as 4.
    const int left = m_reviveCountdown > 0.f ? int(m_reviveCountdown) : 0;
    if (m_reviveDialog && m_reviveText) {
        m_reviveText->setText(checkedFormat(text(718).c_str(), left));
        m_reviveText->setVisible(true);
    }
    if (m_reviveCountdown <= 0.f) {
        pk::Reborn reborn{};
        reborn.mode = 0;
        reborn.Send();
        // Set after sending, so that the request goes out once per death and not on each following
        // frame.
        m_reviveCountdown = -1.f;
    }
}

// The dialog's YES button: revives on the spot at the price of item 100. A map of type 4 refuses
// with a tip, although the dialog hides the button there as well.
void RebornByPos(UI*, void*)
{
    Map* map = GameScene::GetMap();
    const MapSettingData* setting = map ? map->getMapSettingData() : nullptr;
    if (setting && setting->type == 4) {
        game::showTextTip(890);
        return;
    }
    const ItemData* item = ItemCfg::instance()->findItemDataByID(100, "");
    if (!item)
        return;
    if (ItemBag::instance()->getItemCountInBag(100) > 0) {
        pk::Reborn reborn{};
        reborn.mode = 1;
        reborn.Send();
        // Ends the countdown; otherwise updateReborn would send a second request, with mode 0, a
        // few seconds later.
        CGameMainUI::instance()->stopRebornCountdown();
        return;
    }
    // Without the item the player is told so and offered it for sale. No request is sent, and the
    // countdown goes on meanwhile.
    game::showTip(checkedFormat(text(275).c_str(), MarkupEscape(item->name)));
    CBazzarItem::instance()->Open(100, 0);
}

void CGameMainUI::setPKKill(bool on, int value)
{
    UI* button = part(m_playerHead, "Pet_StateButton1");
    if (!button)
        return;
    const std::string caption = on ? checkedFormat("<O=8>%s</O>", text(523)) : text(522);
    // A value of 1 or more is added in brackets on a second line under the caption; 0 and negative
    // values leave the caption alone.
    button->setText(value >= 1 ? checkedFormat("%s\n(%d)", caption, value) : caption);
}

// While time is left, the clock shows and the player's name is coloured; at 0 both go back to
// normal. Since the name is written anew each time, it has to be escaped in both branches.
void CGameMainUI::updatePKKillTime(long seconds)
{
    m_pkKillTime = seconds;
    if (!m_playerHead)
        return;
    UI* clock = part(m_playerHead, "KillTime");
    CHero* h = game::hero();
    if (seconds != 0) {
        if (clock) {
            clock->setVisible(true);
            // Minutes and seconds: 125 seconds show as 02:05. There is no hour part, so an hour
            // reads 60:00.
            clock->setText(checkedFormat("<O=8>%02d:%02d</O>", int(seconds / 60), int(seconds % 60)), 18, eng::Size(),
                           17, false);
        }
        if (m_playerNameLabel && h)
            m_playerNameLabel->setText(checkedFormat("<O=8>%s</O>", MarkupEscape(h->GetName())), 20, 18);
    } else {
        uiparts::show(clock, false);
        if (m_playerNameLabel && h)
            m_playerNameLabel->setText(MarkupEscape(h->GetName()), 20, 18);
    }
}

void OnBtnPlayerHead_PK(UI*, void*)
{
    CHero* h = game::hero();
    if (!h)
        return;
    // When the mode is already on, the box only informs. The box with a question further down is
    // the one that leads to a request, through PlayerHead_PK_OpenOK.
    if (h->getPK_KillOpen()) {
        MessageBoxUI::UIMessageBox(text(36), text(525), 1);
        return;
    }
    MessageBoxUI::UIMessageBox(text(36), text(524), 3, PlayerHead_PK_OpenOK, nullptr, nullptr);
}

void PlayerHead_PK_OpenOK(enMSG answer, void*, void*)
{
    if (answer != MSG_YES)
        return;
    pk::U2GS_PK_KillOpenRequest request{};
    request.Send();
}

// ---- free callbacks -----------------------------------------------------------------

void OnBtnClickHangUp(UI*, void*)
{
    // Starts automatic hunting from the map panel. The gathering bar is hidden first, since the
    // navigation about to be cancelled may be what it belongs to. The buttons are swapped at the
    // end even if there was no navigation to give the hunt to.
    CGameMainUI* hud = CGameMainUI::instance();
    hud->hideGatherProgress();
    NavigationModule* navigation = GameScene::GetScene() ? GameScene::GetHeroNavigation() : nullptr;
    if (navigation) {
        // The old task goes before the hunt is added, as cancelling afterwards would take the hunt
        // away too.
        navigation->CancelNavigation();
        addMonsterHunt(navigation, CHangUpUI::instance()->getHangUpDefaultSkill());
    }
    if (CHero* h = game::hero())
        h->setHangUpStartPos(h->getPosition());
    hud->showHangUping();
}

void OnBtnStopHangUp(UI*, void*)
{
    if (NavigationModule* navigation = GameScene::GetScene() ? GameScene::GetHeroNavigation() : nullptr)
        navigation->CancelNavigation();
    CGameMainUI::instance()->hideHangUping();
}

void OnMainAutoCopyMapBtnUP(UI*, void*)
{
    CAutoCopyMapModule* autoCopy = GameScene::GetScene() ? GameScene::getAutoCopyMapModule() : nullptr;
    Map* map = GameScene::GetScene() ? GameScene::GetMap() : nullptr;
    if (!autoCopy || !map)
        return;
    // The entry NPC is asked for first; the loop re-enters only once the answer has come.
    if (autoCopy->getNPCDataID() == 0) {
        pk::GS2U_RequestNpcIDByCopyMapID ask{};
        ask.id = map->getMapID();
        ask.Send();
    }
    // The module gets its flag and the map's id before the state changes, so that the hunting
    // state starts with both in place.
    autoCopy->setAutoCopyMap(true);
    autoCopy->setCopyMapID(map->getMapID());
    autoCopy->ChangeState(eAutoCopyMapState_Hunting);
}

void OnBtnShowNetState(UI*, void* data)
{
    const int which = data ? *static_cast<int*>(data) : -1;
    if (which < 0 || which > 2)
        return;
    // The three marks map onto neighbouring texts: fast 855, normal 856 and slow 857. The range
    // test above keeps other numbers from picking an unrelated text.
    game::showTextTip(855 + which);
}

void OnSwitchHandleModeBtnUP(UI*, void*)
{
    CSystemSetUI* settings = CSystemSetUI::instance();
    // The button does not call ChangeHandleMode itself. It flips setting 4, any value other than 0
    // becoming 0, then refreshes the settings window and sends the settings off.
    const int value = settings->getSetValueByIndex(4);
    settings->setSetValueByIndex(4, !value);
    settings->updateUI();
    settings->sendSetting();
}

void OnLeaveCopyBtnUP(UI*, void*)
{
    MessageBoxUI::UIMessageBox(text(36), text(580), 3, OnLeaveCopyMapAsk, nullptr, nullptr);
}

void OnLeaveCopyMapAsk(enMSG result, void*, void*)
{
    // The hero leaves only on yes; other answers send nothing.
    if (result != MSG_YES)
        return;
    pk::U2GS_LeaveCopyMap leave{};
    leave.Send();
}

void onMainRideBtnUP(UI*, void*) { CGameMainUI::instance()->OnSwitchRideState(); }

void onPlayerHeadBuffListUP(UI*, void*)
{
    if (CHero* h = game::hero())
        BuffListUI::Open(h, 240, 400);
}

bool onPlayerBuffUIUpdate(UI*, float dt)
{
    CGameMainUI::instance()->UpdatePlayerBuffList(dt);
    return false;
}

bool onPetBuffUIUpdate(UI*, float dt)
{
    CGameMainUI::instance()->UpdatePetBuffList(dt);
    return false;
}

void OnBtnMainUIShortClose(UI*, void*)
{
    UI* chooser = CGameMainUI::instance()->getShortcutChooser();
    // The selection mark is hidden along with the window, so it is not still there when the
    // chooser opens again.
    uiparts::show(part(chooser, "ListCheckSelect"), false);
    if (chooser)
        CMainUIOpenCloseHandle::instance()->CloseUI(chooser);
    CShortPage::instance()->hideSelectedArrow();
}

void OnMainAutoCopyMapingBtnUP(UI*, void*)
{
    if (CAutoCopyMapModule* module = GameScene::GetScene() ? GameScene::getAutoCopyMapModule() : nullptr)
        module->setAutoCopyMap(false);
}

void OnMainZhuXianTaBtnUP(UI*, void*) { CZhuXianTaUI::instance()->sendRequestMessage(); }

void OnBtnClickDaily(UI*, void*)
{
    CDailyUI::instance()->show(true, -1);
    CGameMainUI::instance()->hideDailyConvertNotify();
}

void OnBtnClickXianRen(UI*, void*) { CBeaconMainUI::instance()->open(); }

void OnBtnWorldMap(UI*, void*) { CWorldMiniMap::instance()->show(true); }

void OnBtnMultyExp(UI*, void*)
{
    if (CGameMainUI::expWindow())
        MultyExpUI::instance().Show(true);
}

namespace {

// Ties the three life-cycle methods to the phases of the game. As a static object it is built at
// program start. Load's return value is dropped here, so update and UnLoad have to cope with a HUD
// that was only partly loaded.
const core::Steps coreSteps{
    core::step(core::Phase::Entering, "CGameMainUI::Load", [] { CGameMainUI::instance()->Load(); }),
    core::step(core::Phase::Frame, "CGameMainUI::update", [](float dt) { CGameMainUI::instance()->update(dt); }),
    core::step(core::Phase::Leaving, "CGameMainUI::UnLoad", [] { CGameMainUI::instance()->UnLoad(); }),
};

}  // namespace
