#include "app/CGameState.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <iterator>

#include "BaseModule/Combat/CombatModule.h"
#include "BaseModule/Combat/SkillFilterModule.h"
#include "BaseModule/Guide/GuideModule.h"
#include "BaseModule/ImageCenter/ImageCenter.h"
#include "BaseModule/Navigation/CAutoCopyMapModule.h"
#include "BaseModule/Navigation/NavigationModule.h"
#include "BaseModule/Scenario/ScenarioModule.h"
#include "CustomerCenter/CustomerCenter.h"
#include "EliminateGame/CEliminateGame.h"
#include "EliminateGame/CEliminateRank.h"
#include "MagicSystem/CMagicSystemUI.h"
#include "PelmoFriend/CFriendMainPeLmoUI.h"
#include "SevenStar/CSevenStarsMainUI.h"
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
#include "app/GameScene.h"
#include "app/SceneInstance.h"
#include "app/Variant.h"
#include "common/crash/GoogleBreakPad.h"
#include "common/tables/CText.h"
#include "common/util/CCMemoryMonitor.h"
#include "common/util/Log.h"
#include "engine/TextureCache.h"
#include "engine/Time.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CChangePlayerModel.h"
#include "game/item/CItemCD.h"
#include "game/item/CPlayerEquipment.h"
#include "game/item/ItemMgr.h"
#include "game/login/CDisconnectionLoginState.h"
#include "game/map/Map.h"
#include "game/sfx/CFirework.h"
#include "game/task/CTaskMgr.h"
#include "gameui/acupoint/CAcupointUI.h"
#include "gameui/bag/CItemGetUI.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/bag/SmallBag.h"
#include "gameui/battle/CBattleUI.h"
#include "gameui/birthchart/CBirthChartUI.h"
#include "gameui/chat/CChat.h"
#include "gameui/compound/CompoundUI.h"
#include "gameui/consale/CConSalesBank.h"
#include "gameui/convoy/ConvoyUI.h"
#include "gameui/copymap/CCopyMapSAUI.h"
#include "gameui/copymap/CCopyProgressUI.h"
#include "gameui/copymap/CWipeoutUI.h"
#include "gameui/copymap/CZhuXianTaUI.h"
#include "gameui/copymap/randCopyMapUI.h"
#include "gameui/copymap/shouHuUI.h"
#include "gameui/daily/CDailyUI.h"
#include "gameui/equip/EquipTreeUI.h"
#include "gameui/equip/EquipmentTips.h"
#include "gameui/faction/CFaction.h"
#include "gameui/fashion/CFashionUI.h"
#include "gameui/flower/CFlowersUI.h"
#include "gameui/friend/CFriend.h"
#include "gameui/friend/CFriendRemarkUI.h"
#include "gameui/friend/CFriendTeamAdditionUI.h"
#include "gameui/friend/CFriendUI.h"
#include "gameui/friend/FriendAudioTalkUI.h"
#include "gameui/gamecenter/MFGameCenterUI.h"
#include "gameui/gangwar/MFGangWarUI.h"
#include "gameui/gold/GoldUI.h"
#include "gameui/guild/CGuildUI.h"
#include "gameui/guild/Guild.h"
#include "gameui/guild/Guild_FeedingUI.h"
#include "gameui/guild/TerritoryUI.h"
#include "gameui/hangup/CHangUpUI.h"
#include "gameui/jigsaw/CJigsawTopUi.h"
#include "gameui/jigsaw/CJigsawUI.h"
#include "gameui/ladder/CLadderUI.h"
#include "gameui/login/CBoundPhone.h"
#include "gameui/login/LoginBack.h"
#include "gameui/login/MFLoginQueue.h"
#include "gameui/mail/CMAILMgr.h"
#include "gameui/main/BuffListUI.h"
#include "gameui/main/CBeaconMainUI.h"
#include "gameui/main/CDirectHandleUI.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/main/CIconRemindPage.h"
#include "gameui/main/CMainUIMove.h"
#include "gameui/main/CTargetHeadMenu.h"
#include "gameui/main/MFLevelPrompt.h"
#include "gameui/main/MFTimeAndBattery.h"
#include "gameui/main/SkillTips.h"
#include "gameui/mall/CBazzar.h"
#include "gameui/mall/CBazzarItem.h"
#include "gameui/map/CWorldMiniMap.h"
#include "gameui/mount/CHeroMount.h"
#include "gameui/mount/CMountUI.h"
#include "gameui/npc/CNPCMissionUI.h"
#include "gameui/peak/CPeakLevel.h"
#include "gameui/pet/CHeroPet.h"
#include "gameui/pet/CPetUI.h"
#include "gameui/playerinfo/CCheckPlayerUI.h"
#include "gameui/playerinfo/CPlayerExplain.h"
#include "gameui/playerinfo/CPlayerInfoUI.h"
#include "gameui/playerinfo/PlayerEquipUI.h"
#include "gameui/playerinfo/PlayerInfoEquipUI.h"
#include "gameui/playerinfo/PlayerPersonalInfoBase.h"
#include "gameui/playerinfo/PlayerPersonalInfoCheck.h"
#include "gameui/playerinfo/PlayerPersonalInfoHeadSet.h"
#include "gameui/playermenu/CPlayerMenu.h"
#include "gameui/playingcard/CPlayingCardUI.h"
#include "gameui/practice/PracticeUI.h"
#include "gameui/quiz/CQuestionAndAnswerUI.h"
#include "gameui/quiz/CQuestionManager.h"
#include "gameui/recharge/CRechargEditBraskoUI.h"
#include "gameui/recharge/CRechargeEditUI.h"
#include "gameui/recharge/CRechargeUI_Android_TW.h"
#include "gameui/servicefight/ServiceFight.h"
#include "gameui/servicefight/ServiceFightAwardUI.h"
#include "gameui/setting/CSystemSetUI.h"
#include "gameui/shop/CNpcHonorAndCreditStore.h"
#include "gameui/shop/CNpcItemStore.h"
#include "gameui/shop/MFCreditsShop.h"
#include "gameui/shop/NpcStore.h"
#include "gameui/shop/TokenStore.h"
#include "gameui/shortcut/CShortPage.h"
#include "gameui/specialskill/CSpecialSkillUI.h"
#include "gameui/spirit/CSpiritMainUI.h"
#include "gameui/spreader/spreaderUI.h"
#include "gameui/story/CStoryUI.h"
#include "gameui/talent/CTalentUI.h"
#include "gameui/task/CMissionUI.h"
#include "gameui/team/CTeam_logicCfg.h"
#include "gameui/team/TeamUI.h"
#include "gameui/teamfight/TeamFightPoints.h"
#include "gameui/teamfight/TeamFightRank.h"
#include "gameui/top/CGaoShouDuiZhanBiaoUI.h"
#include "gameui/top/CGaoShouTopUi.h"
#include "gameui/top/CTopUi.h"
#include "gameui/trade/CPlayerTrade.h"
#include "gameui/vip/CVIPUI.h"
#include "gameui/welfare/CGiftShortUI.h"
#include "gameui/welfare/CGoldTreeUI.h"
#include "gameui/welfare/CGrowUpUI.h"
#include "gameui/welfare/CLevelGiftUI.h"
#include "gameui/welfare/COfflineExpAddUI.h"
#include "gameui/welfare/CPrayUI.h"
#include "gameui/welfare/CSevenDaysUI.h"
#include "gameui/welfare/CWelfareUI.h"
#include "gameui/welfare/MFPrizeDrawCenter.h"
#include "gameui/welfare/MFShareWeiboUI.h"
#include "gameui/welfare/OnlineLotteryUI.h"
#include "gameui/welfare/OnlineSurveyUI.h"
#include "gameui/worldboss/ActiveWorldBossJoinUI.h"
#include "protocol/GameConnection.h"
#include "protocol/pk_player.h"
#include "update/UpdateMessage.h"
#include "update/updateGlobal.h"

