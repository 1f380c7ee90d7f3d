// The application core's steps: entering the world, each frame in it and
// leaving it call every module's step once, in the in-game state's order; every
// phase's listed step is registered and every registered step listed.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "AppCoreTestSupport.h"
#include "app/CoreSteps.h"

using testsupport::CoreFixture;

namespace core {
// Failure messages and traces name a phase.
void PrintTo(Phase phase, std::ostream* out)
{
    // The phase's value is the index, so the names must stand in the order of the enumerators.
    // GoogleTest finds PrintTo through the namespace of its argument, which is why the function
    // lives in core and not in the unnamed namespace below.
    static const char* const kNames[] = {"Entering",  "Frame",     "Leaving",    "Chosen",  "KickedOut",
                                         "ArenaLeft", "SceneMade", "SceneFrame", "Restored"};
    const auto at = static_cast<std::size_t>(phase);
    // A value past the end of the table is printed as a number instead of being read out of
    // bounds.
    if (at < std::size(kNames))
        *out << kNames[at];
    else
        *out << "phase " << at;
}
}  // namespace core

namespace {

using Names = std::vector<std::string>;

// Entering the world, in order.
const Names kEntering = {
    "ActorManager::onGameStateEnter",
    "CGameMainUI::Load",
    "ScenarioModule::Initialize",
    "SceneInstance::Initialize",
    "GuideModule::Initialize",
    "CShortPage::instance",
    "CSystemSetUI::load",
    "UpdateMessage::load",
    "CRechargeUI_Android_TW::init",
    "CPlayingCardUI::request_state",
};

// Each frame, in order.
const Names kFrame = {
    "CGameMainUI::update",
    "Map::update",
    "ActorManager::update",
    "NavigationModule::Update",
    "CombatModule::Update",
    "ScenarioModule::Update",
    "CNPCMissionUI::update",
    "GuideModule::Update",
    "CItemCD::updateCD",
    "CDailyUI::check_notify",
    "CChat::onTrumpetUpdate",
    "CQuestionAndAnswerUI::update",
    "CPlayingCardUI::update",
    "CPrayUI::update",
    "CPlayerInfoUI::update",
    "MFLevelPrompt::update",
    "MessageTips::update",
    "CFirework::update",
    "CSevenStarsMainUI::update",
    "CChangePlayerModel::update",
    "TeamFightPoints::onUpdate",
    "FriendAudioTalkUI::onUpdate",
    "CSevenDaysUI::update",
    "CPeakLevel::update",
    "CEliminateGame::update",
    "CFriendMainPeLmoUI::update",
    "CRechargeUI_Android_TW::update",
    "ClientToGSOnHeart",
};

// Leaving the world, in order. The rows marked "also" are modules that keep a
// world's state of their own and are dropped with the others.
const Names kLeaving = {
    "CQuestionManager::clear",  // also: the quiz's question and ranks
    "GoldUI::unInit",           // also: the gold password windows
    "Variant::Uninitialize",
    "LoadingModule::UnInitialize",
    "NavigationModule::CancelNavigation",
    "CPlayerEquipment::Uninitialize",
    "ItemMgr::Uninitialize",
    "SmallBag::release",
    "NpcStore::release",
    "TokenStore::release",
    "CNpcItemStore::release",
    "ActorManager::onGameStateLeave",
    "Map::unInitialize",
    "CNPCMissionUI::UnLoad",
    "ScenarioModule::UnInitialize",
    "CGameMainUI::UnLoad",
    "CIconRemindPage::unInit",
    "CConSalesBank::unInit",
    "CChat::unInit",
    "CTaskMgr::unLoad",
    "CPetUI::unInit",
    "CMissionUI::unInit",
    "SkillTips::unInit",
    "MessageTips::unInit",
    "CPlayerInfoUI::unInit",
    "NavigationModule::UnInitialize",
    "SceneInstance::UnInitialize",
    "CHangUpUI::UnInitialize",
    "GuideModule::UnInitialize",
    "CompoundUI::release",  // also: the compound screen
    "CMountUI::unInit",
    "CHeroMount::unInit",
    "EquipTreeUI::UnInitialize",
    "PlayerEquipUI::UnIntialize",
    "PlayerInfoEquipUI::UnIntialize",
    "CSystemSetUI::unInit",
    "CFriendUI::Uninitialize",
    "CGuildUI::Uninitialize",
    "CMAILMgr::Uninitialize",
    "SkillFilterModule::Uninitialize",
    "CItemCD::unInit",
    "ItemBag::dropWindows",  // also: the bag's windows
    "CShortPage::unInit",
    "CHeroPet::unInit",
    "CNumberInputBox::Uninitialize",
    "Guild::Uninitialize",
    "ItemTipsUI::unInit",
    "BuffListUI::unInit",
    "CombatModule::CleanAllCombatData",
    "CWorldMiniMap::Uninitialize",
    "CSystemMessageUI::unInit",
    "CPlayerTrade::unInit",
    "EquipmentTips::unInit",
    "CFriend::unInit",
    "CMainUIMove::unInit",
    "CBazzar::unInit",
    "CItemGetUI::unInit",
    "TeamUI::unInit",
    "CWelfareUI::unInit",
    "CCMemoryMonitor::cleanMemoryWarning",
    "ActiveWorldBossJoinUI::unInit",  // also: the world boss's join window
    "CQuestionAndAnswerUI::uninit",
    "ConvoyUI::unInitUI",
    "CTopUi::uninit",
    "CTeam_logicCfg::Uninitialize",
    "CRechargEditBraskoUI::unInit",
    "CTargetHeadMenu::unInit",
    "CRechargeEditUI::unInit",
    "CCheckPlayerUI::unInit",
    "CBazzarItem::unInit",
    "CWipeoutUI::unInit",
    "CFaction::unInit",
    "OnlineSurveyUI::uninit",
    "CMagicSystemUI::unInit",
    "OnlineLotteryUI::unInit",
    "CFriendTeamAdditionUI::unInit",
    "CSpecialSkillUI::unInit",
    "CGaoShouTopUi::uninit",
    "CGaoShouDuiZhanBiaoUI::unInit",
    "CBeaconMainUI::uninit",
    "CLadderUI::uninit",
    "CTalentUI::uninit",
    "CSpiritMainUI::uninit",
    "MFTimeAndBattery::UnInit",
    "MFGangWarUI::UnInit",
    "CSevenDaysUI::uninit",
    "CGoldTreeUI::unInit",
    "CFriendMainPeLmoUI::uninit",
    "CustomerCenter::close",
    "MFShareWeiboUI::unInit",
    "CRechargeUI_Android_TW::uninit",
    "CCopyProgressUI::unInit",
    "CCopyMapSAUI::unInit",
    "CDailyUI::unInit",
    "CVIPUI::unInit",
    "CBattleUI::unInit",
    "CDirectHandleUI::unInit",
    "CLevelGiftUI::unInit",
    "CBoundPhone::unInit",
    "CPrayUI::uninit",
    "CZhuXianTaUI::unInit",
    "CPlayingCardUI::unInit",
    "CGiftShortUI::unInit",
    "shouHuUI::unInit",
    "CGrowUpUI::unInit",
    "CFlowersUI::unInit",
    "CAcupointUI::unInit",
    "MFLevelPrompt::unInit",
    "MFLoginQueue::unInit",
    "spreaderUI::uninit",
    "MFGameCenterUI::Uninit",
    "COfflineExpAddUI::unInit",
    "CPlayerMenu::unInit",
    "CAutoCopyMapModule::UnInit",
    "randCopyMapUI::uninit",
    "CJigsawUI::unInit",
    "CFashionUI::unInit",
    "CJigsawTopUi::uninit",
    "CNpcHonorAndCreditStore::uninit",
    "MFCreditsShop::unInit",
    "MFPrizeDrawCenter::UnInit",
    "CSevenStarsMainUI::unInit",
    "TerritoryUI::UnInit",
    "CWaitingUI::unInit",
    "CPlayerExplain::unInit",
    "CFriendRemarkUI::unInit",
    "CPeakLevel::unInit",
    "CEliminateGame::unInit",
    "CEliminateRank::unInit",
    "CStoryUI::unInit",
    "FriendAudioTalkUI::destory",
    "TeamFightPoints::destory",
    "TeamFightRank::destroy",
    "PlayerPersonalInfoBase::destory",
    "PlayerPersonalInfoCheck::destory",
    "PlayerPersonalInfoHeadSet::destory",
    "ServiceFight::destroy",
    "Guild_FeedingUI::uninit",
    "CBirthChartUI::unInit",
    "PracticeUI::unInit",
    "CMainUIOpenCloseHandle::UnInit",
};

// Records the name of each step that runs, filed under its phase, by way of the core's observer.
// The tests compare whole lists, so a missing step, a repeated one and a wrong order all fail the
// same check.
class CoreStepsTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        // Set after the base set-up, so the steps run while the fixture starts are not in the
        // record.
        core::setObserver([this](core::Phase phase, const char* name) { ran[phase].emplace_back(name); });
    }
    void TearDown() override
    {
        // The observer holds a pointer to this fixture. Left in place, it would write into a
        // destroyed map as soon as a later test ran a step. It goes before the base is torn down,
        // so the steps of that are not recorded either.
        core::setObserver(nullptr);
        CoreFixture::TearDown();
    }

    // Asking for a phase that has not run creates an empty list, so the tests may index it without
    // looking first.
    std::map<core::Phase, Names> ran;
};

