// Dungeons, challenges and arenas: sweeps, the guard instance, the random
// dungeon, the tower, the gate challenge, the world-boss and seasonal rankings,
// the masters tournament, the cross-server arena and the NPC of a dungeon.
#include "BaseModule/Navigation/CAutoCopyMapModule.h"
#include "UI/CWaitingUI.h"
#include "app/RootScene.h"
#include "game/HeroAndTips.h"
#include "game/map/MapSettingCfg.h"
#include "gameui/copymap/CWipeoutUI.h"
#include "gameui/copymap/CZhuXianTaUI.h"
#include "gameui/copymap/randCopyMapUI.h"
#include "gameui/copymap/shouHuUI.h"
#include "gameui/main/CIconRemindPage.h"
#include "gameui/servicefight/ServiceFightAwardUI.h"
#include "gameui/servicefight/ServiceFightInfo.h"
#include "gameui/servicefight/ServiceFightRank.h"
#include "gameui/servicefight/ServiceFightRankKing.h"
#include "gameui/servicefight/ServiceFightRegisterUI.h"
#include "gameui/teamfight/TeamFightPoints.h"
#include "gameui/top/CGaoShouDuiZhanBiaoUI.h"
#include "gameui/top/CGaoShouTopUi.h"
#include "gameui/worldboss/ActiveWorldBossRank.h"
#include "protocol/handlers/HandlerSupport.h"
#include "protocol/pk_player_dungeons.h"
#include "protocol/pk_player_rankings.h"

namespace {

// One accessor for the boss, Christmas and beast handlers, so they all fill and show the same
// object.
ActiveWorldBossRank& worldBossRank() { return Singleton<ActiveWorldBossRank, Tag_Singleton_Auto>::instance(); }

// Used where a run of sweeps stops: after the last success and on refusal -4. The remaining count
// is set before the update, which takes the settings of the map just swept.
void refreshSweep(int copyMapId)
{
    CWipeoutUI* sweep = CWipeoutUI::instance();
    sweep->setRemainWipeOutCount();
    sweep->update(MapSettingCfg::instance()->getMapSettingCfgData(copyMapId));
}

}  // namespace