int g_lastHeartTime = 0;

namespace {

constexpr int kChangeMapId = 728;
constexpr int kHeartSeconds = 10;

// Platforms whose regional recharge screen runs every frame.
bool isRegionalRechargeUpdated(int platform)
{
    return platform == 337 || platform == 3370 || platform == 1811 || platform == 1881;
}

void logStep(const char* text) { Log::PrintAndroidErrorLog(text); }

// One module of the world: what entering the world sets up (after its log
// line, when it has one) and what leaving it tears down.
struct WorldModule {
    const char* name;
    const char* logLine = nullptr;
    void (*setUp)() = nullptr;
    void (*tearDown)() = nullptr;
};

// The world's modules. Entering the world walks the table forward, leaving
// it walks the table backwards. The modules that entering sets up are torn
// down among the first and in the same order (first in, first out), so their
// set-ups have rows of their own at the top and their teardowns stand with
// the others, from the module torn down last to the one torn down first. A
// new module takes one row at the end: set up last, torn down first.
const WorldModule kWorldModules[] = {
    // ---- set up on entering the world, in this order
    {.name = "ActorManager",
     .logLine = "GameScene::GetActorManager()->onGameStateEnter()",
     .setUp =
         [] {
             if (ActorManager* actors = GameScene::GetActorManager())
                 actors->onGameStateEnter();
         }},
    {.name = "CGameMainUI",
     .logLine = "CGameMainUI::instance()->Load()",
     .setUp = [] { CGameMainUI::instance()->Load(); }},
    {.name = "ScenarioModule",
     .logLine = "ScenarioModule::instance().Initialize()",
     .setUp = [] { ScenarioModule::instance().Initialize(); }},
    {.name = "SceneInstance",
     .logLine = "SceneInstance::instance().Initialize()",
     .setUp = [] { SceneInstance::instance().Initialize(); }},
    {.name = "GuideModule",
     .logLine = "GuideModule::instance().Initialize()",
     .setUp = [] { GuideModule::instance().Initialize(); }},
    {.name = "CShortPage", .setUp = [] { CShortPage::instance(); }},
    {.name = "CSystemSetUI", .setUp = [] { CSystemSetUI::instance()->load(); }},
    {.name = "UpdateMessage", .setUp = [] { UpdateMessage::instance()->load(); }},
    {.name = "CRechargeUI_Android_TW",
     .setUp =
         [] {
             if (isRegionalRechargePlatform(updateGlobal::getInstance()->m_platformId))
                 CRechargeUI_Android_TW::instance()->init();
         }},
    {.name = "CPlayingCardUI",
     .logLine = "CGameMainUI::instance()->Load()",
     .setUp = [] { CPlayingCardUI::instance()->request_state(); }},
    // ---- torn down on leaving it, from the last (top) to the first (bottom)
    {.name = "CMainUIOpenCloseHandle", .tearDown = [] { CMainUIOpenCloseHandle::instance()->UnInit(); }},
    {.name = "PracticeUI", .tearDown = [] { PracticeUI::getInstance()->unInit(); }},
    {.name = "CBirthChartUI", .tearDown = [] { CBirthChartUI::shareInstance()->unInit(); }},
    {.name = "Guild_FeedingUI", .tearDown = [] { Guild_FeedingUI::instance()->uninit(); }},
    {.name = "ServiceFight", .tearDown = [] { ServiceFight::destroy(); }},
    {.name = "PlayerPersonalInfoHeadSet", .tearDown = [] { PlayerPersonalInfoHeadSet::getInstance()->destory(); }},
    {.name = "PlayerPersonalInfoCheck", .tearDown = [] { PlayerPersonalInfoCheck::getInstance()->destory(); }},
    {.name = "PlayerPersonalInfoBase", .tearDown = [] { PlayerPersonalInfoBase::getInstance()->destory(); }},
    {.name = "TeamFightRank", .tearDown = [] { TeamFightRank::getInstance()->destroy(); }},
    {.name = "TeamFightPoints", .tearDown = [] { TeamFightPoints::getInstance()->destory(); }},
    {.name = "FriendAudioTalkUI", .tearDown = [] { FriendAudioTalkUI::getInstance()->destory(); }},
    {.name = "CStoryUI", .tearDown = [] { CStoryUI::instance()->unInit(); }},
    {.name = "CEliminateRank", .tearDown = [] { CEliminateRank::instance()->unInit(); }},
    {.name = "CEliminateGame", .tearDown = [] { CEliminateGame::instance()->unInit(); }},
    {.name = "CPeakLevel", .tearDown = [] { CPeakLevel::instance()->unInit(); }},
    {.name = "CFriendRemarkUI", .tearDown = [] { CFriendRemarkUI::instance()->unInit(); }},
    {.name = "CPlayerExplain", .tearDown = [] { CPlayerExplain::instance()->unInit(); }},
    {.name = "CWaitingUI", .tearDown = [] { CWaitingUI::instance()->unInit(); }},
    {.name = "TerritoryUI", .tearDown = [] { TerritoryUI::ShareInstance()->UnInit(); }},
    {.name = "CSevenStarsMainUI", .tearDown = [] { CSevenStarsMainUI::instance()->unInit(); }},
    {.name = "MFPrizeDrawCenter", .tearDown = [] { MFPrizeDrawCenter::ShareInstance()->UnInit(); }},
    {.name = "MFCreditsShop", .tearDown = [] { MFCreditsShop::ShareInstance()->unInit(); }},
    {.name = "CNpcHonorAndCreditStore", .tearDown = [] { CNpcHonorAndCreditStore::instance()->uninit(); }},
    {.name = "CJigsawTopUi", .tearDown = [] { CJigsawTopUi::instance()->uninit(); }},
    {.name = "CFashionUI", .tearDown = [] { CFashionUI::instance()->unInit(); }},
    {.name = "CJigsawUI", .tearDown = [] { CJigsawUI::instance()->unInit(); }},
    {.name = "randCopyMapUI", .tearDown = [] { randCopyMapUI::instance()->uninit(); }},
    {.name = "CAutoCopyMapModule",
     .tearDown =
         [] {
             if (CAutoCopyMapModule* autoCopy = GameScene::getAutoCopyMapModule())
                 autoCopy->UnInit();
         }},
    {.name = "CPlayerMenu", .tearDown = [] { CPlayerMenu::instance()->unInit(); }},
    {.name = "COfflineExpAddUI", .tearDown = [] { COfflineExpAddUI::instance()->unInit(); }},
    {.name = "MFGameCenterUI", .tearDown = [] { MFGameCenterUI::ShareInstance()->Uninit(); }},
    {.name = "spreaderUI", .tearDown = [] { spreaderUI::Instance()->uninit(); }},
    {.name = "MFLoginQueue", .tearDown = [] { MFLoginQueue::shareInstance()->unInit(); }},
    {.name = "MFLevelPrompt", .tearDown = [] { MFLevelPrompt::shareInstance()->unInit(); }},
    {.name = "CAcupointUI", .tearDown = [] { CAcupointUI::instance()->unInit(); }},
    {.name = "CFlowersUI", .tearDown = [] { CFlowersUI::built()->unInit(); }},
    {.name = "CGrowUpUI", .tearDown = [] { CGrowUpUI::instance()->unInit(); }},
    {.name = "shouHuUI", .tearDown = [] { shouHuUI::Instance()->unInit(); }},
    {.name = "CGiftShortUI", .tearDown = [] { CGiftShortUI::instance()->unInit(); }},
    {.name = "CPlayingCardUI", .tearDown = [] { CPlayingCardUI::instance()->unInit(); }},
    {.name = "CZhuXianTaUI", .tearDown = [] { Singleton<CZhuXianTaUI>::instance().unInit(); }},
    {.name = "CPrayUI", .tearDown = [] { CPrayUI::instance()->uninit(); }},
    {.name = "CBoundPhone", .tearDown = [] { CBoundPhone::instance()->unInit(); }},
    {.name = "CLevelGiftUI", .tearDown = [] { CLevelGiftUI::instance()->unInit(); }},
    {.name = "CDirectHandleUI", .tearDown = [] { CDirectHandleUI::instance()->unInit(); }},
    {.name = "CBattleUI", .tearDown = [] { CBattleUI::instance()->unInit(); }},
    {.name = "CVIPUI", .tearDown = [] { CVIPUI::instance()->unInit(); }},
    {.name = "CDailyUI", .tearDown = [] { CDailyUI::instance()->unInit(); }},
    {.name = "CCopyMapSAUI", .tearDown = [] { CCopyMapSAUI::instance()->unInit(); }},
    {.name = "CCopyProgressUI", .tearDown = [] { CCopyProgressUI::instance()->unInit(); }},
    {.name = "CRechargeUI_Android_TW",
     .tearDown =
         [] {
             if (isRegionalRechargePlatform(updateGlobal::getInstance()->m_platformId))
                 CRechargeUI_Android_TW::instance()->uninit();
         }},
    {.name = "MFShareWeiboUI", .tearDown = [] { MFShareWeiboUI::shareInstance()->unInit(); }},
    {.name = "CustomerCenter", .tearDown = [] { CustomerCenter::instance()->close(); }},
    {.name = "CFriendMainPeLmoUI", .tearDown = [] { CFriendMainPeLmoUI::instance()->uninit(); }},
    {.name = "CGoldTreeUI", .tearDown = [] { CGoldTreeUI::instance()->unInit(); }},
    {.name = "CSevenDaysUI", .tearDown = [] { CSevenDaysUI::instance()->uninit(); }},
    {.name = "MFGangWarUI", .tearDown = [] { MFGangWarUI::ShareInstance()->UnInit(); }},
    {.name = "MFTimeAndBattery", .tearDown = [] { MFTimeAndBattery::ShareInstance()->UnInit(); }},
    {.name = "CSpiritMainUI", .tearDown = [] { CSpiritMainUI::instance()->uninit(); }},
    {.name = "CTalentUI", .tearDown = [] { CTalentUI::instance()->uninit(); }},
    {.name = "CLadderUI", .tearDown = [] { CLadderUI::instance()->uninit(); }},
    {.name = "CBeaconMainUI", .tearDown = [] { CBeaconMainUI::instance()->uninit(); }},
    {.name = "CGaoShouDuiZhanBiaoUI", .tearDown = [] { CGaoShouDuiZhanBiaoUI::instance()->unInit(); }},
    {.name = "CGaoShouTopUi", .tearDown = [] { CGaoShouTopUi::instance()->uninit(); }},
    {.name = "CSpecialSkillUI", .tearDown = [] { CSpecialSkillUI::instance()->unInit(); }},
    {.name = "CFriendTeamAdditionUI", .tearDown = [] { CFriendTeamAdditionUI::instance()->unInit(); }},
    {.name = "OnlineLotteryUI", .tearDown = [] { OnlineLotteryUI::shareInstance()->unInit(); }},
    {.name = "CMagicSystemUI", .tearDown = [] { CMagicSystemUI::instance()->unInit(); }},
    {.name = "OnlineSurveyUI", .tearDown = [] { OnlineSurveyUI::instance()->uninit(); }},
    {.name = "CFaction", .tearDown = [] { CFaction::instance()->unInit(); }},
    {.name = "CWipeoutUI", .tearDown = [] { CWipeoutUI::instance()->unInit(); }},
    {.name = "CBazzarItem", .tearDown = [] { CBazzarItem::instance()->unInit(); }},
    {.name = "CCheckPlayerUI", .tearDown = [] { CCheckPlayerUI::instance()->unInit(); }},
    {.name = "CRechargeEditUI", .tearDown = [] { CRechargeEditUI::instance()->unInit(); }},
    {.name = "CTargetHeadMenu", .tearDown = [] { CTargetHeadMenu::instance()->unInit(); }},
    {.name = "CRechargEditBraskoUI", .tearDown = [] { CRechargEditBraskoUI::instance()->unInit(); }},
    {.name = "CTeam_logicCfg", .tearDown = [] { CTeam_logicCfg::Instance()->Uninitialize(); }},
    {.name = "CTopUi", .tearDown = [] { CTopUi::instance()->uninit(); }},
    {.name = "ConvoyUI",
     .tearDown =
         [] {
             if (ConvoyUI* convoy = ConvoyUI::Instance())
                 convoy->unInitUI();
         }},
    {.name = "CQuestionAndAnswerUI", .tearDown = [] { CQuestionAndAnswerUI::instance()->uninit(); }},
    {.name = "ActiveWorldBossJoinUI", .tearDown = [] { ActiveWorldBossJoinUI::instance().unInit(); }},
    {.name = "CCMemoryMonitor", .tearDown = [] { CCMemoryMonitor::sharedMemoryMonitor()->cleanMemoryWarning(); }},
    {.name = "CWelfareUI", .tearDown = [] { CWelfareUI::instance()->unInit(); }},
    {.name = "TeamUI", .tearDown = [] { TeamUI::Instance()->unInit(); }},
    {.name = "CItemGetUI", .tearDown = [] { CItemGetUI::instance()->unInit(); }},
    {.name = "CBazzar", .tearDown = [] { CBazzar::instance()->unInit(); }},
    {.name = "CMainUIMove", .tearDown = [] { CMainUIMove::instance()->unInit(); }},
    {.name = "CFriend", .tearDown = [] { CFriend::Instance()->unInit(); }},
    {.name = "EquipmentTips", .tearDown = [] { EquipmentTips::instance()->unInit(); }},
    {.name = "CPlayerTrade", .tearDown = [] { CPlayerTrade::instance()->unInit(); }},
    {.name = "CSystemMessageUI", .tearDown = [] { CSystemMessageUI::instance()->unInit(); }},
    {.name = "CWorldMiniMap", .tearDown = [] { CWorldMiniMap::instance()->Uninitialize(); }},
    {.name = "CombatModule", .tearDown = [] { CombatModule::instance().CleanAllCombatData(); }},
    {.name = "BuffListUI", .tearDown = [] { BuffListUI::instance()->unInit(); }},
    {.name = "ItemTipsUI", .tearDown = [] { ItemTipsUI::instance()->unInit(); }},
    {.name = "Guild", .tearDown = [] { Guild::instance()->Uninitialize(); }},
    {.name = "CNumberInputBox", .tearDown = [] { CNumberInputBox::instance()->Uninitialize(); }},
    {.name = "CHeroPet", .tearDown = [] { CHeroPet::instance()->unInit(); }},
    {.name = "CShortPage", .tearDown = [] { CShortPage::instance()->unInit(); }},
    {.name = "ItemBag", .tearDown = [] { ItemBag::instance()->dropWindows(); }},
    {.name = "CItemCD", .tearDown = [] { CItemCD::instance()->unInit(); }},
    {.name = "SkillFilterModule", .tearDown = [] { SkillFilterModule::instance()->Uninitialize(); }},
    {.name = "CMAILMgr", .tearDown = [] { CMAILMgr::Instance()->Uninitialize(); }},
    {.name = "CGuildUI", .tearDown = [] { CGuildUI::instance()->Uninitialize(); }},
    {.name = "CFriendUI", .tearDown = [] { CFriendUI::built()->Uninitialize(); }},
    {.name = "CSystemSetUI", .tearDown = [] { CSystemSetUI::instance()->unInit(); }},
    {.name = "PlayerInfoEquipUI", .tearDown = [] { PlayerInfoEquipUI::instance()->UnIntialize(); }},
    {.name = "PlayerEquipUI", .tearDown = [] { PlayerEquipUI::instance()->UnIntialize(); }},
    {.name = "EquipTreeUI", .tearDown = [] { EquipTreeUI::instance()->UnInitialize(); }},
    {.name = "CMountUI", .tearDown = [] { CMountUI::unInit(); }},
    {.name = "CompoundUI", .tearDown = [] { CompoundUI::instance()->release(); }},
    {.name = "CHeroMount", .tearDown = [] { CHeroMount::instance()->unInit(); }},
    {.name = "GuideModule", .tearDown = [] { GuideModule::instance().UnInitialize(); }},
    {.name = "CHangUpUI", .tearDown = [] { CHangUpUI::instance()->UnInitialize(); }},
    {.name = "SceneInstance", .tearDown = [] { SceneInstance::instance().UnInitialize(); }},
    {.name = "NavigationModule",
     .tearDown =
         [] {
             if (NavigationModule* navigation = GameScene::GetHeroNavigation())
                 navigation->UnInitialize();
         }},
    {.name = "CPlayerInfoUI", .tearDown = [] { CPlayerInfoUI::instance()->unInit(); }},
    {.name = "MessageTips", .tearDown = [] { MessageTips::instance()->unInit(); }},
    {.name = "SkillTips", .tearDown = [] { SkillTips::instance()->unInit(); }},
    {.name = "CMissionUI", .tearDown = [] { CMissionUI::Instance()->unInit(); }},
    {.name = "CPetUI", .tearDown = [] { CPetUI::unInit(); }},
    {.name = "CTaskMgr", .tearDown = [] { CTaskMgr::Instance()->unLoad(); }},
    {.name = "CChat", .tearDown = [] { CChat::instance()->unInit(); }},
    {.name = "CConSalesBank", .tearDown = [] { CConSalesBank::instance()->unInit(); }},
    {.name = "CIconRemindPage", .tearDown = [] { CIconRemindPage::instance()->unInit(); }},
    {.name = "CGameMainUI", .tearDown = [] { CGameMainUI::instance()->UnLoad(); }},
    {.name = "ScenarioModule", .tearDown = [] { ScenarioModule::instance().UnInitialize(); }},
    {.name = "CNPCMissionUI", .tearDown = [] { CNPCMissionUI::Instance()->UnLoad(); }},
    {.name = "Map",
     .tearDown =
         [] {
             if (Map* map = GameScene::GetMap())
                 map->unInitialize();
         }},
    {.name = "ActorManager",
     .tearDown =
         [] {
             if (ActorManager* actors = GameScene::GetActorManager())
                 actors->onGameStateLeave();
         }},
    {.name = "CNpcItemStore", .tearDown = [] { CNpcItemStore::instance()->release(); }},
    {.name = "TokenStore", .tearDown = [] { TokenStore::instance()->release(); }},
    {.name = "NpcStore", .tearDown = [] { NpcStore::instance()->release(); }},
    {.name = "SmallBag", .tearDown = [] { SmallBag::instance()->release(); }},
    {.name = "ItemMgr", .tearDown = [] { ItemMgr::instance()->Uninitialize(); }},
    {.name = "CPlayerEquipment", .tearDown = [] { CPlayerEquipment::instance()->Uninitialize(); }},
    {.name = "NavigationModule",
     .tearDown =
         [] {
             if (NavigationModule* navigation = GameScene::GetHeroNavigation())
                 navigation->CancelNavigation();
         }},
    {.name = "LoadingModule", .tearDown = [] { LoadingModule::instance().UnInitialize(); }},
    {.name = "Variant", .tearDown = [] { Variant::instance().Uninitialize(); }},
    {.name = "GoldUI", .tearDown = [] { GoldUI::Instance()->unInit(); }},
    {.name = "CQuestionManager", .tearDown = [] { CQuestionManager::instance()->clear(); }},
};

}  // namespace

