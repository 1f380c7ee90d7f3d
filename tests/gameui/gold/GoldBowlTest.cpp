// The gold bowl's window over the sample resource set: opened through the server's
// answer to the check, a use from its button, and the success tip of each kind filled
// with the money the server paid.
#include <gtest/gtest.h>

#include <string>

#include "gameui/ShopTestSupport.h"
#include "gameui/gold/GoldCfg.h"
#include "gameui/gold/GoldUI.h"
#include "gameui/welfare/CGiftShortUI.h"
#include "protocol/pk_player_shops.h"

namespace {

class GoldBowl : public shoptest::ShopScreenTest {
protected:
    void SetUp() override
    {
        ShopScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        GoldUI::Instance()->unInit();
        GoldCfg::Instance()->init();
        GoldUI::Instance()->initGoldUI();  // built as the HUD builds it
        ASSERT_NE(bowl(), nullptr) << "GetMoneyUI.ui";
    }
    void TearDown() override
    {
        GoldUI::Instance()->unInit();
        // Uses change the bowl's state and highlight the welfare hub's entry (built in this
        // scene): both go back to a new player's.
        GoldSystem* gold = GoldSystem::Instance();
        gold->setGoldRealCnt(0);
        gold->setGoldRealLevel(1);
        gold->setGoldCurExp(0);
        gold->setGoldType(0);
        CGiftShortUI::instance()->SetShortShowAnimation(0, 2, false);
        CGiftShortUI::instance()->unInit();
        ShopScreenTest::TearDown();
    }
    static UI* bowl() { return GoldUI::Instance()->getGoldMainWindow(); }
    // Opens the window as the welfare hub's entry does: the check, then the server's answer.
    void open(int usesMade)
    {
        GoldUI::Instance()->OnOpenGoldUI();
        ASSERT_FALSE(sent(pk::MSG_U2GS_QequestGiveGoldCheck).empty());
        pk::U2GS_GoldResetTimer timer{};
        timer.goesUsed = static_cast<int8_t>(usesMade);
        deliver(pk::MSG_U2GS_GoldResetTimer, timer, pk::SizeOfU2GS_GoldResetTimer, pk::WriteU2GS_GoldResetTimer);
        ASSERT_TRUE(opened(bowl()));
    }
    void result(int kind, int money)
    {
        pk::U2GS_StartGiveGoldResult r{};
        r.winKind = static_cast<int8_t>(kind);
        r.goesUsed = 1;
        r.exp = 10;
        r.level = 1;
        r.amount = money;
        r.result = 1;
        deliver(pk::MSG_U2GS_StartGiveGoldResult, r, pk::SizeOfU2GS_StartGiveGoldResult,
                pk::WriteU2GS_StartGiveGoldResult);
    }
};

TEST_F(GoldBowl, ASuccessfulUseShowsTheTipOfItsKindFilledWithTheMoneyTwice)
{
    const struct {
        int kind;
        int money;
        const char* tip;  // "" for none
    } cases[] = {
        {2, 500, "A good fill: 500 money (500)"},      // text 729
        {3, 1500, "A great fill: 1500 money (1500)"},  // text 730
        {1, 1000, "Filled: 1000 money (1000)"},        // text 733
        {4, 700, ""},
    };
    open(0);
    for (const auto& c : cases) {
        MessageTips::instance()->unInit();
        const size_t usesBefore = sent(pk::MSG_U2GS_StartGiveGold).size();
        press(in(bowl(), "GoldButton"));
        EXPECT_EQ(sent(pk::MSG_U2GS_StartGiveGold).size(), usesBefore + 1) << c.kind;
        EXPECT_TRUE(waiting());
        result(c.kind, c.money);
        EXPECT_FALSE(waiting());
        EXPECT_FALSE(GoldUI::Instance()->getOpenFlags());
        EXPECT_EQ(lastTip(), c.tip) << "kind " << c.kind;
    }
}

// A property change refreshes the bowl (the actor handlers call it); once the UI
// manager took its window out, the refresh finds no window and touches none of
// the window's former elements.
TEST_F(GoldBowl, ARefreshAfterTheManagerTookTheWindowOutTouchesNothing)
{
    open(0);
    ASSERT_NE(in(bowl(), "GoldButton"), nullptr);
    UIManager::Instance()->removeUI("GetMoneyUI.ui");
    for (int i = 0; i < 100 && UIManager::Instance()->findUI("GetMoneyUI.ui"); ++i)
        frame();
    ASSERT_EQ(UIManager::Instance()->findUI("GetMoneyUI.ui"), nullptr) << "taken out";
    EXPECT_EQ(bowl(), nullptr) << "the screen's handle finds nothing";
    GoldSystem::Instance()->setGoldCurExp(5);
    GoldUI::Instance()->refreshGoldUI();
    GoldUI::Instance()->showGoldUI();
    EXPECT_EQ(UIManager::Instance()->findUI("GetMoneyUI.ui"), nullptr) << "nothing was loaded again";
}

}  // namespace
