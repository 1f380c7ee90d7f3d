#include "app/CGameState.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>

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
#include "app/CLoadingState.h"
#include "app/GameScene.h"
#include "app/SceneInstance.h"
#include "app/Variant.h"
#include "app/WorldSteps.h"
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
#include "protocol/pk_player_playerinfo.h"
#include "protocol/pk_player_world.h"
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

// ---- the steps of the modules -------------------------------------------------------

const world::Steps worldSteps{
    world::entering("ActorManager::onGameStateEnter",
                    [] {
                        if (ActorManager* actors = GameScene::GetActorManager())
                            actors->onGameStateEnter();
                    }),
    world::entering("CGameMainUI::Load", [] { CGameMainUI::instance()->Load(); }),
    world::entering("ScenarioModule::Initialize", [] { ScenarioModule::instance().Initialize(); }),
    world::entering("SceneInstance::Initialize", [] { SceneInstance::instance().Initialize(); }),
    world::entering("GuideModule::Initialize", [] { GuideModule::instance().Initialize(); }),
    world::entering("CShortPage::instance", [] { CShortPage::instance(); }),
    world::entering("CSystemSetUI::load", [] { CSystemSetUI::instance()->load(); }),
    world::entering("UpdateMessage::load", [] { UpdateMessage::instance()->load(); }),
    world::entering("CRechargeUI_Android_TW::init",
                    [] {
                        if (isRegionalRechargePlatform(updateGlobal::getInstance()->m_platformId))
                            CRechargeUI_Android_TW::instance()->init();
                    }),
    world::entering("CPlayingCardUI::request_state", [] { CPlayingCardUI::instance()->request_state(); }),
    world::frame("CGameMainUI::update", [](float dt) { CGameMainUI::instance()->update(dt); }),
    world::frame("Map::update",
                 [](float dt) {
                     if (Map* map = GameScene::GetMap())
                         map->update(dt);
                 }),
    world::frame("ActorManager::update",
                 [](float dt) {
                     if (ActorManager* actors = GameScene::GetActorManager())
                         actors->update(dt);
                 }),
    world::frame("NavigationModule::Update",
                 [](float dt) {
                     if (NavigationModule* navigation = GameScene::GetHeroNavigation())
                         navigation->Update(dt);
                 }),
    world::frame("CAutoCopyMapModule::update",
                 [](float dt) {
                     if (CAutoCopyMapModule* autoCopy = GameScene::getAutoCopyMapModule())
                         autoCopy->update(dt);
                 }),
    world::frame("CombatModule::Update", [](float dt) { CombatModule::instance().Update(dt); }),
    world::frame("ScenarioModule::Update", [](float dt) { ScenarioModule::instance().Update(dt); }),
    world::frame("CNPCMissionUI::update", [](float dt) { CNPCMissionUI::Instance()->update(dt); }),
    world::frame("GuideModule::Update", [](float dt) { GuideModule::instance().Update(dt); }),
    world::frame("CItemCD::updateCD", [](float dt) { CItemCD::instance()->updateCD(dt); }),
    world::frame("CDailyUI::check_notify", [](float dt) { CDailyUI::instance()->check_notify(dt); }),
    world::frame("CChat::onTrumpetUpdate", [](float dt) { CChat::instance()->onTrumpetUpdate(dt); }),
    world::frame("CQuestionAndAnswerUI::update", [](float dt) { CQuestionAndAnswerUI::instance()->update(dt); }),
    world::frame("CPlayingCardUI::update", [](float dt) { CPlayingCardUI::instance()->update(dt); }),
    world::frame("CPrayUI::update", [](float dt) { CPrayUI::instance()->update(dt); }),
    world::frame("CPlayerInfoUI::update", [](float dt) { CPlayerInfoUI::instance()->update(dt); }),
    world::frame("MFLevelPrompt::update", [](float dt) { MFLevelPrompt::shareInstance()->update(dt); }),
    world::frame("MessageTips::update", [](float dt) { MessageTips::instance()->update(dt); }),
    world::frame("CFirework::update", [](float dt) { CFirework::instance()->update(dt); }),
    world::frame("CSevenStarsMainUI::update", [](float dt) { CSevenStarsMainUI::instance()->update(dt); }),
    world::frame("CChangePlayerModel::update", [](float dt) { CChangePlayerModel::instance()->update(dt); }),
    world::frame("TeamFightPoints::onUpdate", [](float dt) { TeamFightPoints::getInstance()->onUpdate(dt); }),
    world::frame("FriendAudioTalkUI::onUpdate", [](float dt) { FriendAudioTalkUI::getInstance()->onUpdate(dt); }),
    world::frame("CSevenDaysUI::update", [](float dt) { CSevenDaysUI::instance()->update(dt); }),
    world::frame("CPeakLevel::update", [](float dt) { CPeakLevel::instance()->update(dt); }),
    world::frame("CEliminateGame::update", [](float dt) { CEliminateGame::instance()->update(dt); }),
    world::frame("CFriendMainPeLmoUI::update", [](float dt) { CFriendMainPeLmoUI::instance()->update(dt); }),
    world::frame("CRechargeUI_Android_TW::update",
                 [](float dt) {
                     if (isRegionalRechargeUpdated(updateGlobal::getInstance()->m_platformId))
                         CRechargeUI_Android_TW::instance()->update(dt);
                 }),
    world::frame("ClientToGSOnHeart", [](float) { ClientToGSOnHeart(); }),
    world::leaving("CQuestionManager::clear", [] { CQuestionManager::instance()->clear(); }),
    world::leaving("GoldUI::unInit", [] { GoldUI::Instance()->unInit(); }),
    world::leaving("Variant::Uninitialize", [] { Variant::instance().Uninitialize(); }),
    world::leaving("LoadingModule::UnInitialize", [] { LoadingModule::instance().UnInitialize(); }),
    world::leaving("NavigationModule::CancelNavigation",
                   [] {
                       if (NavigationModule* navigation = GameScene::GetHeroNavigation())
                           navigation->CancelNavigation();
                   }),
    world::leaving("CPlayerEquipment::Uninitialize", [] { CPlayerEquipment::instance()->Uninitialize(); }),
    world::leaving("ItemMgr::Uninitialize", [] { ItemMgr::instance()->Uninitialize(); }),
    world::leaving("SmallBag::release", [] { SmallBag::instance()->release(); }),
    world::leaving("NpcStore::release", [] { NpcStore::instance()->release(); }),
    world::leaving("TokenStore::release", [] { TokenStore::instance()->release(); }),
    world::leaving("CNpcItemStore::release", [] { CNpcItemStore::instance()->release(); }),
    world::leaving("ActorManager::onGameStateLeave",
                   [] {
                       if (ActorManager* actors = GameScene::GetActorManager())
                           actors->onGameStateLeave();
                   }),
    world::leaving("Map::unInitialize",
                   [] {
                       if (Map* map = GameScene::GetMap())
                           map->unInitialize();
                   }),
    world::leaving("CNPCMissionUI::UnLoad", [] { CNPCMissionUI::Instance()->UnLoad(); }),
    world::leaving("ScenarioModule::UnInitialize", [] { ScenarioModule::instance().UnInitialize(); }),
    world::leaving("CGameMainUI::UnLoad", [] { CGameMainUI::instance()->UnLoad(); }),
    world::leaving("CIconRemindPage::unInit", [] { CIconRemindPage::instance()->unInit(); }),
    world::leaving("CConSalesBank::unInit", [] { CConSalesBank::instance()->unInit(); }),
    world::leaving("CChat::unInit", [] { CChat::instance()->unInit(); }),
    world::leaving("CTaskMgr::unLoad", [] { CTaskMgr::Instance()->unLoad(); }),
    world::leaving("CPetUI::unInit", [] { CPetUI::unInit(); }),
    world::leaving("CMissionUI::unInit", [] { CMissionUI::Instance()->unInit(); }),
    world::leaving("SkillTips::unInit", [] { SkillTips::instance()->unInit(); }),
    world::leaving("MessageTips::unInit", [] { MessageTips::instance()->unInit(); }),
    world::leaving("CPlayerInfoUI::unInit", [] { CPlayerInfoUI::instance()->unInit(); }),
    world::leaving("NavigationModule::UnInitialize",
                   [] {
                       if (NavigationModule* navigation = GameScene::GetHeroNavigation())
                           navigation->UnInitialize();
                   }),
    world::leaving("SceneInstance::UnInitialize", [] { SceneInstance::instance().UnInitialize(); }),
    world::leaving("CHangUpUI::UnInitialize", [] { CHangUpUI::instance()->UnInitialize(); }),
    world::leaving("GuideModule::UnInitialize", [] { GuideModule::instance().UnInitialize(); }),
    world::leaving("CompoundUI::release", [] { CompoundUI::instance()->release(); }),
    world::leaving("CMountUI::unInit", [] { CMountUI::unInit(); }),
    world::leaving("CHeroMount::unInit", [] { CHeroMount::instance()->unInit(); }),
    world::leaving("EquipTreeUI::UnInitialize", [] { EquipTreeUI::instance()->UnInitialize(); }),
    world::leaving("PlayerEquipUI::UnIntialize", [] { PlayerEquipUI::instance()->UnIntialize(); }),
    world::leaving("PlayerInfoEquipUI::UnIntialize", [] { PlayerInfoEquipUI::instance()->UnIntialize(); }),
    world::leaving("CSystemSetUI::unInit", [] { CSystemSetUI::instance()->unInit(); }),
    world::leaving("CFriendUI::Uninitialize", [] { CFriendUI::built()->Uninitialize(); }),
    world::leaving("CGuildUI::Uninitialize", [] { CGuildUI::instance()->Uninitialize(); }),
    world::leaving("CMAILMgr::Uninitialize", [] { CMAILMgr::Instance()->Uninitialize(); }),
    world::leaving("SkillFilterModule::Uninitialize", [] { SkillFilterModule::instance()->Uninitialize(); }),
    world::leaving("CItemCD::unInit", [] { CItemCD::instance()->unInit(); }),
    world::leaving("ItemBag::dropWindows", [] { ItemBag::instance()->dropWindows(); }),
    world::leaving("CShortPage::unInit", [] { CShortPage::instance()->unInit(); }),
    world::leaving("CHeroPet::unInit", [] { CHeroPet::instance()->unInit(); }),
    world::leaving("CNumberInputBox::Uninitialize", [] { CNumberInputBox::instance()->Uninitialize(); }),
    world::leaving("Guild::Uninitialize", [] { Guild::instance()->Uninitialize(); }),
    world::leaving("ItemTipsUI::unInit", [] { ItemTipsUI::instance()->unInit(); }),
    world::leaving("BuffListUI::unInit", [] { BuffListUI::instance()->unInit(); }),
    world::leaving("CombatModule::CleanAllCombatData", [] { CombatModule::instance().CleanAllCombatData(); }),
    world::leaving("CWorldMiniMap::Uninitialize", [] { CWorldMiniMap::instance()->Uninitialize(); }),
    world::leaving("CSystemMessageUI::unInit", [] { CSystemMessageUI::instance()->unInit(); }),
    world::leaving("CPlayerTrade::unInit", [] { CPlayerTrade::instance()->unInit(); }),
    world::leaving("EquipmentTips::unInit", [] { EquipmentTips::instance()->unInit(); }),
    world::leaving("CFriend::unInit", [] { CFriend::Instance()->unInit(); }),
    world::leaving("CMainUIMove::unInit", [] { CMainUIMove::instance()->unInit(); }),
    world::leaving("CBazzar::unInit", [] { CBazzar::instance()->unInit(); }),
    world::leaving("CItemGetUI::unInit", [] { CItemGetUI::instance()->unInit(); }),
    world::leaving("TeamUI::unInit", [] { TeamUI::Instance()->unInit(); }),
    world::leaving("CWelfareUI::unInit", [] { CWelfareUI::instance()->unInit(); }),
    world::leaving("CCMemoryMonitor::cleanMemoryWarning",
                   [] { CCMemoryMonitor::sharedMemoryMonitor()->cleanMemoryWarning(); }),
    world::leaving("ActiveWorldBossJoinUI::unInit", [] { ActiveWorldBossJoinUI::instance().unInit(); }),
    world::leaving("CQuestionAndAnswerUI::uninit", [] { CQuestionAndAnswerUI::instance()->uninit(); }),
    world::leaving("ConvoyUI::unInitUI",
                   [] {
                       if (ConvoyUI* convoy = ConvoyUI::Instance())
                           convoy->unInitUI();
                   }),
    world::leaving("CTopUi::uninit", [] { CTopUi::instance()->uninit(); }),
    world::leaving("CTeam_logicCfg::Uninitialize", [] { CTeam_logicCfg::Instance()->Uninitialize(); }),
    world::leaving("CRechargEditBraskoUI::unInit", [] { CRechargEditBraskoUI::instance()->unInit(); }),
    world::leaving("CTargetHeadMenu::unInit", [] { CTargetHeadMenu::instance()->unInit(); }),
    world::leaving("CRechargeEditUI::unInit", [] { CRechargeEditUI::instance()->unInit(); }),
    world::leaving("CCheckPlayerUI::unInit", [] { CCheckPlayerUI::instance()->unInit(); }),
    world::leaving("CBazzarItem::unInit", [] { CBazzarItem::instance()->unInit(); }),
    world::leaving("CWipeoutUI::unInit", [] { CWipeoutUI::instance()->unInit(); }),
    world::leaving("CFaction::unInit", [] { CFaction::instance()->unInit(); }),
    world::leaving("OnlineSurveyUI::uninit", [] { OnlineSurveyUI::instance()->uninit(); }),
    world::leaving("CMagicSystemUI::unInit", [] { CMagicSystemUI::instance()->unInit(); }),
    world::leaving("OnlineLotteryUI::unInit", [] { OnlineLotteryUI::shareInstance()->unInit(); }),
    world::leaving("CFriendTeamAdditionUI::unInit", [] { CFriendTeamAdditionUI::instance()->unInit(); }),
    world::leaving("CSpecialSkillUI::unInit", [] { CSpecialSkillUI::instance()->unInit(); }),
    world::leaving("CGaoShouTopUi::uninit", [] { CGaoShouTopUi::instance()->uninit(); }),
    world::leaving("CGaoShouDuiZhanBiaoUI::unInit", [] { CGaoShouDuiZhanBiaoUI::instance()->unInit(); }),
    world::leaving("CBeaconMainUI::uninit", [] { CBeaconMainUI::instance()->uninit(); }),
    world::leaving("CLadderUI::uninit", [] { CLadderUI::instance()->uninit(); }),
    world::leaving("CTalentUI::uninit", [] { CTalentUI::instance()->uninit(); }),
    world::leaving("CSpiritMainUI::uninit", [] { CSpiritMainUI::instance()->uninit(); }),
    world::leaving("MFTimeAndBattery::UnInit", [] { MFTimeAndBattery::ShareInstance()->UnInit(); }),
    world::leaving("MFGangWarUI::UnInit", [] { MFGangWarUI::ShareInstance()->UnInit(); }),
    world::leaving("CSevenDaysUI::uninit", [] { CSevenDaysUI::instance()->uninit(); }),
    world::leaving("CGoldTreeUI::unInit", [] { CGoldTreeUI::instance()->unInit(); }),
    world::leaving("CFriendMainPeLmoUI::uninit", [] { CFriendMainPeLmoUI::instance()->uninit(); }),
    world::leaving("CustomerCenter::close", [] { CustomerCenter::instance()->close(); }),
    world::leaving("MFShareWeiboUI::unInit", [] { MFShareWeiboUI::shareInstance()->unInit(); }),
    world::leaving("CRechargeUI_Android_TW::uninit",
                   [] {
                       if (isRegionalRechargePlatform(updateGlobal::getInstance()->m_platformId))
                           CRechargeUI_Android_TW::instance()->uninit();
                   }),
    world::leaving("CCopyProgressUI::unInit", [] { CCopyProgressUI::instance()->unInit(); }),
    world::leaving("CCopyMapSAUI::unInit", [] { CCopyMapSAUI::instance()->unInit(); }),
    world::leaving("CDailyUI::unInit", [] { CDailyUI::instance()->unInit(); }),
    world::leaving("CVIPUI::unInit", [] { CVIPUI::instance()->unInit(); }),
    world::leaving("CBattleUI::unInit", [] { CBattleUI::instance()->unInit(); }),
    world::leaving("CDirectHandleUI::unInit", [] { CDirectHandleUI::instance()->unInit(); }),
    world::leaving("CLevelGiftUI::unInit", [] { CLevelGiftUI::instance()->unInit(); }),
    world::leaving("CBoundPhone::unInit", [] { CBoundPhone::instance()->unInit(); }),
    world::leaving("CPrayUI::uninit", [] { CPrayUI::instance()->uninit(); }),
    world::leaving("CZhuXianTaUI::unInit", [] { Singleton<CZhuXianTaUI>::instance().unInit(); }),
    world::leaving("CPlayingCardUI::unInit", [] { CPlayingCardUI::instance()->unInit(); }),
    world::leaving("CGiftShortUI::unInit", [] { CGiftShortUI::instance()->unInit(); }),
    world::leaving("shouHuUI::unInit", [] { shouHuUI::Instance()->unInit(); }),
    world::leaving("CGrowUpUI::unInit", [] { CGrowUpUI::instance()->unInit(); }),
    world::leaving("CFlowersUI::unInit", [] { CFlowersUI::built()->unInit(); }),
    world::leaving("CAcupointUI::unInit", [] { CAcupointUI::instance()->unInit(); }),
    world::leaving("MFLevelPrompt::unInit", [] { MFLevelPrompt::shareInstance()->unInit(); }),
    world::leaving("MFLoginQueue::unInit", [] { MFLoginQueue::shareInstance()->unInit(); }),
    world::leaving("spreaderUI::uninit", [] { spreaderUI::Instance()->uninit(); }),
    world::leaving("MFGameCenterUI::Uninit", [] { MFGameCenterUI::ShareInstance()->Uninit(); }),
    world::leaving("COfflineExpAddUI::unInit", [] { COfflineExpAddUI::instance()->unInit(); }),
    world::leaving("CPlayerMenu::unInit", [] { CPlayerMenu::instance()->unInit(); }),
    world::leaving("CAutoCopyMapModule::UnInit",
                   [] {
                       if (CAutoCopyMapModule* autoCopy = GameScene::getAutoCopyMapModule())
                           autoCopy->UnInit();
                   }),
    world::leaving("randCopyMapUI::uninit", [] { randCopyMapUI::instance()->uninit(); }),
    world::leaving("CJigsawUI::unInit", [] { CJigsawUI::instance()->unInit(); }),
    world::leaving("CFashionUI::unInit", [] { CFashionUI::instance()->unInit(); }),
    world::leaving("CJigsawTopUi::uninit", [] { CJigsawTopUi::instance()->uninit(); }),
    world::leaving("CNpcHonorAndCreditStore::uninit", [] { CNpcHonorAndCreditStore::instance()->uninit(); }),
    world::leaving("MFCreditsShop::unInit", [] { MFCreditsShop::ShareInstance()->unInit(); }),
    world::leaving("MFPrizeDrawCenter::UnInit", [] { MFPrizeDrawCenter::ShareInstance()->UnInit(); }),
    world::leaving("CSevenStarsMainUI::unInit", [] { CSevenStarsMainUI::instance()->unInit(); }),
    world::leaving("TerritoryUI::UnInit", [] { TerritoryUI::ShareInstance()->UnInit(); }),
    world::leaving("CWaitingUI::unInit", [] { CWaitingUI::instance()->unInit(); }),
    world::leaving("CPlayerExplain::unInit", [] { CPlayerExplain::instance()->unInit(); }),
    world::leaving("CFriendRemarkUI::unInit", [] { CFriendRemarkUI::instance()->unInit(); }),
    world::leaving("CPeakLevel::unInit", [] { CPeakLevel::instance()->unInit(); }),
    world::leaving("CEliminateGame::unInit", [] { CEliminateGame::instance()->unInit(); }),
    world::leaving("CEliminateRank::unInit", [] { CEliminateRank::instance()->unInit(); }),
    world::leaving("CStoryUI::unInit", [] { CStoryUI::instance()->unInit(); }),
    world::leaving("FriendAudioTalkUI::destory", [] { FriendAudioTalkUI::getInstance()->destory(); }),
    world::leaving("TeamFightPoints::destory", [] { TeamFightPoints::getInstance()->destory(); }),
    world::leaving("TeamFightRank::destroy", [] { TeamFightRank::getInstance()->destroy(); }),
    world::leaving("PlayerPersonalInfoBase::destory", [] { PlayerPersonalInfoBase::getInstance()->destory(); }),
    world::leaving("PlayerPersonalInfoCheck::destory", [] { PlayerPersonalInfoCheck::getInstance()->destory(); }),
    world::leaving("PlayerPersonalInfoHeadSet::destory", [] { PlayerPersonalInfoHeadSet::getInstance()->destory(); }),
    world::leaving("ServiceFight::destroy", [] { ServiceFight::destroy(); }),
    world::leaving("Guild_FeedingUI::uninit", [] { Guild_FeedingUI::instance()->uninit(); }),
    world::leaving("CBirthChartUI::unInit", [] { CBirthChartUI::shareInstance()->unInit(); }),
    world::leaving("PracticeUI::unInit", [] { PracticeUI::getInstance()->unInit(); }),
    world::leaving("CMainUIOpenCloseHandle::UnInit", [] { CMainUIOpenCloseHandle::instance()->UnInit(); }),
};

