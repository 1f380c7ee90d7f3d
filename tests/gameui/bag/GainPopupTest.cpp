// The gain popup on a real off-screen GL view: lines rising one after
// another, resting, floating away three seconds after the last gain, and
// the gains that add no line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gameui/ItemWindowTestSupport.h"
#include "gameui/bag/CItemGetUI.h"

namespace {

uint32_t g_now = 50000;
uint32_t fakeMillis() { return g_now; }

class GainPopup : public itemui::ItemWindowTest {
protected:
    void SetUp() override
    {
        ItemWindowTest::SetUp();
        CItemGetUI::setClock(fakeMillis);
        popup()->unInit();
        popup();
        ASSERT_TRUE(popup()->isInit());
    }
    void TearDown() override
    {
        popup()->unInit();
        CItemGetUI::setClock(nullptr);
        ItemWindowTest::TearDown();
    }
    static CItemGetUI* popup() { return CItemGetUI::instance(); }
    // Frames of 1/60 s on the popup alone.
    void run(float seconds)
    {
        for (long i = 0; i < std::lround(seconds * 60); ++i) {
            g_now += 16;
            popup()->update(1.f / 60);
        }
    }
    std::vector<int> states()
    {
        std::vector<int> out;
        for (const ItemMoveData& line : popup()->getLines())
            out.push_back(line.state);
        return out;
    }
};

TEST_F(GainPopup, ASingleGainRisesRestsAndFloatsAway)
{
    popup()->addItem(1003, 2);
    ASSERT_EQ(popup()->getLines().size(), 1u);
    UI* line = popup()->getLines().front().element;
    EXPECT_FALSE(line->isVisible()) << "waiting below the column";
    EXPECT_FLOAT_EQ(line->getPositionY(), -20);
    UI* label = line->findUI("null2");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getText(), "<C=255,255,255>[Elixir]</C>x2");
    EXPECT_TRUE(line->findUI("null1")->findUI("qualityIcon")->isVisible()) << "quality 2";
    run(0.2f);
    EXPECT_EQ(states(), std::vector<int>{kMoveRising1});
    run(0.2f);  // about 0.31 s to reach 5
    EXPECT_EQ(states(), std::vector<int>{kMoveResting1});
    EXPECT_FLOAT_EQ(line->getPositionY(), 5);
    run(2.0f);
    EXPECT_EQ(states(), std::vector<int>{kMoveResting1}) << "resting until three seconds pass";
    run(1.0f);
    EXPECT_NE(states(), std::vector<int>{kMoveResting1});
    run(2.0f);
    EXPECT_TRUE(popup()->getLines().empty()) << "risen to 55 and removed";
}

TEST_F(GainPopup, FourGainsInOneFrameRiseOneAfterAnother)
{
    for (int id : {1001, 1002, 1003, 1004})
        popup()->addItem(id, 1);
    popup()->update(1.f / 60);
    EXPECT_EQ(states(), (std::vector<int>{kMoveRising1, kMoveWaiting, kMoveWaiting, kMoveWaiting}));
    run(0.4f);
    // The first rested at 5 and now rises to 30 as the second comes.
    EXPECT_EQ(states()[1], kMoveRising1);
    EXPECT_EQ(states()[0], kMoveRising2);
    EXPECT_EQ(states()[3], kMoveWaiting);
    run(0.5f);
    EXPECT_EQ(states()[2], kMoveRising1);
    EXPECT_EQ(states()[3], kMoveWaiting) << "the fourth waits until the first is gone";
    run(1.0f);
    // Each new line pushed the older ones up a step: the first two left at 55.
    EXPECT_EQ(popup()->getLines().size(), 2u);
    EXPECT_NE(states()[1], kMoveWaiting) << "the fourth rose once the first was gone";
}

TEST_F(GainPopup, GainsThatAddNoLine)
{
    popup()->addItem(9999, 1);           // no definition
    popup()->addExpAndMoney(522, 0, 0);  // nothing gained
    popup()->addExpAndMoney(522, -5, 1);
    EXPECT_TRUE(popup()->getLines().empty());
    popup()->addExpAndMoney(546, 300, 546);
    ASSERT_EQ(popup()->getLines().size(), 1u);
    EXPECT_NE(popup()->getLines().front().element->findUI("null2")->getText().find("+300</O>"), std::string::npos);
}

TEST_F(GainPopup, HandleModesMoveTheWindow)
{
    popup()->ChangeHandleState(1);
    EXPECT_FLOAT_EQ(popup()->getWindow()->getPositionX(), 160);
    EXPECT_FLOAT_EQ(popup()->getWindow()->getPositionY(), 140);
    popup()->ChangeHandleState(2);
    EXPECT_FLOAT_EQ(popup()->getWindow()->getPositionX(), 160) << "other modes change nothing";
    popup()->ChangeHandleState(0);
    EXPECT_FLOAT_EQ(popup()->getWindow()->getPositionX(), 140);
    EXPECT_FLOAT_EQ(popup()->getWindow()->getPositionY(), 100);
}

}  // namespace