TEST_F(CoreStepsTest, EnteringEachFrameAndLeavingRunTheStepsInOrder)
{
    scene->ChangeState(GAME_STATE_GAME);
    // Makes sure that the in-game state was really reached; the lists below mean nothing in
    // another state.
    ASSERT_NE(nullptr, dynamic_cast<CGameState*>(scene->GetState()));
    // The entering steps run inside ChangeState itself, before any update, while the frame steps
    // wait for the first one.
    EXPECT_EQ(kEntering, ran[core::Phase::Entering]);
    EXPECT_TRUE(ran[core::Phase::Frame].empty()) << "no frame before the first update";

    frame();
    // The record grows with each run, so equality after one frame means that each step ran exactly
    // once.
    EXPECT_EQ(kFrame, ran[core::Phase::Frame]);
    EXPECT_TRUE(ran[core::Phase::Leaving].empty());

    // Out of the world into no state, so no next screen adds steps.
    scene->ChangeState(static_cast<GAME_STATE>(11));
    // A further update after the world was left. If the frame steps still ran, they would be
    // appended to the record and the last comparison of this test would find the list twice.
    frame();
    EXPECT_EQ(kLeaving, ran[core::Phase::Leaving]);
    EXPECT_EQ(kEntering, ran[core::Phase::Entering]) << "leaving enters nothing";
    EXPECT_EQ(kFrame, ran[core::Phase::Frame]) << "no frame after leaving";
}