// ---- the lists --------------------------------------------------------------------------

// Entering the world, in this order; a log line before a step names it.
const world::Listed kEntering[] = {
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
const world::Listed kFrame[] = {
    {"CGameMainUI::update"},
    {"Map::update"},
    {"ActorManager::update"},
    {"NavigationModule::Update"},
    {"CAutoCopyMapModule::update"},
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
const world::Listed kLeaving[] = {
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

}  // namespace

CGameState::CGameState() = default;

CGameState::~CGameState() { OnDestroy(); }

int CGameState::nowMilliseconds()
{
    using namespace std::chrono;
    return static_cast<int>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::span<const world::Listed> CGameState::steps(world::Phase phase)
{
    switch (phase) {
    case world::Phase::Entering: return kEntering;
    case world::Phase::Frame: return kFrame;
    case world::Phase::Leaving: return kLeaving;
    }
    return {};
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

    world::run(world::Phase::Entering, kEntering);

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
    world::run(world::Phase::Frame, kFrame, dt);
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
    UI* fast = main ? main->findUI(kNetFast) : nullptr;
    UI* normal = main ? main->findUI(kNetNormal) : nullptr;
    UI* slow = main ? main->findUI(kNetSlow) : nullptr;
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

    world::run(world::Phase::Leaving, kLeaving);

    UIManager::Instance()->clear();
    if (eng::Node* root = GameScene::GetUI())
        root->removeAllChildrenWithCleanup(true);

    Log::GetInstance()->info_out("CGameState::OnDestroy end");
    eng::TextureCache::getInstance()->dumpCachedTextureInfo();
}
