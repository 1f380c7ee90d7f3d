// The NPC dialogue window on a real off-screen GL view: the button list, the
// quest texts and rewards, carrying a quest out on the wire, and a frame of
// the window read back (kept as a PNG beside the test).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UI/CWaitingUI.h"
#include "UI/UIScrollView.h"
#include "common/LoopbackPeer.h"
#include "common/tables/base.h"
#include "engine/PNGCodec.h"
#include "game/SpriteTestSupport.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CPlayer.h"
#include "game/sprite/AspriteManager.h"
#include "game/task/CTaskMgr.h"
#include "gameui/ItemTestSupport.h"
#include "gameui/QuestUITestSupport.h"
#include "gameui/convoy/ConvoyCfg.h"
#include "gameui/npc/CNPCMissionUI.h"
#include "gameui/servicefight/ServiceFightRegisterUI.h"
#include "platform/bridge/JavaBridge.h"
#include "protocol/MessageDispatch.h"
#include "protocol/pk_task.h"

namespace {

class NpcDialogTest : public questui::QuestUITest {
protected:
    // The sample resources last: the UI effect sprite of the focus frame.
    std::vector<std::string> searchPaths() const override
    {
        std::vector<std::string> paths = QuestUITest::searchPaths();
        paths.push_back(std::string(QV_RUN_RESOURCES) + "/");
        return paths;
    }
    void TearDown() override
    {
        dialog()->UnLoad();
        QuestUITest::TearDown();
    }
};

TEST_F(NpcDialogTest, TalkResultOpensTheNpcsList)
{
    talkResult(10);
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(dialog()->IsVisible());
    // Quest 1 acceptable, 2 waits for 1, 3 and 4 acceptable; then the leave button.
    EXPECT_EQ(buttons(), (std::vector<int>{1, 3, 4, CNPCMissionUI::kLeaveButton}));
    EXPECT_EQ(dialog()->getSelectedDialog(), 1);
    EXPECT_EQ(shownText(), "Elder: Go see my brother\nHero: <C=255,0,0>I will</C>");
    EXPECT_EQ(part("bonusExp")->getText(), "100");
    EXPECT_EQ(part("bonusMoney")->getText(), "50");
    EXPECT_TRUE(part("bonusExp")->isVisible());
    EXPECT_TRUE(part("IconExp")->isVisible());
    EXPECT_FALSE(part("bonusItem1")->isVisible());
    ASSERT_EQ(music.size(), 1u);
    EXPECT_NE(music[0].find("/Release_Res/Music/talk2.spd"), std::string::npos) << music[0];
}

TEST_F(NpcDialogTest, ItemRewardsTakeTheSlotsFromTheFirstItemOn)
{
    // An item first, then experience: both go to the item slots.
    CTask* wolves = mgr()->GetTask(2);
    wolves->bonuses = {{3, 2}, {1, 300}};  // item 3 ("Rune") x2, then 300 experience
    pk::GS2U_CompletedTaskIDList done;
    done.questIds = {1};
    deliverTask(pk::MSG_GS2U_CompletedTaskIDList, done, pk::SizeOfGS2U_CompletedTaskIDList,
                pk::WriteGS2U_CompletedTaskIDList);
    talkResult(10);
    ASSERT_EQ(buttons().front(), 2);
    UI* slot1 = part("bonusItem1");
    UI* slot2 = part("bonusItem2");
    EXPECT_TRUE(slot1->isVisible());
    EXPECT_EQ(slot1->getTag(), 3);
    ASSERT_NE(slot1->findUI("item"), nullptr);
    EXPECT_EQ(slot1->findUI("item")->getText(), "2 ");
    EXPECT_TRUE(slot2->isVisible()) << "the experience after it is shown as a slot too";
    ASSERT_NE(slot2->findUI("item"), nullptr) << "its kind is looked up as an item id like any other";
    EXPECT_EQ(slot2->findUI("item")->getText(), "300 ");
    EXPECT_FALSE(part("bonusExp")->isVisible());
}

TEST_F(NpcDialogTest, FirstTapSelectsSecondTapAcceptsOnTheWire)
{
    testsupport::LoopbackPeer peer;
    ASSERT_TRUE(peer.connect());
    dialog()->setNpcActorID(77);
    talkResult(10);
    CNPCMissionUI::onChooseDialog(button(3), dialog());
    EXPECT_EQ(dialog()->getSelectedDialog(), 3) << "the first tap selects";
    EXPECT_EQ(shownText(), "Bring herbs");
    EXPECT_TRUE(questui::framesOf(peer, pk::MSG_U2GS_AcceptTaskRequest).empty());
    CNPCMissionUI::onChooseDialog(button(3), dialog());
    const auto frames = questui::framesOf(peer, pk::MSG_U2GS_AcceptTaskRequest);
    ASSERT_EQ(frames.size(), 1u);
    const auto accept = frames[0].as(pk::ReadU2GS_AcceptTaskRequest);
    EXPECT_EQ(accept.questId, 3);
    EXPECT_EQ(accept.npcActorId, 77);
    // The server accepts: quest 3 is in progress and the dialogue closes to walk on.
    pk::GS2U_AcceptTaskResult result{3, 0};
    deliverTask(pk::MSG_GS2U_AcceptTaskResult, result, pk::SizeOfGS2U_AcceptTaskResult, pk::WriteGS2U_AcceptTaskResult);
    EXPECT_EQ(mgr()->GetTask(3)->getTaskState(), TASKSTATE_ACCEPTED);
    EXPECT_GE(stops, 1) << "closing stops the talk music";
}

TEST_F(NpcDialogTest, NothingToOfferShowsTheTalkAndTheLeaveButton)
{
    talkResult(11);
    EXPECT_EQ(buttons(), std::vector<int>{CNPCMissionUI::kLeaveButton});
    auto* list = dynamic_cast<UIScrollView*>(part("tasklist"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getSelectTag(), CNPCMissionUI::kLeaveButton);
    EXPECT_FALSE(part("bonusExp")->isVisible());
    CNPCMissionUI::onChooseDialog(button(CNPCMissionUI::kLeaveButton), dialog());
    EXPECT_EQ(stops, 0) << "NPC 11 has no talk music";
}

TEST_F(NpcDialogTest, TheCrossServerSignUpNpcOpensItsOwnWindow)
{
    ServiceFightRegisterUI* signUp = ServiceFightRegisterUI::instance();
    hero->setLevel(50);
    dialog()->Load(ServiceFightRegisterUI::kSignNpc);
    EXPECT_TRUE(signUp->isShown());
    EXPECT_TRUE(window() == nullptr || !dialog()->IsVisible()) << "no dialogue of its own";
    signUp->show(false);
    // A statue without a champion's record talks as any NPC.
    dialog()->Load(174);
    EXPECT_TRUE(dialog()->IsVisible());
    hero->setLevel(10);
}

TEST_F(NpcDialogTest, TheFirstDragMovesTheListWithTheFinger)
{
    talkResult(10);
    for (int i = 0; i < 60; ++i)
        frame();  // the panel registry slides the window in
    auto* list = dynamic_cast<UIScrollView*>(part("tasklist"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(buttons().size(), 4u);
    // The end of the list: its lowest button and the margin below it.
    float lowest = 0.f;
    for (eng::Node* n : list->getChildren())
        lowest = std::min(lowest, n->getPositionY());
    const float end = 10.f - lowest;
    ASSERT_GT(end, 60.f);
    const eng::Point at = list->getRealPos();
    const float x = at.x + float(list->getWidth()) / 2.f, y = at.y + float(list->getHeight()) / 2.f;
    touchDown(x, y);
    for (int i = 1; i <= 6; ++i)
        touchMove(x, y + 10.f * float(i));
    EXPECT_FLOAT_EQ(list->getStartPos().y, 60.f) << "60 points up, with the finger";
    touchUp(x, y + 60.f);
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_FLOAT_EQ(list->getStartPos().y, 60.f) << "the list rests where the finger left it";
    // On past the end of the list: it comes back to its last button.
    touchDown(x, y);
    for (int i = 1; i <= 20; ++i)
        touchMove(x, y + 20.f * float(i));
    touchUp(x, y + 400.f);
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_FLOAT_EQ(list->getStartPos().y, end);
}

TEST_F(NpcDialogTest, FrameShowsTheWindowWithItsRewards)
{
    // The UI effect sprite is loaded by the time a dialogue opens, as in the world.
    SpriteInfo effects;
    effects.type = 6;
    ASprite* effectSprite = AspriteManager::instance().LoadSprite(effects, true, false);
    ASSERT_NE(effectSprite, nullptr);
    spritetest::settle();
    talkResult(10);
    for (int i = 0; i < 60; ++i)
        frame();  // the panel registry slides the window in
    const std::vector<uint8_t> pixels = drawFrame();
    const std::string png = std::string(QV_BINARY_DIR) + "/tests/npc_dialog.png";
    EXPECT_TRUE(eng::writePNGFile(png, pixels.data(), kWidth, kHeight));
    // The dialogue's frame (dark blue) fills the screen centre around the text.
    const uitest::Pixel centre = at(pixels, kWidth / 2 + 150, kHeight / 2 + 100);
    EXPECT_TRUE(uitest::near(centre, {0x1c, 0x2a, 0x44, 0xff}, 40)) << centre;
    // The selected button (gold) stands at the top of the list.
    UI* chosen = button(1);
    ASSERT_NE(chosen, nullptr);
    const eng::Point p = chosen->getRealPos();
    const uitest::Pixel gold = at(pixels, static_cast<int>(p.x) + 100, static_cast<int>(p.y) + 15);
    EXPECT_GT(gold.r, gold.b + 40) << gold;
    // The focus frame (the effect sprite's outline, scaled to the button)
    // runs along the selected button's edges, and along no other button's.
    auto focusCyan = [](const uitest::Pixel& px) { return px.r > 130 && px.r < 190 && px.g > 220 && px.b > 235; };
    auto edges = [&](UI* b) {
        const eng::Point o = b->getRealPos();
        const int x0 = int(o.x), y0 = int(o.y), x1 = x0 + b->getWidth(), y1 = y0 + b->getHeight();
        // The lower half: the rows above overlap the button above by two points.
        const int w = b->getWidth(), h = b->getHeight();
        return count(pixels, x0, y0, x1, y0 + h / 4, focusCyan) +
               count(pixels, x0, y0, x0 + w / 6, y1 - h / 2, focusCyan);
    };
    EXPECT_GT(edges(chosen), chosen->getWidth()) << "the selected quest's focus frame";
    UI* other = button(3);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(edges(other), 0) << "an unselected quest has none";
    effectSprite->release();
}

}  // namespace

namespace {

TEST_F(NpcDialogTest, StoryPagesFollowAcceptingAndDelivering)
{
    pk::GS2U_CompletedTaskIDList done;
    done.questIds = {1};
    deliverTask(pk::MSG_GS2U_CompletedTaskIDList, done, pk::SizeOfGS2U_CompletedTaskIDList,
                pk::WriteGS2U_CompletedTaskIDList);
    talkResult(10);
    ASSERT_EQ(buttons().front(), 2);
    pk::GS2U_AcceptTaskResult accepted{2, 0};
    deliverTask(pk::MSG_GS2U_AcceptTaskResult, accepted, pk::SizeOfGS2U_AcceptTaskResult,
                pk::WriteGS2U_AcceptTaskResult);
    EXPECT_EQ(shownText(), "The wolves came at night");
    ASSERT_EQ(buttons(), std::vector<int>{2}) << "one button: the page's";
    EXPECT_EQ(button(2)->getText(), "Next");
    CNPCMissionUI::onChooseAcceptStory(button(2), dialog());
    EXPECT_EQ(buttons(), (std::vector<int>{3, 4, CNPCMissionUI::kLeaveButton})) << "back to the NPC's list";

    pk::GS2U_PlayerTaskProgressChanged progress;
    progress.questId = 2;
    progress.aims = {pk::TaskProgess{3}};
    deliverTask(pk::MSG_GS2U_PlayerTaskProgressChanged, progress, pk::SizeOfGS2U_PlayerTaskProgressChanged,
                pk::WriteGS2U_PlayerTaskProgressChanged);
    ASSERT_EQ(mgr()->GetTask(2)->getTaskState(), TASKSTATE_FINISHED);
    pk::GS2U_CompleteTaskResult delivered{2, 0};
    deliverTask(pk::MSG_GS2U_CompleteTaskResult, delivered, pk::SizeOfGS2U_CompleteTaskResult,
                pk::WriteGS2U_CompleteTaskResult);
    EXPECT_EQ(shownText(), "The village sleeps again");
    ASSERT_NE(button(2), nullptr);
    EXPECT_EQ(button(2)->getText(), "Close");
    CNPCMissionUI::onChooseFinishStory(button(2), dialog());
    EXPECT_EQ(buttons(), (std::vector<int>{3, 4, CNPCMissionUI::kLeaveButton}));
}

}  // namespace

namespace {

bool waitingShown()
{
    UI* w = CWaitingUI::instance()->getWindow();
    return w && w->isVisible();
}

// The waiting indicator opens only when the request really went out, and the
// answer closes it.
TEST_F(NpcDialogTest, WaitingIndicatorOnlyForASentRequest)
{
    CWaitingUI::instance()->unInit();  // this test's UI manager loads it afresh
    CWaitingUI::instance()->Close();
    talkResult(10);
    CNPCMissionUI::onChooseDialog(button(1), dialog());  // selected already: accept, with no connection
    EXPECT_FALSE(waitingShown()) << "nothing was sent";
    testsupport::LoopbackPeer peer;
    ASSERT_TRUE(peer.connect());
    talkResult(10);
    CNPCMissionUI::onChooseDialog(button(1), dialog());
    ASSERT_EQ(questui::framesOf(peer, pk::MSG_U2GS_AcceptTaskRequest).size(), 1u);
    EXPECT_TRUE(waitingShown());
    pk::GS2U_AcceptTaskResult result{1, 0};
    deliverTask(pk::MSG_GS2U_AcceptTaskResult, result, pk::SizeOfGS2U_AcceptTaskResult, pk::WriteGS2U_AcceptTaskResult);
    EXPECT_FALSE(waitingShown());
}

TEST_F(NpcDialogTest, GatherAndDailyQuestsArePaidByTheConvoyAward)
{
    const ConvoyCfg saved = *ConvoyCfg::Instance();
    ConvoyCfg::Instance()->clear();
    ConvoyCfg::Instance()->addGatherAward({10, 40, 20, 30, 10, 3});
    talkResult(10);
    for (const questui::GatherCase& c : questui::kGatherCases) {
        CTask quest;
        quest.id = c.questId;
        quest.bonuses = {{1, 999}, {2, 888}, {4, 2}};  // never shown for these quests
        hero->setLevel(c.heroLevel);
        mgr()->getCurrentTeaTask()->count2 = static_cast<signed char>(c.dailyCount);
        dialog()->UISetBonus(&quest, part("bonusExp"), part("bonusMoney"));
        EXPECT_EQ(part("bonusExp")->getText(), c.exp) << c.questId;
        EXPECT_EQ(part("bonusMoney")->getText(), c.money) << c.questId;
        UI* cell = part("bonusItem1");
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->isVisible(), c.itemTag != 0) << c.questId;
        if (c.itemTag != 0) {
            EXPECT_EQ(cell->getTag(), c.itemTag);
            ASSERT_NE(cell->findUI("item"), nullptr);
            EXPECT_EQ(cell->findUI("item")->getText(), "1 ");
        }
    }
    mgr()->getCurrentTeaTask()->count2 = 0;
    hero->setLevel(10);
    *ConvoyCfg::Instance() = saved;
}

}  // namespace
