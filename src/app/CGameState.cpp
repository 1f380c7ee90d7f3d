/*
 * Runs the in-world state as phases of named steps: steps are registered under a phase, the lists
 * here give their order, and core::run is called on entering, on each update, on leaving and on
 * the session's results. A loading counter passes between request, draw and update and decides
 * when the loading window closes. The heartbeat sender stamps a send time which the
 * acknowledgement turns into a delay figure, both under the connection's send lock. Server
 * messages enter through the pk handlers, which hand a plain value to static methods that switch
 * the run state or open a box.
 */
#include "app/CGameState.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "Statistics/OnRoleSelected.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CNumberInputBox.h"
#include "UI/CSystemMessageUI.h"
#include "UI/CWaitingUI.h"
#include "UI/LoadingModule.h"
#include "UI/MessageTips.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "app/CLoadingState.h"
#include "app/CoreSteps.h"
#include "app/GameScene.h"
#include "common/crash/GoogleBreakPad.h"
#include "common/tables/CText.h"
#include "common/util/CCMemoryMonitor.h"
#include "common/util/Log.h"
#include "engine/TextureCache.h"
#include "engine/Time.h"
#include "game/login/CDisconnectionLoginState.h"
#include "protocol/GameConnection.h"
#include "protocol/pk_player_playerinfo.h"
#include "protocol/pk_player_world.h"
#include "update/updateGlobal.h"

// Read and written in ClientToGSOnHeart while the send lock is held. Starting at 0 lets the first
// call in a permitted state send at once, because the device clock is far more than 10 seconds
// past it.
int g_lastHeartTime = 0;