TEST_F(CoreStepsTest, EveryListedStepOfEachPhaseIsRegisteredAndEveryRegisteredStepListed)
{
    using core::Phase;
    // The phases are written out by hand, so a phase added to the core has to be added here and to
    // the names in PrintTo.
    for (Phase phase : {Phase::Entering, Phase::Frame, Phase::Leaving, Phase::Chosen, Phase::KickedOut,
                        Phase::ArenaLeft, Phase::SceneMade, Phase::SceneFrame, Phase::Restored}) {
        SCOPED_TRACE(testing::PrintToString(phase));
        EXPECT_FALSE(core::order(phase).empty()) << "the core holds the phase's order";
        // Two checks in opposite directions: the first returns listed names that have no step
        // behind them, the second returns steps that the list leaves out. Both give back the names
        // themselves, so a failure shows which module is concerned. A step missing from the order
        // would otherwise go unnoticed, since a run goes by the list.
        EXPECT_EQ(Names{}, core::unregistered(phase, core::order(phase)));
        EXPECT_EQ(Names{}, core::unlisted(phase, core::order(phase)));
    }
}

TEST_F(CoreStepsTest, TheChecksNameWhatIsMissingOnEitherSide)
{
    // One real name and one made up, so that each check has something to find.
    const core::Listed partly[] = {{"CGameMainUI::update"}, {"NoSuchModule::update"}};
    EXPECT_EQ(Names{"NoSuchModule::update"}, core::unregistered(core::Phase::Frame, partly));
    const Names unlisted = core::unlisted(core::Phase::Frame, partly);
    // The frame phase has 28 steps and the list covers one of them, so 27 remain. The made-up name
    // must not lower the count.
    EXPECT_EQ(kFrame.size() - 1, unlisted.size());
    // The size alone could hide a mix-up, so these two counts show that the step left out of the
    // result is the listed one.
    EXPECT_EQ(0, std::count(unlisted.begin(), unlisted.end(), "CGameMainUI::update"));
    EXPECT_EQ(1, std::count(unlisted.begin(), unlisted.end(), "Map::update"));
    // The first name is a real step, but of the frame phase, so for leaving both names count as
    // unregistered. They come back in the order of the list.
    EXPECT_EQ((Names{"CGameMainUI::update", "NoSuchModule::update"}), core::unregistered(core::Phase::Leaving, partly))
        << "a name counts in its own phase only";
}

TEST_F(CoreStepsTest, AListedNameWithoutAStepIsSkippedWithALogLine)
{
    // The second text of a row belongs to its step. As the step does not exist, that text must not
    // reach the log; the line about the missing name takes its place.
    const core::Listed list[] = {{"NoSuchModule::update", "never logged"}, {"MessageTips::update"}};
    core::run(core::Phase::Frame, list, 0.016f);
    // The run goes on to the next row after a missing name, and the observer is not told of the
    // skipped one.
    EXPECT_EQ(Names{"MessageTips::update"}, ran[core::Phase::Frame]);
    EXPECT_EQ(1, logCount("core steps: no step named NoSuchModule::update"));
    EXPECT_EQ(0, logCount("never logged"));
}

TEST_F(CoreStepsTest, AListOfOnesOwnIsLookedUpAtEachRun)
{
    // The same place holding another name the second time.
    core::Listed list[] = {{"MessageTips::update"}};
    core::run(core::Phase::Frame, list, 0.016f);
    // The array keeps its address and length and only the name changes. If a run remembered the
    // steps it had found by the list's address, the second run would call MessageTips::update
    // again.
    list[0] = {"ClientToGSOnHeart"};
    core::run(core::Phase::Frame, list, 0.016f);
    EXPECT_EQ((Names{"MessageTips::update", "ClientToGSOnHeart"}), ran[core::Phase::Frame]);
}

}  // namespace
