// The bag window's VIP storage and VIP store buttons: the storage opens from
// anywhere for a VIP level above 1 whose status ends after the server's
// clock; otherwise, and when the server refuses the store, a question offers
// the VIP screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/MessageBoxUI.h"
#include "gameui/ItemWindowTestSupport.h"
#include "gameui/vip/CVIPUI.h"
#include "protocol/pk_player_items.h"

namespace {

// Presses the bag window's VIP buttons by calling their handlers and reads back the storage page,
// the message boxes and the frames sent to a connected peer. The fixture fixes the scene's server
// clock at kNow, and vip() gives the hero a level and an end time on that clock. The rule itself
// is checked through vipStorageAllowed, then through the storage button, while the store's refusal
// arrives as a delivered message. Boxes and windows are shared state, so tests clear them between
// presses.
class VipStorage : public itemui::ItemWindowTest {
protected:
    void SetUp() override
    {
        ItemWindowTest::SetUp();
        connectPeer();
        ASSERT_NE(GameScene::GetScene(), nullptr);
        GameScene::GetScene()->setServerTimeStamp(kNow);
    }
    void TearDown() override
    {
        MessageBoxUI::deleteAllBox();
        ItemWindowTest::TearDown();
    }
    void vip(int level, int expires)
    {
        VIPInfo info;
        info.vipLevel = level;
        info.expireTime = expires;
        hero->setVIPInfo(info);
    }
    static std::string boxText()
    {
        const auto& boxes = MessageBoxUI::getBoxes();
        // With no box open this yields an empty string, so a text comparison fails cleanly where
        // back() on an empty list would be undefined.
        return boxes.empty() ? std::string() : boxes.back()->getTextLabel()->getText();
    }
    static constexpr int kNow = 1700000000;
};

TEST_F(VipStorage, TheRuleOfVipLevelAndEndTime)
{
    struct Case {
        int level;
        long long expires;
        bool allowed;
    };
    // The end time is exclusive: level 2 passes at kNow + 1 but not at kNow itself. Level 1 fails
    // even with 100000 seconds left, so time never makes up for level.
    for (const Case& c : std::vector<Case>{{2, kNow + 1, true},
                                           {2, kNow, false},
                                           {2, kNow - 1, false},
                                           {1, kNow + 100000, false},
                                           {0, kNow + 1, false},
                                           {7, kNow + 1, true}}) {
        VIPInfo info;
        info.vipLevel = c.level;
        info.expireTime = int(c.expires);
        EXPECT_EQ(vipStorageAllowed(info, kNow), c.allowed) << c.level << " until " << c.expires;
    }
}

TEST_F(VipStorage, TheButtonOpensTheStorageOrOffersTheVipScreen)
{
    ItemPage* storage = ItemBag::instance()->getStoragePage();
    vip(2, kNow + 1);
    OnBtnPlayerOpenVIPStorage(nullptr, nullptr);
    EXPECT_TRUE(storage->isVisable());
    EXPECT_TRUE(MessageBoxUI::getBoxes().empty());
    // Hidden again by hand, so that the next visibility check speaks for the second press and not
    // for this one.
    storage->show(false);
    // Ended by the server's clock, although a device clock might say otherwise.
    vip(2, kNow);
    OnBtnPlayerOpenVIPStorage(nullptr, nullptr);
    EXPECT_FALSE(storage->isVisable());
    ASSERT_EQ(MessageBoxUI::getBoxes().size(), 1u);
    EXPECT_EQ(boxText(), "VIP storage needs VIP level 2");
    UI* box = MessageBoxUI::getBoxes().back()->getWindow();
    EXPECT_EQ(box->findUI("YES")->getText(), "Become VIP");
    EXPECT_EQ(box->findUI("NO")->getText(), "Cancel");
    MessageBoxUI::OnBtnYes(box->findUI("YES"), nullptr);
    EXPECT_EQ(CVIPUI::instance()->getChosenItem(), 511) << "the VIP screen opened with its first item";
    // Without a hero nothing happens.
    GameScene::GetActorManager()->SetHero(nullptr);
    // Boxes go before the press without a hero, so the empty list afterwards shows that this press
    // asked nothing.
    MessageBoxUI::deleteAllBox();
    OnBtnPlayerOpenVIPStorage(nullptr, nullptr);
    EXPECT_TRUE(MessageBoxUI::getBoxes().empty());
}

TEST_F(VipStorage, TheStoreIsAskedForAndARefusalOffersTheVipScreen)
{
    OnBtnPlayerOpenpVIPStore(nullptr, nullptr);
    const auto frames = sent(pk::MSG_VIPPlayerOpenVIPStoreRequest);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].as(pk::ReadVIPPlayerOpenVIPStoreRequest).unused, 1);
    EXPECT_TRUE(NpcStore::instance()->isOpenedFromBag());
    // The flag sits in the NpcStore singleton and would otherwise stay set after this test.
    NpcStore::instance()->setOpenedFromBag(0);
    pk::VIPPlayerOpenVIPStoreFail fail{};
    deliver(pk::MSG_VIPPlayerOpenVIPStoreFail, fail, pk::SizeOfVIPPlayerOpenVIPStoreFail,
            pk::WriteVIPPlayerOpenVIPStoreFail);
    ASSERT_EQ(MessageBoxUI::getBoxes().size(), 1u);
    EXPECT_EQ(boxText(), "The VIP store is for VIP players");
}

}  // namespace
