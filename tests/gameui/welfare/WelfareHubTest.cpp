// The welfare hub over the sample world: which entries show for platform ids,
// languages and world-variant bits; where the shown entries stand (five a row,
// 100 apart, hidden ones leaving no gap); level covers and highlights and the
// main screen's hub button; the clicks of a few entries; the web pages' query
// and the helper page's address.
#include "gameui/WelfareTestSupport.h"

#include "UI/CMainUIOpenCloseHandle.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/welfare/COfflineExpAddUI.h"
#include "gameui/welfare/CWelfareUI.h"

namespace {

using welfaretest::WelfareTest;

class WelfareHub : public WelfareTest {};

struct Setting {
    int updaterPlatform = 0;
    int scenePlatform = 0;
    int language = 0;
    int worldBits = 0;  // world variant 1
};

}  // namespace

TEST_F(WelfareHub, EntryVisibilityFollowsPlatformLanguageAndWorldBits)
{
    ASSERT_NE(nullptr, enter(30));
    ASSERT_NE(nullptr, CGiftShortUI::instance()->getWindow()) << "Fuli.ui loaded";

    // Entries checked: (1,1) rebate, (2,0) phone, (2,5) invite, (2,8) web gift, (2,9) credits,
    // (2,10) helper, (2,12) money tree, (2,13) eggs; (0,3), (2,3), (2,6) are always hidden.
    struct Case {
        const char* what;
        Setting s;
        bool rebate, phone, invite, webGift, credits, helper, tree;
    };
    const Case cases[] = {
        {"defaults", {}, true, true, true, false, true, true, true},
        {"updater platform 4 hides the phone", {4, 0, 0, 0}, true, false, true, false, true, true, true},
        {"platform 1811", {1811, 0, 0, 0}, true, false, true, false, true, true, true},
        {"platform 1881", {1881, 0, 0, 0}, true, false, true, false, true, true, true},
        {"platform 338 hides the rebate", {338, 0, 0, 0}, false, true, true, false, true, true, true},
        {"platform 1771", {1771, 0, 0, 0}, false, true, true, false, true, true, true},
        {"the scene's platform id is not the one read", {0, 4, 0, 0}, true, true, true, false, true, true, true},
        {"language 1", {0, 0, 1, 0}, false, false, true, false, true, true, true},
        {"language 2 shows the web pages", {0, 0, 2, 0}, false, false, true, true, true, true, true},
        {"language 2 with bit 10", {0, 0, 2, 1 << 10}, false, false, true, false, true, true, true},
        {"language 3 hides the helper", {0, 0, 3, 0}, false, false, true, false, true, false, true},
        {"bit 11 hides the invitation", {0, 0, 0, 1 << 11}, true, true, false, false, true, true, true},
        {"bit 12 hides the helper", {0, 0, 0, 1 << 12}, true, true, true, false, true, false, true},
        {"bit 17 hides the credits shop", {0, 0, 0, 1 << 17}, true, true, true, false, false, true, true},
        {"bit 19 hides the money tree", {0, 0, 0, 1 << 19}, true, true, true, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        updateGlobal::getInstance()->m_platformId = c.s.updaterPlatform;
        GameScene::GetScene()->setPlatformID(c.s.scenePlatform);
        Variant::instance().setWorldVariant(1, c.s.worldBits);
        _SetCurrentLanguage(Language(c.s.language));
        rebuiltHub();
        _SetCurrentLanguage(LT_CHS);
        EXPECT_EQ(c.rebate, shown(1, 1));
        EXPECT_EQ(c.phone, shown(2, 0));
        EXPECT_EQ(c.invite, shown(2, 5));
        EXPECT_EQ(c.webGift, shown(2, 8));
        EXPECT_EQ(c.webGift, shown(2, 13));
        EXPECT_EQ(c.credits, shown(2, 9));
        EXPECT_EQ(c.helper, shown(2, 10));
        EXPECT_EQ(c.tree, shown(2, 12));
        EXPECT_FALSE(shown(0, 3));
        EXPECT_FALSE(shown(2, 3));
        EXPECT_FALSE(shown(2, 6));
        EXPECT_TRUE(shown(0, 0));
        EXPECT_TRUE(shown(1, 0));
        EXPECT_TRUE(shown(2, 1));
        // Shown, the web pages and the helper are highlighted (a hidden entry keeps its flag).
        if (c.webGift) {
            EXPECT_TRUE(CGiftShortUI::instance()->getShortShowAnimation(2, 8));
            EXPECT_TRUE(CGiftShortUI::instance()->getShortShowAnimation(2, 13));
        }
        if (c.helper) {
            EXPECT_TRUE(CGiftShortUI::instance()->getShortShowAnimation(2, 10));
        }
    }
}

TEST_F(WelfareHub, ShownEntriesStandFiveARowAndHiddenOnesLeaveNoGap)
{
    ASSERT_NE(nullptr, enter(60));
    CGiftShortUI* hub = CGiftShortUI::instance();
    UI* scroll3 = hub->getWindow()->findUI("Scroll3");
    ASSERT_NE(nullptr, scroll3);
    const int spacing = int(float(scroll3->getWidth() - 150) / 4.f);
    ASSERT_GT(spacing, 0);
    hub->show(true);
    frame();

    // Page 2 with the defaults: 0 phone, 1 update, 2 level gift, 4 fan page hidden (not CHT only),
    // 5, 7, 9, 10, 11, 12 shown; 3, 6, 8, 13 hidden.
    const int shownOrder[] = {0, 1, 2, 5, 7, 9, 10, 11, 12};
    ASSERT_FALSE(shown(2, 4));
    for (int n = 0; n < int(std::size(shownOrder)); ++n) {
        SCOPED_TRACE(n);
        const GiftShortData* e = hub->entry(2, shownOrder[n]);
        ASSERT_TRUE(e->button->isVisible());
        const float x = float(n % 5 * spacing - e->button->getWidth() / 2 + 75);
        const float y = float(320 - n / 5 * 100);
        EXPECT_FLOAT_EQ(x, e->button->getPositionX());
        EXPECT_FLOAT_EQ(y, e->button->getPositionY());
        EXPECT_FLOAT_EQ(float(n % 5 * spacing - e->cover->getWidth() / 2 + 75), e->cover->getPositionX());
    }

    // With the phone entry hidden (platform 4) the update entry takes the first place.
    updateGlobal::getInstance()->m_platformId = 4;
    rebuiltHub()->show(true);
    frame();
    const GiftShortData* update = hub->entry(2, 1);
    EXPECT_FLOAT_EQ(float(-update->button->getWidth() / 2 + 75), update->button->getPositionX());
    EXPECT_FLOAT_EQ(320.f, update->button->getPositionY());
    hub->show(false);
}

TEST_F(WelfareHub, CoversHideHighlightsAndTheMainButtonFollowsTheShownHighlights)
{
    ASSERT_NE(nullptr, enter(20));
    CGiftShortUI* hub = CGiftShortUI::instance();
    hub->show(true);
    frame();
    for (int page = 0; page < 3; ++page)
        for (int i = 0; i < CGiftShortUI::kEntries[page]; ++i)
            hub->SetShortShowAnimation(page, i, false);
    const QVUIAnimation* hubGlow = hud()->getMainShortBtn(eMainShortBtn_Welfare).animation;
    ASSERT_NE(nullptr, hubGlow);
    EXPECT_FALSE(hubGlow->isVisible()) << "no highlight shown";
    const GiftShortData* flop = hub->entry(0, 1);     // level 15
    const GiftShortData* lottery = hub->entry(0, 4);  // level 30
    ASSERT_NE(nullptr, flop->highlight);

    hub->SetShortShowAnimation(0, 4, true);
    EXPECT_TRUE(lottery->cover->isVisible()) << "level 20 is below 30";
    EXPECT_FALSE(lottery->highlight->isVisible()) << "no highlight under a cover";
    EXPECT_NE(std::string::npos, lottery->cover->getText().find("30")) << lottery->cover->getText();
    EXPECT_FALSE(flop->cover->isVisible());
    EXPECT_FALSE(hub->entry(2, 1)->cover->isVisible()) << "level 0 never covers";

    EXPECT_FALSE(hubGlow->isVisible()) << "a covered highlight does not count";
    hub->SetShortShowAnimation(0, 1, true);
    EXPECT_TRUE(flop->highlight->isVisible());
    EXPECT_TRUE(hubGlow->isVisible());
    hub->SetShortShowAnimation(0, 6, true);  // past page 0: nothing but a refresh
    EXPECT_FALSE(hub->getShortShowAnimation(0, 6));
    hub->SetShortShowAnimation(0, 1, false);
    EXPECT_FALSE(flop->highlight->isVisible());
    EXPECT_FALSE(hubGlow->isVisible()) << "the last shown highlight went off in the same refresh";

    // The level requirement moves with the level gift's stage.
    hub->SetShortNeedLevel(2, 2, 25);
    EXPECT_TRUE(hub->entry(2, 2)->cover->isVisible());
    EXPECT_EQ(25, hub->entry(2, 2)->needLevel);
    hub->SetShortNeedLevel(2, 2, 20);
    EXPECT_FALSE(hub->entry(2, 2)->cover->isVisible());
}

TEST_F(WelfareHub, TabsSwitchPagesAndTheOfflineEntryClosesTheHub)
{
    ASSERT_NE(nullptr, enter(40));
    CGiftShortUI* hub = CGiftShortUI::instance();
    hub->show(true);
    for (int i = 0; i < 40; ++i)
        frame();
    UI* window = hub->getWindow();
    ASSERT_TRUE(window->isVisible());
    tap(centreOf(window->findUI("Button3")));
    frame();
    EXPECT_EQ(2, hub->currentPage());
    EXPECT_TRUE(window->findUI("Scroll3")->isVisible());
    EXPECT_FALSE(window->findUI("Scroll1")->isVisible());
    EXPECT_TRUE(window->findUI("Button3")->isSelected());
    EXPECT_FALSE(window->findUI("Button1")->isSelected());

    tap(centreOf(window->findUI("Button1")));
    frame();
    EXPECT_EQ(0, hub->currentPage());
    Variant::instance().setPlayerVariant(46, 3600);
    tap(centreOf(hub->entry(0, 5)->button));
    for (int i = 0; i < 40; ++i)
        frame();
    ASSERT_NE(nullptr, COfflineExpAddUI::instance()->getWindow());
    EXPECT_TRUE(COfflineExpAddUI::instance()->getWindow()->isVisible());
    EXPECT_EQ(2, COfflineExpAddUI::instance()->halfHours());
    EXPECT_FALSE(window->isVisible()) << "the hub closed first";
}

// An entry whose highlight shows (something to collect) opens as one without:
// the highlight over the button takes no tap.
TEST_F(WelfareHub, AHighlightedEntryTakesItsTap)
{
    ASSERT_NE(nullptr, enter(40));
    CGiftShortUI* hub = CGiftShortUI::instance();
    Variant::instance().setPlayerVariant(46, 3600);
    hub->SetShortShowAnimation(0, 5, true);
    hub->show(true);
    const GiftShortData* entry = nullptr;
    ASSERT_TRUE(frameUntil([&] {
        entry = hub->entry(0, 5);
        // The hub grown to its full size, the highlight shown and fitted over the
        // button once its sprite has come.
        return !CMainUIOpenCloseHandle::instance()->isOpening(hub->getWindow()) && entry && entry->highlight &&
               entry->highlight->isVisible() && !entry->highlight->fitPending();
    })) << "the highlight shows over its button";
    tap(centreOf(entry->button));
    EXPECT_TRUE(frameUntil([] {
        UI* offline = COfflineExpAddUI::instance()->getWindow();
        return offline && offline->isVisible();
    })) << "the offline experience window opens";
}

TEST(WelfareWebPages, QueryValuesAreEncodedAndTheHelperAddressCarriesTheIds)
{
    const std::string q = webGiftQuery("East & West", "\xe5\x8b\x87\xe8\x80\x85", 120, 30, 1, 2, 8, "ann=1&x");
    EXPECT_EQ("serverName=East+%26+West&rolerName=%E5%8B%87%E8%80%85&money=120&bindedmoney=30&customStr=1_2_8"
              "&uid=ann%3D1%26x",
              q);
    EXPECT_EQ("serverName=&rolerName=&money=0&bindedmoney=0&customStr=0_0_0&uid=",
              webGiftQuery("", "", 0, 0, 0, 0, 0, ""));

    const std::string base(300, 'a');  // longer than any buffer: kept whole
    const std::string helper = helperPageAddress(base, 1, 2, 123456789012LL, 8, 1.5);
    EXPECT_EQ(base + "?sid=1&gsid=2&userid=123456789012&playerid=81.500000", helper);
}

// Torn down with the game state, the hub keeps nothing of its windows, which
// the UI manager drops, also when the next build finds no layout.
TEST_F(WelfareHub, AfterItsTearDownTheHubHoldsNoElementOfTheWindowsThatWent)
{
    ASSERT_NE(nullptr, enter(20));
    CGiftShortUI* hub = CGiftShortUI::instance();
    ASSERT_NE(nullptr, hub->getWindow());
    ASSERT_NE(nullptr, hub->entry(2, 2)->cover);
    hub->unInit();
    UIManager::Instance()->removeUI("Fuli.ui");
    eng::FileUtils::getInstance()->setSearchPaths({testsupport::freshDir("no_layouts") + "/"});
    hub = CGiftShortUI::instance();
    EXPECT_TRUE(hub->isInit());
    EXPECT_EQ(nullptr, hub->getWindow());
    for (int page = 0; page < CGiftShortUI::kPages; ++page) {
        for (int i = 0; i < CGiftShortUI::kEntries[page]; ++i) {
            const GiftShortData* e = hub->entry(page, i);
            EXPECT_EQ(nullptr, e->button) << page << "/" << i;
            EXPECT_EQ(nullptr, e->cover) << page << "/" << i;
            EXPECT_EQ(nullptr, e->highlight) << page << "/" << i;
        }
    }
    // The level gift's stage still moves its requirement.
    hub->SetShortNeedLevel(2, 2, 25);
    EXPECT_EQ(25, hub->entry(2, 2)->needLevel);
}
