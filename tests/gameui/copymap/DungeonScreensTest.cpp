// The dungeon screens over the sample world with the run's layouts: the
// grade screen's texts and pictures, the progress bar's clip and the sweep
// window's counts and costs with and without VIP.
#include "gameui/ActivityTestSupport.h"
#include "gameui/HudTestSupport.h"

#include "app/Variant.h"
#include "game/actor/CHero.h"
#include "game/map/MapSettingCfg.h"
#include "gameui/copymap/CCopyMapSAUI.h"
#include "gameui/copymap/CCopyProgressUI.h"
#include "gameui/copymap/CWipeoutUI.h"
#include "gameui/copymap/CopyMapUI.h"
#include "protocol/pk_player_activities.h"
#include "protocol/pk_player_dungeons.h"

namespace {

using hudtest::HudTest;

constexpr int kCave = 3;  // the sample dungeon: 20 money a sweep

// Both setup and teardown work on singletons that outlive a single test. A fatal failure in SetUp
// skips the test body, so the bodies may use hero without checking it, but TearDown still runs
// then.
class DungeonScreens : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        hero = enterWorld(10);
        ASSERT_NE(nullptr, hero);
    }
    void TearDown() override
    {
        // The chosen dungeon is shared state that two of the tests set, so it goes back to 0 along
        // with the windows, before the base fixture's own teardown.
        CopyMapUI::instance()->setMapDataID(0);
        CWipeoutUI::instance()->unInit();
        CCopyMapSAUI::instance()->unInit();
        CCopyProgressUI::instance()->unInit();
        HudTest::TearDown();
    }
    // A null window or an unknown widget name gives a marker text, so a changed layout fails as a
    // readable mismatch and not as a null dereference.
    static std::string textOf(UI* window, const char* name)
    {
        UI* e = window ? window->findUI(name) : nullptr;
        return e ? e->getText() : "<missing>";
    }
    CHero* hero = nullptr;
};

}  // namespace

TEST_F(DungeonScreens, TheGradeScreenShowsTheServersGradeAndTimes)
{
    CCopyMapSAUI* screen = CCopyMapSAUI::instance();
    ASSERT_TRUE(screen->isBuilt());
    // The index is (grade - 1) * 2, plus one with a plus: grade 3 with plus gives 2 * 2 + 1 = 5.
    // Grades 0 and 5 lie outside 1 to 4 and show no picture.
    const struct {
        int grade;
        int plus;
        int picture;  // index of the one shown, -1 none
    } cases[] = {{1, 0, 0}, {1, 1, 1}, {3, 1, 5}, {4, 0, 6}, {0, 0, -1}, {5, 1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "grade " << c.grade << " plus " << c.plus);
        pk::GS2U_CopyMapSAData data{};
        data.kills = 12;
        // The byte is signed, so 200 is stored as -56. Read as it stands it would print a negative
        // rate.
        data.finishRate = int8_t(200 - 256);
        // 3725 is 1 * 3600 + 2 * 60 + 5, and each part is padded with a space to two places.
        data.seconds = 3725;
        data.exp = 500;
        data.money = 120;
        data.grade = int8_t(c.grade);
        data.markForm = int8_t(c.plus);
        screen->onCopyMapSAData(data);
        UI* window = screen->getWindow();
        ASSERT_NE(nullptr, window);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(" 1: 2: 5", textOf(window, "cost_time"));
        EXPECT_EQ("200%", textOf(window, "finish_rate")) << "the rate is unsigned";
        EXPECT_EQ("12", textOf(window, "kill_count"));
        // All eight are checked for each case, because the same window is filled again and the
        // picture of the case before has to be hidden.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(i == c.picture, screen->getRankPicture(i)->isVisible()) << i;
        if (c.picture >= 0) {
            EXPECT_FLOAT_EQ(5.f, screen->getRankPicture(c.picture)->getScale());
        }
    }
    // The shown picture shrinks to exactly 1 and stays there.
    UI* shown = screen->getRankPicture(6);
    // The last case left no picture shown, so grade 4 without a plus is sent again to bring
    // picture 6 back at scale 5.
    pk::GS2U_CopyMapSAData data{};
    data.grade = 4;
    screen->onCopyMapSAData(data);
    // 120 steps of 1/60 make two seconds, more than the shrink takes. Landing on exactly 1 needs a
    // stop at the end, as repeated steps alone would overshoot.
    for (int i = 0; i < 120; ++i)
        CCopyMapSAUI::ScoreUpdateFunc(shown, 1.f / 60.f);
    EXPECT_FLOAT_EQ(1.f, shown->getScale());
    EXPECT_FLOAT_EQ(5.f, CCopyMapSAUI::leaveCountdown());
    // The update function takes the frame time off a countdown that belongs to the class, not to
    // the widget passed in: 5 - 0.5 = 4.5. The score updates above left it at 5.
    CCopyMapSAUI::LeaveCopyMapUpdateFunc(shown, 0.5f);
    EXPECT_FLOAT_EQ(4.5f, CCopyMapSAUI::leaveCountdown());
    screen->Close();
    EXPECT_FALSE(screen->getWindow()->isVisible());
}