namespace {

// Handed to the connection's waitUntilReceived once a character is accepted and the loading state
// is current.
constexpr int kChangeMapId = 728;
// Least distance between two heartbeats in whole seconds: after 9 seconds the step still returns,
// after 10 it sends.
constexpr int kHeartSeconds = 10;

// ---- the steps of the core's own and the toolkit's modules --------------------------------

// The features register theirs in their own folders.

const core::Steps coreSteps{
    core::step(core::Phase::Frame, "MessageTips::update", [](float dt) { MessageTips::instance()->update(dt); }),
    core::step(core::Phase::Frame, "ClientToGSOnHeart", [](float) { ClientToGSOnHeart(); }),
    core::step(core::Phase::Leaving, "LoadingModule::UnInitialize", [] { LoadingModule::instance().UnInitialize(); }),
    core::step(core::Phase::Leaving, "MessageTips::unInit", [] { MessageTips::instance()->unInit(); }),
    core::step(core::Phase::Leaving, "CNumberInputBox::Uninitialize",
               [] { CNumberInputBox::instance()->Uninitialize(); }),
    core::step(core::Phase::Leaving, "CSystemMessageUI::unInit", [] { CSystemMessageUI::instance()->unInit(); }),
    core::step(core::Phase::Leaving, "CCMemoryMonitor::cleanMemoryWarning",
               [] { CCMemoryMonitor::sharedMemoryMonitor()->cleanMemoryWarning(); }),
    core::step(core::Phase::Leaving, "CWaitingUI::unInit", [] { CWaitingUI::instance()->unInit(); }),
    core::step(core::Phase::Leaving, "CMainUIOpenCloseHandle::UnInit",
               [] { CMainUIOpenCloseHandle::instance()->UnInit(); }),
};

// ---- the lists --------------------------------------------------------------------------

// Entering the world, in this order; a log line before a step names it.
const core::Listed kEntering[] = {
    {"ActorManager::onGameStateEnter", "GameScene::GetActorManager()->onGameStateEnter()"},
    {"CGameMainUI::Load", "CGameMainUI::instance()->Load()"},
    {"ScenarioModule::Initialize", "ScenarioModule::instance().Initialize()"},
    {"SceneInstance::Initialize", "SceneInstance::instance().Initialize()"},
    {"GuideModule::Initialize", "GuideModule::instance().Initialize()"},
    {"CShortPage::instance"},
    {"CSystemSetUI::load"},
    {"UpdateMessage::load"},
    {"CRechargeUI_Android_TW::init"},
    {"CPlayingCardUI::request_state", "CGameMainUI::instance()->Load()"},
};

// Each frame in the world, in this order.
const core::Listed kFrame[] = {
    {"CGameMainUI::update"},
    {"Map::update"},
    {"ActorManager::update"},
    {"NavigationModule::Update"},
    {"CombatModule::Update"},
    {"ScenarioModule::Update"},
    {"CNPCMissionUI::update"},
    {"GuideModule::Update"},
    {"CItemCD::updateCD"},
    {"CDailyUI::check_notify"},
    {"CChat::onTrumpetUpdate"},
    {"CQuestionAndAnswerUI::update"},
    {"CPlayingCardUI::update"},
    {"CPrayUI::update"},
    {"CPlayerInfoUI::update"},
    {"MFLevelPrompt::update"},
    {"MessageTips::update"},
    {"CFirework::update"},
    {"CSevenStarsMainUI::update"},
    {"CChangePlayerModel::update"},
    {"TeamFightPoints::onUpdate"},
    {"FriendAudioTalkUI::onUpdate"},
    {"CSevenDaysUI::update"},
    {"CPeakLevel::update"},
    {"CEliminateGame::update"},
    {"CFriendMainPeLmoUI::update"},
    {"CRechargeUI_Android_TW::update"},
    {"ClientToGSOnHeart"},
};

// Leaving the world, in this order.
const core::Listed kLeaving[] = {
    {"CQuestionManager::clear"},
    {"GoldUI::unInit"},
    {"Variant::Uninitialize"},
    {"LoadingModule::UnInitialize"},
    {"NavigationModule::CancelNavigation"},
    {"CPlayerEquipment::Uninitialize"},
    {"ItemMgr::Uninitialize"},
    {"SmallBag::release"},
    {"NpcStore::release"},
    {"TokenStore::release"},
    {"CNpcItemStore::release"},
    {"ActorManager::onGameStateLeave"},
    {"Map::unInitialize"},
    {"CNPCMissionUI::UnLoad"},
    {"ScenarioModule::UnInitialize"},
    {"CGameMainUI::UnLoad"},
    {"CIconRemindPage::unInit"},
    {"CConSalesBank::unInit"},
    {"CChat::unInit"},
    {"CTaskMgr::unLoad"},
    {"CPetUI::unInit"},
    {"CMissionUI::unInit"},
    {"SkillTips::unInit"},
    {"MessageTips::unInit"},
    {"CPlayerInfoUI::unInit"},
    {"NavigationModule::UnInitialize"},
    {"SceneInstance::UnInitialize"},
    {"CHangUpUI::UnInitialize"},
    {"GuideModule::UnInitialize"},
    {"CompoundUI::release"},
    {"CMountUI::unInit"},
    {"CHeroMount::unInit"},
    {"EquipTreeUI::UnInitialize"},
    {"PlayerEquipUI::UnIntialize"},
    {"PlayerInfoEquipUI::UnIntialize"},
    {"CSystemSetUI::unInit"},
    {"CFriendUI::Uninitialize"},
    {"CGuildUI::Uninitialize"},
    {"CMAILMgr::Uninitialize"},
    {"SkillFilterModule::Uninitialize"},
    {"CItemCD::unInit"},
    {"ItemBag::dropWindows"},
    {"CShortPage::unInit"},
    {"CHeroPet::unInit"},
    {"CNumberInputBox::Uninitialize"},
    {"Guild::Uninitialize"},
    {"ItemTipsUI::unInit"},
    {"BuffListUI::unInit"},
    {"CombatModule::CleanAllCombatData"},
    {"CWorldMiniMap::Uninitialize"},
    {"CSystemMessageUI::unInit"},
    {"CPlayerTrade::unInit"},
    {"EquipmentTips::unInit"},
    {"CFriend::unInit"},
    {"CMainUIMove::unInit"},
    {"CBazzar::unInit"},
    {"CItemGetUI::unInit"},
    {"TeamUI::unInit"},
    {"CWelfareUI::unInit"},
    {"CCMemoryMonitor::cleanMemoryWarning"},
    {"ActiveWorldBossJoinUI::unInit"},
    {"CQuestionAndAnswerUI::uninit"},
    {"ConvoyUI::unInitUI"},
    {"CTopUi::uninit"},
    {"CTeam_logicCfg::Uninitialize"},
    {"CRechargEditBraskoUI::unInit"},
    {"CTargetHeadMenu::unInit"},
    {"CRechargeEditUI::unInit"},
    {"CCheckPlayerUI::unInit"},
    {"CBazzarItem::unInit"},
    {"CWipeoutUI::unInit"},
    {"CFaction::unInit"},
    {"OnlineSurveyUI::uninit"},
    {"CMagicSystemUI::unInit"},
    {"OnlineLotteryUI::unInit"},
    {"CFriendTeamAdditionUI::unInit"},
    {"CSpecialSkillUI::unInit"},
    {"CGaoShouTopUi::uninit"},
    {"CGaoShouDuiZhanBiaoUI::unInit"},
    {"CBeaconMainUI::uninit"},
    {"CLadderUI::uninit"},
    {"CTalentUI::uninit"},
    {"CSpiritMainUI::uninit"},
    {"MFTimeAndBattery::UnInit"},
    {"MFGangWarUI::UnInit"},
    {"CSevenDaysUI::uninit"},
    {"CGoldTreeUI::unInit"},
    {"CFriendMainPeLmoUI::uninit"},
    {"CustomerCenter::close"},
    {"MFShareWeiboUI::unInit"},
    {"CRechargeUI_Android_TW::uninit"},
    {"CCopyProgressUI::unInit"},
    {"CCopyMapSAUI::unInit"},
    {"CDailyUI::unInit"},
    {"CVIPUI::unInit"},
    {"CBattleUI::unInit"},
    {"CDirectHandleUI::unInit"},
    {"CLevelGiftUI::unInit"},
    {"CBoundPhone::unInit"},
    {"CPrayUI::uninit"},
    {"CZhuXianTaUI::unInit"},
    {"CPlayingCardUI::unInit"},
    {"CGiftShortUI::unInit"},
    {"shouHuUI::unInit"},
    {"CGrowUpUI::unInit"},
    {"CFlowersUI::unInit"},
    {"CAcupointUI::unInit"},
    {"MFLevelPrompt::unInit"},
    {"MFLoginQueue::unInit"},
    {"spreaderUI::uninit"},
    {"MFGameCenterUI::Uninit"},
    {"COfflineExpAddUI::unInit"},
    {"CPlayerMenu::unInit"},
    {"CAutoCopyMapModule::UnInit"},
    {"randCopyMapUI::uninit"},
    {"CJigsawUI::unInit"},
    {"CFashionUI::unInit"},
    {"CJigsawTopUi::uninit"},
    {"CNpcHonorAndCreditStore::uninit"},
    {"MFCreditsShop::unInit"},
    {"MFPrizeDrawCenter::UnInit"},
    {"CSevenStarsMainUI::unInit"},
    {"TerritoryUI::UnInit"},
    {"CWaitingUI::unInit"},
    {"CPlayerExplain::unInit"},
    {"CFriendRemarkUI::unInit"},
    {"CPeakLevel::unInit"},
    {"CEliminateGame::unInit"},
    {"CEliminateRank::unInit"},
    {"CStoryUI::unInit"},
    {"FriendAudioTalkUI::destory"},
    {"TeamFightPoints::destory"},
    {"TeamFightRank::destroy"},
    {"PlayerPersonalInfoBase::destory"},
    {"PlayerPersonalInfoCheck::destory"},
    {"PlayerPersonalInfoHeadSet::destory"},
    {"ServiceFight::destroy"},
    {"Guild_FeedingUI::uninit"},
    {"CBirthChartUI::unInit"},
    {"PracticeUI::unInit"},
    {"CMainUIOpenCloseHandle::UnInit"},
};

// What the features do when the game server takes the chosen character, ends
// the session, or ends it for the cross-server arena.
const core::Listed kChosen[] = {{"LoginBack::unInit"}};
const core::Listed kKickedOut[] = {{"MFLoginQueue::show"}};
// For kick-out reason 4 this list runs ahead of the KickedOut list, which runs for every reason.
const core::Listed kArenaLeft[] = {{"ServiceFightAwardUI::exitJJC"}};

// Ties each phase to its list. A list entry and its registration have to use the same text, as
// "MessageTips::update" does in kFrame and in coreSteps, so rename both together.
const core::Order orders[] = {
    {core::Phase::Entering, kEntering}, {core::Phase::Frame, kFrame},         {core::Phase::Leaving, kLeaving},
    {core::Phase::Chosen, kChosen},     {core::Phase::KickedOut, kKickedOut}, {core::Phase::ArenaLeft, kArenaLeft},
};

}  // namespace