namespace pk {

// ---- dungeons ----------------------------------------------------------------------------

void OnGS2U_MopUpResult(GS2U_MopUpResult* msg)
{
    // Must come before the switch: a continuing chain opens the indicator again further down, and
    // closing it later would hide it while the next answer is still pending.
    handlers::closeWaiting();
    CWipeoutUI* sweep = CWipeoutUI::instance();
    switch (msg->result) {
    case 1: {
        const int mode = sweep->getWipeOutType();
        // Counts the confirmed sweep before the test below. In mode 2 with 3 left this leaves 2
        // and another sweep is sent; with 1 left it leaves 0 and the run ends with the refresh and
        // the tip.
        sweep->wipeOutActiveDecOne();
        // Below 0 (a sweep-all begun at 0) the chain runs until the server refuses.
        if (mode == 2 && sweep->getRemainWipeOutActiveCount() != 0) {
            // The next sweep is requested only once the server has confirmed the previous one, so
            // a single request is open at a time and a refusal stops the chain by itself.
            U2GS_MopUp next{};
            next.copyMapId = msg->copyMapId;
            next.Send();
            // Shown again for the new request, since the top of this handler closed it.
            CWaitingUI::instance()->Open();
        } else if (mode == 1 || mode == 2) {
            refreshSweep(msg->copyMapId);
            game::showTextTip(926);
        }
        break;
    }
    // The one refusal that also refreshes the window; the others show their tip and leave it as it
    // stands.
    case -4:
        refreshSweep(msg->copyMapId);
        game::showTextTip(931);
        break;
    default:
        game::showCodeTip("OnGS2U_MopUpResult", {{-2, 932}, {-3, 930}, {-5, 927}, {-6, 929}, {-7, 928}}, msg->result);
    }
    // Sent after every answer, success or refusal, and so also between two sweeps of a chain.
    U2GS_QueryMyCopyMapCD query{};
    query.Send();
}

void OnGS2U_EnterShouHuResult(GS2U_EnterShouHuResult* msg)
{
    // Only 1 counts as success and opens the guard window; any other value goes to the table of
    // codes.
    if (msg->result == 1)
        shouHuUI::Instance()->showGuardWindow(true);
    else
        game::showCodeTip("OnGS2U_EnterShouHuResult", {{-1, 1131}, {-2, 1132}, {-3, 1180}}, msg->result);
}

void OnGS2U_ShouHuResult(GS2U_ShouHuResult* msg)
{
    // The window receives the wave, the next wave, the number and the seconds in this order, and
    // OnGS2U_ShouHuFinish takes the tip away again.
    shouHuUI::Instance()->updateGuardTipText(msg->wave, msg->nextWave, msg->number, msg->seconds);
}
void OnGS2U_ShouHuFinish(GS2U_ShouHuFinish*) { shouHuUI::Instance()->hideGuardTipUI(); }
void OnGS2U_ShouHuAwardResult(GS2U_ShouHuAwardResult*) {}

void OnGS2U_EnterRandCopyMap(GS2U_EnterRandCopyMap* msg)
{
    // Only refusal -1 has a text here; a successful entry needs no further step in this handler.
    game::showCodeTip("OnGS2U_EnterRandCopyMap", {{-1, 443}}, msg->result);
}
// The message's contents are not used: its arrival alone shows the window.
void OnGS2U_RequestEnterRandCopyMap(GS2U_RequestEnterRandCopyMap*) { randCopyMapUI::instance()->show(true); }

// The three messages of this feature go unchanged to one singleton, which makes all the decisions
// about them.
void OnGS2U_EnterZXTResult(GS2U_EnterZXTResult* msg) { CZhuXianTaUI::instance()->OnGS2U_EnterZXTResult(msg); }
void OnGS2U_RequestZXTDataResult(GS2U_RequestZXTDataResult* msg)
{
    CZhuXianTaUI::instance()->OnGS2U_RequestZXTDataResult(msg);
}
void OnGS2U_RequestResetZXTResult(GS2U_RequestResetZXTResult* msg)
{
    CZhuXianTaUI::instance()->OnGS2U_RequestResetZXTResult(msg);
}
// The number and the challenge result go to the same object, by way of two different methods.
void OnGS2U_tianguanNum_Result(GS2U_tianguanNum_Result* msg) { TeamFightPoints::getInstance()->onGS2U_Result(msg); }
void OnGS2U_tianguanChallenge_Result(GS2U_tianguanChallenge_Result* msg)
{
    TeamFightPoints::getInstance()->showResult(msg);
}

// ---- world boss and seasonal rankings ----------------------------------------------------

void OnGS2U_RankList_New(GS2U_RankList_New* msg)
{
    // The list is set before the window is shown, so it opens on the new ranking. The two seasonal
    // rankings below keep the same order.
    worldBossRank().SetRankData(*msg);
    worldBossRank().Show(true);
}
void OnGS2U_ChristmasIconShow(GS2U_ChristmasIconShow* msg) { worldBossRank().showChristmasIcon(msg->show); }
void OnGS2U_ChristmasRankList_Result(GS2U_ChristmasRankList_Result* msg)
{
    worldBossRank().SetChristmasRankData(*msg);
    worldBossRank().showChristmasRankUI();
}
void OnGS2U_ViewBeastRankResult(GS2U_ViewBeastRankResult* msg)
{
    // The beast messages feed the new-year ranking and icon of the shared ranking object; the
    // names differ but the path is the same.
    worldBossRank().SetNewYearRankData(*msg);
    worldBossRank().showNewYearRankUI();
}
void OnGS2U_IsInBeastActive(GS2U_IsInBeastActive* msg) { worldBossRank().showNewYearIcon(msg->state); }

// ---- masters -----------------------------------------------------------------------------

void OnGS2U_MasterTop(GS2U_MasterTop* msg) { CGaoShouTopUi::instance()->OnGS2U_LoadTopGAOSHOUPlayer(msg); }
// Nothing is read from the message: its arrival calls the method directly, without waiting for a
// tap.
void OnGS2U_StartMasterBattle(GS2U_StartMasterBattle*) { CGaoShouDuiZhanBiaoUI::instance()->btnEnterDuiZhan(); }
void OnGS2U_MasterPlayerRelationList(GS2U_MasterPlayerRelationList* msg)
{
    CGaoShouDuiZhanBiaoUI::instance()->OnGS2U_LoadGaoShouDuiZhanBiao(msg);
}
void OnGS2U_MasterReadyRemainTimer(GS2U_MasterReadyRemainTimer* msg)
{
    // Only the time changes; the list that OnGS2U_MasterPlayerRelationList loaded into the same
    // window is not touched.
    CGaoShouDuiZhanBiaoUI::instance()->setRemainTime(msg->timeLeft);
}

void OnGS2U_MasterErollResult(GS2U_MasterErollResult* msg)
{
    // Success is exactly 1 and is remembered in the window. A refusal shows its tip and leaves
    // that flag as it was, so an earlier success is not undone here.
    if (msg->result == 1) {
        game::showTextTip(881);
        CGaoShouDuiZhanBiaoUI::instance()->setIsApplySuccess(true);
        return;
    }
    // The text ids follow no order, so each code needs its own pair: -2 shows 886 while -4 shows
    // 884.
    game::showCodeTip("OnGS2U_MasterErollResult",
                      {{-1, 143}, {-2, 886}, {-3, 885}, {-4, 884}, {-5, 1285}, {-6, 1287}, {-7, 1286}}, msg->result);
}

// A failure shows its tip and adds no icon; the masters icon is added once.
void OnGS2U_EnterMasterMap(GS2U_EnterMasterMap* msg)
{
    if (msg->result < 0) {
        game::showCodeTip("OnGS2U_EnterMasterMap",
                          {{-1, 1288}, {-2, 1289}, {-3, 1290}, {-4, 1291}, {-5, 1292}, {-6, 1321}}, msg->result);
        return;
    }
    // Reached by every result from 0 upwards, unlike the enrolment, where only 1 is a success.
    CIconRemindPage* icons = CIconRemindPage::instance();
    if (!icons->isHaveIcon(Icon_DuiZhan))
        icons->addIcon(Icon_DuiZhan, nullptr);
}

void OnGS2U_LeaveMaster(GS2U_LeaveMaster* msg)
{
    // Only state 0 hides the button; other values change nothing.
    if (msg->state == 0)
        CGaoShouDuiZhanBiaoUI::instance()->ShowBattleMainBtn(false);
}

// ---- cross-server arena ------------------------------------------------------------------

void OnGS2U_playerAcrossChallengeData(GS2U_playerAcrossChallengeData* msg)
{
    // The arena is split over several objects. This one takes what leads up to a fight: the
    // challenge data, applying, entering and the remaining time.
    ServiceFightRegisterUI::instance()->OnGS2U_playerAcrossChallengeData(msg);
}
// The top five and the full ranking go to different objects, so neither handler refreshes the
// other's display.
void OnGS2U_sculptureTopFive(GS2U_sculptureTopFive* msg) { ServiceFightInfo::instance()->OnGS2U_sculptureTopFive(msg); }
void OnGS2U_AcrossChallengeTop(GS2U_AcrossChallengeTop* msg)
{
    ServiceFightRank::instance()->OnGS2U_AcrossChallengeTop(msg);
}
void OnGS2U_applyAcrossChallengeResult(GS2U_applyAcrossChallengeResult* msg)
{
    ServiceFightRegisterUI::instance()->OnGS2U_applyAcrossChallengeResult(msg);
}
void OnGS2U_canEnterAcrossChallenge(GS2U_canEnterAcrossChallenge* msg)
{
    ServiceFightRegisterUI::instance()->OnGS2U_canEnterAcrossChallenge(msg);
}
void OnGS2U_applyEnterAcrossMapResult(GS2U_applyEnterAcrossMapResult* msg)
{
    ServiceFightRegisterUI::instance()->OnGS2U_applyEnterAcrossMapResult(msg);
}
void OnGS2U_remainTime(GS2U_remainTime* msg) { ServiceFightRegisterUI::instance()->OnGS2U_remainTime(msg); }
// Past kings have an object of their own, separate from the current ranking.
void OnGS2U_maxKingHistory(GS2U_maxKingHistory* msg) { ServiceFightRankKing::instance()->OnGS2U_maxKingHistory(msg); }
void OnGS2U_acrossMapLookInfo(GS2U_acrossMapLookInfo* msg)
{
    // The award window takes the messages from inside the arena: the look information, the
    // settlement and a player's death.
    ServiceFightAwardUI::instance()->OnGS2U_acrossMapLookInfo(msg);
}
void OnGS2U_acrossSettleAccounts(GS2U_acrossSettleAccounts* msg)
{
    ServiceFightAwardUI::instance()->OnGS2U_acrossSettleAccounts(msg);
}
void OnGS2U_acrossChallengePlayerDead(GS2U_acrossChallengePlayerDead* msg)
{
    ServiceFightAwardUI::instance()->OnGS2U_acrossChallengePlayerDead(msg);
}

// ---- territory, guild fight and guild beast ----------------------------------------------

void OnGS2U_RequestNpcIDByCopyMapID(GS2U_RequestNpcIDByCopyMapID* msg)
{
    // The module may be absent, in which case the answer is let go without a log line. When it is
    // there, only the NPC id comes from the message; the first argument is fixed at 0.
    if (CAutoCopyMapModule* autoCopy = RootScene::getAutoCopyMapModule(); autoCopy && msg)
        autoCopy->setNPCID(0, msg->id);
}
}  // namespace pk