TEST_F(DungeonScreens, TheProgressBarKeepsTheShareLeft)
{
    CCopyProgressUI* panel = CCopyProgressUI::instance();
    ASSERT_NE(nullptr, panel->getWindow());
    UI* bar = panel->getWindow()->findUI("InstanceNow1");
    ASSERT_NE(nullptr, bar);
    // The clip keeps the part still to do, width * (1 - p), at full height: 0.25 leaves three
    // quarters. At 1.5 the product is minus half the width, which must end as 0.
    const struct {
        float p;
        float width;
    } cases[] = {{0.f, float(bar->getWidth())},
                 {1.f, 0.f},
                 {0.25f, bar->getWidth() * 0.75f},
                 {1.5f, 0.f}};  // a negative width clips to nothing
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p);
        panel->updateProgress(c.p);
        ASSERT_NE(nullptr, bar->getClip());
        EXPECT_FLOAT_EQ(c.width, bar->getClip()->size.width);
        EXPECT_FLOAT_EQ(float(bar->getHeight()), bar->getClip()->size.height);
    }
    panel->Show(true);
    EXPECT_TRUE(panel->isShown());
    EXPECT_FLOAT_EQ(0.f, bar->getClip()->size.width) << "shown with the progress back to 1";
}

TEST_F(DungeonScreens, TheSweepWindowCountsByVipOnTheServerClock)
{
    // The dungeon has to be chosen before the window is set up, since the sweep's cost depends on
    // it.
    CopyMapUI::instance()->setMapDataID(kCave);
    const MapSettingData* cave = MapSettingCfg::instance()->getMapSettingCfgData(kCave);
    ASSERT_NE(nullptr, cave);
    CWipeoutUI* sweep = CWipeoutUI::instance();
    // Without VIP the count is 3 - 1 = 2 and the cost that of one sweep, 20. Sweep-all with 4
    // entries costs 4 * 20 = 80, and with 0 entries it falls back to 20 instead of showing a free
    // sweep.
    struct Case {
        const char* what;
        bool vip;
        int active;
        int kind;
        const char* count;
        const char* money;
        bool allCovered;
    } cases[] = {
        {"no VIP: 3 less the sweeps used", false, 4, 1, "<O=33>2</O>", "<O=33>20</O>", true},
        {"VIP, sweep all: the cost of every extra entry", true, 4, 2, "<O=33>t925</O>", "<O=33>80</O>", false},
        {"VIP, sweep all with none left: one sweep's cost", true, 0, 2, "<O=33>t925</O>", "<O=33>20</O>", false},
    };
    // Variable 20 holds the sweeps already used. It is set back to 0 at the end of the test
    // because the store is shared.
    Variant::instance().setPlayerVariant(20, 1);
    hero->setmoney(1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VIPInfo vip;
        // An expiry far ahead counts as VIP and -1 as none.
        vip.expireTime = c.vip ? 2'000'000'000 : -1;
        hero->setVIPInfo(vip);
        // The order matters: the entry count goes in first, init resets the window's state
        // including the sweep-all permission, and only then does choosing a kind write the count
        // and the cost.
        sweep->setRemainWipeOutActiveCount(c.active);
        sweep->init();
        sweep->wipeOutUIInit();
        ASSERT_NE(nullptr, sweep->getWindow());
        sweep->selectWipeOutType(c.kind);
        EXPECT_EQ(c.count, textOf(sweep->getWindow(), "RemainingCount"));
        EXPECT_EQ(c.money, textOf(sweep->getWindow(), "NeedMoney"));
        // DIS1 is the cover over the sweep-all choice, so it shows in the case without VIP only.
        EXPECT_EQ(c.allCovered, sweep->getWindow()->findUI("DIS1")->isVisible());
        EXPECT_TRUE(sweep->isSendMessageByWipeOutAll());
    }
    // Short of money: the money form turns red and sweep-all stays refused until init.
    hero->setmoney(10);
    sweep->selectWipeOutType(2);
    EXPECT_EQ("<O=34>20</O>", textOf(sweep->getWindow(), "NeedMoney"));
    EXPECT_FALSE(sweep->isSendMessageByWipeOutAll());
    hero->setmoney(1000);
    sweep->selectWipeOutType(2);
    EXPECT_FALSE(sweep->isSendMessageByWipeOutAll()) << "only init sets it back";
    Variant::instance().setPlayerVariant(20, 0);
}

TEST_F(DungeonScreens, TheExtraEntryButtonAsksOnlyForADungeonThatSellsThem)
{
    const struct {
        const char* what;
        int mapDataId;
        bool asks;
        const char* tip;  // "" for none
    } cases[] = {
        {"the cave sells three a day", kCave, true, ""},
        {"the hollow sells none", 125, false, "t632"},
        {"a dungeon without a map setting is skipped", 4242, false, ""},
    };
    connect();
    // Reading the sent messages also empties the list, so this call drops what connecting
    // produced.
    sent();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Tips stay until cleared, and the refusal of the second case would otherwise be found
        // again in the third, which expects none.
        MessageTips::instance()->unInit();
        CopyMapUI::instance()->setMapDataID(c.mapDataId);
        // The handler is called directly and gets no widget or data, so it has to take the dungeon
        // from CopyMapUI alone.
        CopyMapUI::OnAddActiveBtnUP(nullptr, nullptr);
        const std::vector<worldtest::Sent> out = sent();
        EXPECT_EQ(c.asks ? std::vector<int>{pk::MSG_U2GS_CopyMapAddActiveCount} : std::vector<int>{},
                  worldtest::ids(out));
        // A tip may still be waiting or be on screen already, depending on timing. The newest
        // waiting one is taken first, then the newest shown one, and an empty text stands for no
        // tip.
        const auto& pending = MessageTips::instance()->getPendingTips();
        const auto& shown = MessageTips::instance()->getShownTips();
        const std::string tip = !pending.empty() ? pending.back().text
                                : !shown.empty() ? activitytest::tipText(shown.back())
                                                 : "";
        EXPECT_EQ(c.tip, tip);
    }
}