CGameState::CGameState() = default;

// Deleting the state is enough to tear the world down. Inside a destructor the call resolves to
// this class's OnDestroy, so an override in a further derived class would not run from here.
CGameState::~CGameState() { OnDestroy(); }

int CGameState::nowMilliseconds()
{
    using namespace std::chrono;
    // The clock's zero point is unspecified, so a single reading means nothing and only the
    // difference of two is useful. A steady clock also keeps the delay right when the device time
    // is changed.
    return static_cast<int>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// ---- entering -----------------------------------------------------------------------

void CGameState::EnterState()
{
    // The scene may be null: the IDs below then become 0 and entering goes on.
    GameScene* scene = GameScene::GetScene();
    const time_t now = static_cast<time_t>(eng::Time::currentSeconds());
    tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so January is printed as 01. The 0LL fallback
    // for the user ID keeps that argument as wide as %lld expects, and snprintf cuts an overlong
    // name to the buffer.
    std::snprintf(m_szDumpName, sizeof m_szDumpName, "%d_%02d_%02d_%02d_%02d_%s_%d_%d_%d_%lld_by_dorquin_test",
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, m_szVersion,
                  updateGlobal::getInstance()->m_platformId, scene ? scene->getLoginServerID() : 0,
                  scene ? scene->getGameServerID() : 0, scene ? scene->getUserID() : 0LL);
    // Set before the entering steps run, so the name is already in place if one of them crashes.
    setCrashDumpWorldName(m_szDumpName);
    Log::GetInstance()->debug_out("print dump name----+++++++++++++++++++++++------------%s", m_szDumpName);

    core::run(core::Phase::Entering);

    // Sent after the entering steps, so any answer comes when the modules and screens are already
    // set up. The braces zero the fields that are not assigned here.
    pk::U2GS_lookSpecialData profile{};
    profile.playerId = scene ? scene->getUserID() : 0;
    profile.what = 1;
    profile.Send();
}

// ---- per frame ----------------------------------------------------------------------

void CGameState::OnUpdate(float dt)
{
    // OnDraw only leaves the end mark; the window is removed here, so the UI tree does not change
    // in the middle of a draw. A new state starts with a count of 1 and passes through here too,
    // where endLoading does nothing if no window is open.
    if (m_nLoadingCount == kLoadingEnds) {
        endLoading();
        m_nLoadingCount = 0;
    }
    // Comes after the closing, so a frame step that asks for the loading screen right after it
    // starts from 0 and opens a new window.
    core::run(core::Phase::Frame, dt);
}

void CGameState::OnDraw()
{
    // Counts the drawn frames down. With two requests the counter is 2: the first draw makes it 1,
    // the second finds 1 and sets the end mark, and the next update closes the window. The mark is
    // negative, so further draws before that update leave it alone.
    if (m_nLoadingCount > 0) {
        const int was = m_nLoadingCount--;
        if (was == 1)
            m_nLoadingCount = kLoadingEnds;
    }
}

// ---- in-game loading --------------------------------------------------------------------

void CGameState::showInGameLoading()
{
    // A request between the last draw and the update that would close the
    // window keeps it open: counting on from the end mark would leave the
    // counter below zero for good and no loading screen would show again.
    if (m_nLoadingCount == kLoadingEnds)
        m_nLoadingCount = 0;
    // The value before the increment tells whether this is the first request. Only a count of 0
    // opens the window; a further request just adds one more drawn frame.
    const int was = m_nLoadingCount++;
    if (was == 0)
        beginLoading();
}

void CGameState::beginLoading()
{
    // Reached when a request came at the end mark: the window is still open, so it and its picture
    // are kept instead of being loaded a second time.
    if (m_pLoadingUI)
        return;
    // The call also writes the name of the loaded picture into m_strLoadingImage, which endLoading
    // needs to unload the same picture.
    m_pLoadingUI = CLoadingState::openLoadingWindow(m_strLoadingImage);
    ImageCenter::instance().UnLocalLoadResource("ImageCenter/Loading.bui");
}

void CGameState::endLoading()
{
    // Closing nulls the handle and clears the picture name through the references, so a second
    // call, such as OnDestroy after an update has closed the window, does nothing.
    if (m_pLoadingUI)
        CLoadingState::closeLoadingWindow(m_pLoadingUI, m_strLoadingImage);
}

// ---- heartbeat -------------------------------------------------------------------------

void ClientToGSOnHeart()
{
    // One lock for the whole step: the background thread and the main loop
    // never decide or send at the same time. The lock is recursive, so the
    // sender may take it again.
    Net::SendGuard guard(g_Net);
    GameScene* scene = GameScene::GetScene();
    if (!scene)
        return;
    // Taken once, so all four comparisons look at the same state even if it changes meanwhile.
    const GAME_STATE state = scene->getGameState();
    if (state != GAME_STATE_GAME && state != GAME_STATE_CHARLOBBY && state != GAME_STATE_CREATEPLAYER &&
        state != GAME_STATE_LOADING)
        return;
    const int now = static_cast<int>(eng::Time::currentSeconds());
    // Unsigned, so a clock set back sends at once.
    if (static_cast<unsigned>(now - g_lastHeartTime) < static_cast<unsigned>(kHeartSeconds))
        return;
    // Only the world state measures the delay. In the other permitted states the cast gives null
    // and the heartbeat goes out without a stamp. Stamping before the send counts the time spent
    // in sending as part of the delay.
    if (CGameState* game = dynamic_cast<CGameState*>(scene->GetState()))
        game->setHeartSendTime(CGameState::nowMilliseconds());
    pk::U2GS_HeartBeat{}.Send();
    // Updated before the lock is released, so a thread that was waiting for the lock sees the new
    // time and returns instead of sending a second heartbeat.
    g_lastHeartTime = now;
}

void CGameState::onHeartBeatAck()
{
    // The send time is stamped by the heartbeat step, which may run on the background thread.
    Net::SendGuard guard(g_Net);
    GameScene* scene = GameScene::GetScene();
    if (CGameState* game = scene ? dynamic_cast<CGameState*>(scene->GetState()) : nullptr)
        game->getNetInfo();
}

void CGameState::getNetInfo()
{
    // Half the round trip stands for the one-way delay: stamped at 5000 and acknowledged at 5120
    // gives 60 ms. The index stays within 0 to 2, because the count goes back to 0 as soon as it
    // reaches 3. The caller holds the send lock, which guards the stamp.
    m_nSamples[m_nSampleCount++] = (nowMilliseconds() - m_nHeartSendTime) / 2;
    // The very first sample is shown at once, so the indicator need not wait for a full set. After
    // that it changes with every third acknowledgement, about every 30 seconds when heartbeats are
    // 10 seconds apart.
    if (m_nSampleCount < 3 && !m_bFirstSample)
        return;
    // On the first sample the other two slots are still 0 and would pull the mean down, so it is
    // used alone. Later samples of 40, 60 and 110 give 210 / 3 = 70.
    m_nAverage = m_bFirstSample ? m_nSamples[0] : (m_nSamples[0] + m_nSamples[1] + m_nSamples[2]) / 3;
    m_bFirstSample = false;
    showNetStateBtn(m_nAverage);
    // The set is used up, and the next one starts again at slot 0. The next heartbeat sent in the
    // world fills the send time again.
    m_nHeartSendTime = 0;
    m_nSampleCount = 0;
    m_nSamples[0] = m_nSamples[1] = m_nSamples[2] = 0;
    m_nAverage = 0;
}

void CGameState::showNetStateBtn(int milliseconds)
{
    UI* main = UIManager::Instance()->findUI(kMainMapUI);
    UI* fast = uiparts::part(main, kNetFast);
    UI* normal = uiparts::part(main, kNetNormal);
    UI* slow = uiparts::part(main, kNetSlow);
    // All three parts must be there before one is touched, so the indicator is not left with two
    // of them showing.
    if (!fast || !normal || !slow || milliseconds < 0)
        return;
    // The three conditions do not overlap and leave no gap, so exactly one part shows: 100 is
    // fast, 101 to 299 normal, 300 slow.
    fast->setVisible(milliseconds <= 100);
    normal->setVisible(milliseconds > 100 && milliseconds < 300);
    slow->setVisible(milliseconds >= 300);
}

// ---- messages ---------------------------------------------------------------------------

void CGameState::onSelPlayerResult(int result)
{
    // Closed before anything else is checked, so the waiting box goes away whatever the result is.
    CWaitingUI::instance()->Close();
    GameScene* scene = GameScene::GetScene();
    if (!scene)
        return;
    if (result == 0) {
        OnRoleSelected(g_lastPlayerID, false);
        // The Chosen steps run while the old state is still current; the change to loading comes
        // after them.
        core::run(core::Phase::Chosen);
        scene->ChangeState(GAME_STATE_LOADING);
        // Checks that the change really took place. If another state is current, the load type and
        // the connection are left as they were.
        if (dynamic_cast<CLoadingState*>(scene->GetState())) {
            // 0 marks the coming map change as the entry into the world, not a change inside it.
            CLoadingState::setLoadType(0);
            g_Net.skipOneFrame();
            g_Net.waitUntilReceived(kChangeMapId);
        }
        return;
    }
    // The login state's entry closes every box: the explanation opens after it.
    scene->ChangeState(GAME_STATE_LOGIN);
    // Other non-zero results also lead back to the login state, but without a box.
    if (result == -1 || result == -2 || result == -3) {
        CText* text = CText::Instance();
        MessageBoxUI::UIMessageBox(text->GetText(36), text->GetText(114), 1);
    }
}

void pk::OnGS2U_SelPlayerResult(pk::GS2U_SelPlayerResult* msg)
{
    // A null message is dropped here, so the static method only deals with a plain result value.
    if (msg)
        CGameState::onSelPlayerResult(msg->result);
}

void pk::OnPlayerKickOuted(pk::PlayerKickOuted* msg)
{
    if (msg)
        CGameState::onKickOut(msg->reason);
}

void pk::OnGS2U_HeartBeatAck(pk::GS2U_HeartBeatAck* msg)
{
    if (msg)
        CGameState::onHeartBeatAck();
}

void MessageBoxFunKickOut(enMSG, void*, void*)
{
    // The pressed button does not matter. The scene is looked up again because the box may be
    // answered long after it was opened.
    if (GameScene* scene = GameScene::GetScene())
        scene->ChangeState(GAME_STATE_LOGIN);
}

void CGameState::onKickOut(int reason)
{
    // The connection is closed before a box opens. For reasons 0 to 3 the run state stays current,
    // and its updates go on, until the player answers the box.
    g_Net.closeSocket();
    // Text numbers indexed by the reason: 0 takes 116, 1 takes 939, 2 takes 940 and 3 takes 1480.
    // A new entry needs the range check below widened with it.
    static const int kTexts[] = {116, 939, 940, 1480};
    if (reason >= 0 && reason <= 3) {
        CText* text = CText::Instance();
        MessageBoxUI::UIMessageBox(text->GetText(36), text->GetText(kTexts[reason]), 1, MessageBoxFunKickOut, nullptr,
                                   nullptr);
    } else if (reason == 4) {
        // Reason 4 opens no message box here; the ArenaLeft step takes its place.
        core::run(core::Phase::ArenaLeft);
    }
    // Runs for every reason, also for values outside 0 to 4, which get neither a box nor the arena
    // step.
    core::run(core::Phase::KickedOut);
}

// ---- leaving ---------------------------------------------------------------------------

void CGameState::OnDestroy()
{
    Log::GetInstance()->info_out("CGameState::OnDestroy begin");
    // Also when the counter is already back at 0 but the window waits for
    // the next update to close: it goes before the modules are torn down.
    endLoading();

    // The modules go first, while the UI manager and the UI root still hold their windows.
    // Clearing the UI before this would leave the steps working on windows that are gone.
    core::run(core::Phase::Leaving);

    UIManager::Instance()->clear();
    // Takes away what is still attached after the manager was cleared. The root node itself stays,
    // and it may be null when there is no UI to empty.
    if (eng::Node* root = GameScene::GetUI())
        root->removeAllChildrenWithCleanup(true);

    Log::GetInstance()->info_out("CGameState::OnDestroy end");
    // Written after the whole tear-down, so the list shows the textures that are still cached once
    // the world is gone.
    eng::TextureCache::getInstance()->dumpCachedTextureInfo();
}