CGameState::CGameState() = default;

CGameState::~CGameState() { OnDestroy(); }

int CGameState::nowMilliseconds()
{
    using namespace std::chrono;
    return static_cast<int>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// ---- entering -----------------------------------------------------------------------

void CGameState::EnterState()
{
    GameScene* scene = GameScene::GetScene();
    const time_t now = static_cast<time_t>(eng::Time::currentSeconds());
    tm local{};
    localtime_r(&now, &local);
    std::snprintf(m_szDumpName, sizeof m_szDumpName, "%d_%02d_%02d_%02d_%02d_%s_%d_%d_%d_%lld_by_dorquin_test",
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, m_szVersion,
                  updateGlobal::getInstance()->m_platformId, scene ? scene->getLoginServerID() : 0,
                  scene ? scene->getGameServerID() : 0, scene ? scene->getUserID() : 0LL);
    setCrashDumpWorldName(m_szDumpName);
    Log::GetInstance()->debug_out("print dump name----+++++++++++++++++++++++------------%s", m_szDumpName);

    for (const WorldModule& part : kWorldModules) {
        if (!part.setUp)
            continue;
        if (part.logLine)
            logStep(part.logLine);
        part.setUp();
    }

    pk::U2GS_lookSpecialData profile{};
    profile.playerId = scene ? scene->getUserID() : 0;
    profile.what = 1;
    profile.Send();
}

// ---- per frame ----------------------------------------------------------------------

void CGameState::OnUpdate(float dt)
{
    if (m_nLoadingCount == kLoadingEnds) {
        endLoading();
        m_nLoadingCount = 0;
    }
    CGameMainUI::instance()->update(dt);
    if (Map* map = GameScene::GetMap())
        map->update(dt);
    if (ActorManager* actors = GameScene::GetActorManager())
        actors->update(dt);
    if (NavigationModule* navigation = GameScene::GetHeroNavigation())
        navigation->Update(dt);
    if (CAutoCopyMapModule* autoCopy = GameScene::getAutoCopyMapModule())
        autoCopy->update(dt);
    CombatModule::instance().Update(dt);
    ScenarioModule::instance().Update(dt);
    CNPCMissionUI::Instance()->update(dt);
    GuideModule::instance().Update(dt);
    CItemCD::instance()->updateCD(dt);
    CDailyUI::instance()->check_notify(dt);
    CChat::instance()->onTrumpetUpdate(dt);
    CQuestionAndAnswerUI::instance()->update(dt);
    CPlayingCardUI::instance()->update(dt);
    CPrayUI::instance()->update(dt);
    CPlayerInfoUI::instance()->update(dt);
    MFLevelPrompt::shareInstance()->update(dt);
    MessageTips::instance()->update(dt);
    CFirework::instance()->update(dt);
    CSevenStarsMainUI::instance()->update(dt);
    CChangePlayerModel::instance()->update(dt);
    TeamFightPoints::getInstance()->onUpdate(dt);
    FriendAudioTalkUI::getInstance()->onUpdate(dt);
    CSevenDaysUI::instance()->update(dt);
    CPeakLevel::instance()->update(dt);
    CEliminateGame::instance()->update(dt);
    CFriendMainPeLmoUI::instance()->update(dt);
    if (isRegionalRechargeUpdated(updateGlobal::getInstance()->m_platformId))
        CRechargeUI_Android_TW::instance()->update(dt);
    ClientToGSOnHeart();
}

void CGameState::OnDraw()
{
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
    const int was = m_nLoadingCount++;
    if (was == 0)
        beginLoading();
}

void CGameState::beginLoading()
{
    if (m_pLoadingUI)
        return;
    m_pLoadingUI = CLoadingState::openLoadingWindow(m_strLoadingImage);
    ImageCenter::instance().UnLocalLoadResource("ImageCenter/Loading.bui");
}

void CGameState::endLoading()
{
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
    const GAME_STATE state = scene->getGameState();
    if (state != GAME_STATE_GAME && state != GAME_STATE_CHARLOBBY && state != GAME_STATE_CREATEPLAYER &&
        state != GAME_STATE_LOADING)
        return;
    const int now = static_cast<int>(eng::Time::currentSeconds());
    // Unsigned, so a clock set back sends at once.
    if (static_cast<unsigned>(now - g_lastHeartTime) < static_cast<unsigned>(kHeartSeconds))
        return;
    if (CGameState* game = dynamic_cast<CGameState*>(scene->GetState()))
        game->setHeartSendTime(CGameState::nowMilliseconds());
    pk::U2GS_HeartBeat{}.Send();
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
    m_nSamples[m_nSampleCount++] = (nowMilliseconds() - m_nHeartSendTime) / 2;
    if (m_nSampleCount < 3 && !m_bFirstSample)
        return;
    m_nAverage = m_bFirstSample ? m_nSamples[0] : (m_nSamples[0] + m_nSamples[1] + m_nSamples[2]) / 3;
    m_bFirstSample = false;
    showNetStateBtn(m_nAverage);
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
    if (!fast || !normal || !slow || milliseconds < 0)
        return;
    fast->setVisible(milliseconds <= 100);
    normal->setVisible(milliseconds > 100 && milliseconds < 300);
    slow->setVisible(milliseconds >= 300);
}

// ---- messages ---------------------------------------------------------------------------

void CGameState::onSelPlayerResult(int result)
{
    CWaitingUI::instance()->Close();
    GameScene* scene = GameScene::GetScene();
    if (!scene)
        return;
    if (result == 0) {
        OnRoleSelected(g_lastPlayerID, false);
        LoginBack::instance()->unInit();
        scene->ChangeState(GAME_STATE_LOADING);
        if (dynamic_cast<CLoadingState*>(scene->GetState())) {
            CLoadingState::setLoadType(0);
            g_Net.skipOneFrame();
            g_Net.waitUntilReceived(kChangeMapId);
        }
        return;
    }
    // The login state's entry closes every box: the explanation opens after it.
    scene->ChangeState(GAME_STATE_LOGIN);
    if (result == -1 || result == -2 || result == -3) {
        CText* text = CText::Instance();
        MessageBoxUI::UIMessageBox(text->GetText(36), text->GetText(114), 1);
    }
}

void pk::OnGS2U_SelPlayerResult(pk::GS2U_SelPlayerResult* msg)
{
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
    if (GameScene* scene = GameScene::GetScene())
        scene->ChangeState(GAME_STATE_LOGIN);
}

void CGameState::onKickOut(int reason)
{
    g_Net.closeSocket();
    static const int kTexts[] = {116, 939, 940, 1480};
    if (reason >= 0 && reason <= 3) {
        CText* text = CText::Instance();
        MessageBoxUI::UIMessageBox(text->GetText(36), text->GetText(kTexts[reason]), 1, MessageBoxFunKickOut, nullptr,
                                   nullptr);
    } else if (reason == 4) {
        ServiceFightAwardUI::instance()->exitJJC();
    }
    MFLoginQueue::shareInstance()->show(false);
}

// ---- leaving ---------------------------------------------------------------------------

void CGameState::OnDestroy()
{
    Log::GetInstance()->info_out("CGameState::OnDestroy begin");
    // Also when the counter is already back at 0 but the window waits for
    // the next update to close: it goes before the modules are torn down.
    endLoading();

    for (auto part = std::rbegin(kWorldModules); part != std::rend(kWorldModules); ++part)
        if (part->tearDown)
            part->tearDown();

    UIManager::Instance()->clear();
    if (eng::Node* root = GameScene::GetUI())
        root->removeAllChildrenWithCleanup(true);

    Log::GetInstance()->info_out("CGameState::OnDestroy end");
    eng::TextureCache::getInstance()->dumpCachedTextureInfo();
}
