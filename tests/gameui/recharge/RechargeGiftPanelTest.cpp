// The per-recharge gift panel over the sample world, its feedback gifts read
// from a table of its own: a row for each gift of a type from 0 to 999, in
// the order of their amounts, and none for the others.
#include "gameui/WelfareTestSupport.h"

#include "gameui/recharge/CRechargeGiftPerUI.h"
#include "gameui/welfare/CRechargeGift.h"

namespace {

class RechargeGiftPanel : public welfaretest::WelfareTest {
protected:
    void SetUp() override
    {
        WelfareTest::SetUp();
        eng::FileUtils* files = eng::FileUtils::getInstance();
        paths = files->getSearchPaths();
        std::vector<std::string> first = paths;
        first.insert(first.begin(), std::string(QV_FIXTURE_DIR) + "/feedback_gifts/");
        files->setSearchPaths(first);
        CRechargeGift::instance()->init();
        CRechargeGiftPerUI::instance()->uninit();
    }
    void TearDown() override
    {
        CRechargeGiftPerUI::instance()->uninit();
        eng::FileUtils::getInstance()->setSearchPaths(paths);
        CRechargeGift::instance()->init();  // the sample's gifts again
        WelfareTest::TearDown();
    }
    std::vector<std::string> paths;
};

TEST_F(RechargeGiftPanel, FeedbackGiftsOfTypesFrom0To999GetARowEach)
{
    ASSERT_NE(nullptr, enter(30));
    // The model keeps every feedback gift, whatever its type.
    std::vector<int> types;
    for (const CGiftInfo* gift : CRechargeGift::instance()->getFeedBackGifts())
        types.push_back(gift->type);
    EXPECT_EQ((std::vector<int>{-1, 5, 40, 1000, 999}), types);

    CRechargeGiftPerUI* panel = CRechargeGiftPerUI::instance();
    UI* root = panel->getUI();
    ASSERT_NE(nullptr, root);
    UI* list = root->findUI("GiftBagList");
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(3u, panel->rows().size());
    const char* amounts[] = {"20", "30", "50"};
    for (size_t n = 0; n < panel->rows().size(); ++n) {
        UI* row = panel->rows()[n]->root();
        ASSERT_NE(nullptr, row);
        UI* amount = row->findUI("NumGridBase1");
        ASSERT_NE(nullptr, amount);
        EXPECT_EQ(amounts[n], amount->getText()) << n;
        EXPECT_EQ(list, row->getParent()) << n;
        EXPECT_FLOAT_EQ(float(row->getWidth() / 2 + 6), row->getPositionX()) << n;
        EXPECT_FLOAT_EQ(float(list->getHeight() - row->getHeight() * int(n + 1) - 6), row->getPositionY()) << n;
    }
}

}  // namespace
