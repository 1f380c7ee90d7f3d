// The reward features over a loopback peer: recharge-gift claims (with an
// empty slot and a type no variant bit holds), the countdowns of the prize
// draw, the number lottery and the money tree on a set server clock, the
// prize-draw histories and draws, pray, the survey's answers, the grow-up
// request, the swaying coins on a fixed random source; bad frames dropped
// with a log line while the connection stays.
#include <cmath>
#include <ctime>

#include "app/RootScene.h"
#include "app/Variant.h"
#include "common/tables/CText.h"
#include "common/util/Log.h"
#include "game/item/ItemCfg.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/main/CIconRemindPage.h"
#include "gameui/recharge/CRechargeGiftUI.h"
#include "gameui/welfare/CGoldTreeUI.h"
#include "gameui/welfare/CGrowUpUI.h"
#include "gameui/welfare/CPrayConfig.h"
#include "gameui/welfare/CPrayUI.h"
#include "gameui/welfare/CRechargeGift.h"
#include "gameui/welfare/MFPrizeDrawCenter.h"
#include "gameui/welfare/OnlineLotteryUI.h"
#include "gameui/welfare/OnlineSurveyUI.h"
#include "protocol/handlers/HandlerTestSupport.h"
#include "protocol/pk_player_shops.h"
#include "protocol/pk_player_welfare.h"
#include "protocol/pk_player_world.h"

namespace {

using handlertest::rawFrame;
// Seconds since the epoch of a local time on a fixed day.
int localSeconds(int hour, int minute, int second)
{
    // Zeroed first, so the members not set below hold no stray values when mktime reads the
    // struct.
    tm t{};
    t.tm_year = 2026 - 1900;
    // tm_year counts from 1900 and tm_mon from 0, so 5 is June; the history test below relies on
    // this day when it looks for "[2026-06-10 09:00:20]".
    t.tm_mon = 5;
    t.tm_mday = 10;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // With -1 mktime works out itself whether daylight saving holds on that day. A fixed 0 would
    // move the result by an hour in zones with summer time, and the expected local clock times
    // would no longer match.
    t.tm_isdst = -1;
    return static_cast<int>(mktime(&t));
}

// Fixture shared by the reward tests. The singletons and player variants it touches outlive a
// single test, so SetUp loads the tables and sets the clock anew, and TearDown undoes what the
// tests changed.
class RewardHandlers : public handlertest::HandlerWorld {
protected:
    // The base world comes up first, because the scene used for the clock belongs to it. The clock
    // is set to 10:00:00 local time, and now() and the "seconds since" values in the cases count
    // from there.
    void SetUp() override
    {
        HandlerWorld::SetUp();
        // A failed ASSERT here makes gtest skip the test body, so no test runs on an empty item
        // table.
        ASSERT_TRUE(ItemCfg::instance()->init("mailitems"));
        CRechargeGift::instance()->init();
        CPrayConfig::instance()->init();
        scene()->setServerTimeStamp(localSeconds(10, 0, 0));
        // The result is thrown away on purpose: it empties the record of what the setup itself
        // sent, so a test counts its own messages only.
        sent();
    }
    // Runs after an early ASSERT return too, which is why the clean-up stands here and not at the
    // end of each test. The base goes down last, after the singletons have been reset.
    void TearDown() override
    {
        // The variants the tests write: 1 holds the claimed gift bits, 26 the pray count, 30 the
        // survey progress and 49 the time of the last free draw.
        for (int n : {1, 26, 30, 49})
            Variant::instance().setPlayerVariant(n, 0);
        MFPrizeDrawCenter::ShareInstance()->UnInit();
        OnlineSurveyUI::instance()->uninit();
        // Takes out the test's random function, so coins made by later tests do not draw from its
        // seed.
        GoldTreeGoldAnim::setRandom(nullptr);
        HandlerWorld::TearDown();
    }
    static GameScene* scene() { return RootScene::GetScene(); }
    // The server clock as the test set it, not the machine's time, cut to int to match the time
    // fields of the packets.
    static int now() { return static_cast<int>(scene()->getServerTimeStamp()); }
    // The ids the client sent since the last call, after a frame.
    std::vector<worldtest::Sent> sentNow()
    {
        // A frame of zero seconds gives the client its turn to send without adding time to any
        // countdown fed by the frame step.
        frame(0.f);
        return sent();
    }
    // Counts the messages with one id and leaves others aside, so an unrelated message in the same
    // frame does not fail a test. The parameter hides the method sent() inside this body.
    static int count(const std::vector<worldtest::Sent>& sent, int id)
    {
        int n = 0;
        for (const worldtest::Sent& s : sent)
            n += s.id == id;
        return n;
    }
};

TEST_F(RewardHandlers, RechargeGiftClaimsFollowTheTotalAndTheClaimedBits)
{
    CRechargeGift* gifts = CRechargeGift::instance();
    // Sorted by amount; the row of type 40 is dropped: no bit of variant 1 holds it.
    ASSERT_EQ(3u, gifts->getGifts().size());
    EXPECT_EQ(10, gifts->getGifts()[0]->ammount);
    EXPECT_EQ(100, gifts->getGifts()[2]->ammount);
    EXPECT_EQ(30, gifts->getFeedBackGifts()[0]->ammount);
    // Two rows share type 0, and so share one claimed bit; the lookup by type must settle on one
    // of them.
    EXPECT_EQ(3, gifts->getGift(TGiftType(0))->id) << "of two type-0 gifts, the one of the smaller amount";
    const CGiftInfo* slotless = gifts->getGiftById(1);
    ASSERT_NE(nullptr, slotless);
    EXPECT_EQ(0, slotless->items[0].itemId) << "the empty slot stays an entry of zeros";
    EXPECT_EQ(1001, slotless->items[1].itemId);
    // The count is taken before the second read because SetUp's init() has already logged the
    // line; only the difference of one matters. The size check after it shows that init() replaces
    // the list instead of adding to it.
    const int dropped = logCount("gift type 40 outside 0-31 dropped");
    gifts->init();
    EXPECT_EQ(dropped + 1, logCount("gift type 40 outside 0-31 dropped")) << "with a log line at each read";
    ASSERT_EQ(3u, gifts->getGifts().size());

    // Gift 3 has type 0 and amount 10, gift 1 has type 1 and amount 100. isGetable looks at the
    // total alone, so "claimed and reached" is both getable and geted; hasGiftGetable wants a gift
    // reached and not yet claimed. With total 60 and bit 0 set it is false, as gift 1 still needs
    // 100. isRechargeReached(0) also holds for a claimed gift whose total is below, as with total
    // 5.
    const struct {
        const char* what;
        int total, bits, id;
        bool getable, geted, reached0, any;
        int tip;  // the claim click's tip, 0 when it sends the claim
    } cases[] = {
        {"below every amount", 5, 0, 3, false, false, false, false, 679},
        {"exactly the amount", 10, 0, 3, true, false, true, true, 0},
        {"claimed, the total still below", 5, 1 << 0, 3, false, true, true, false, 679},
        {"claimed and reached", 60, 1 << 0, 3, true, true, true, false, 680},
        {"the gift with an empty slot, reached", 100, 1 << 0, 1, true, false, true, true, 0},
        {"every gift claimed however high the total", 1000, (1 << 0) | (1 << 1), 1, true, true, true, false, 680},
    };
    // Each case sets both the total and the claimed bits, so no case depends on the one before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        hero->setRechargeAmmount(c.total);
        Variant::instance().setPlayerVariant(1, c.bits);
        EXPECT_EQ(c.getable, gifts->isGetable(c.id));
        EXPECT_EQ(c.geted, gifts->isGeted(c.id));
        EXPECT_EQ(c.reached0, gifts->isRechargeReached(0));
        EXPECT_EQ(c.any, gifts->hasGiftGetable());
        clearTips();
        // The click checks the total before the claimed bit: total 5 with bit 0 set gives 679, not
        // 680. These are the texts the server's codes 2 and 3 also show, as 677 plus the code.
        CRechargeGiftItem::onBtnGetGiftClick(nullptr, gifts->getGiftById(c.id));
        const auto out = sentNow();
        if (c.tip) {
            EXPECT_EQ(std::vector<std::string>{text(c.tip)}, tips());
            EXPECT_EQ(0, count(out, pk::MSG_U2GS_RequestRechargeGift));
        } else {
            EXPECT_TRUE(tips().empty());
            // ASSERT and not EXPECT, because the next line reads out.back(), which needs a message
            // to be there.
            ASSERT_EQ(1, count(out, pk::MSG_U2GS_RequestRechargeGift));
            // The claim names the gift by its type, not by its id: gift 1 and gift 3 have types
            // that differ from their ids.
            EXPECT_EQ(gifts->getGiftById(c.id)->type, out.back().field<int8_t>(0));
        }
    }
    // Codes outside 0 to 5 show no tip.
    expectTips("claim", {{6, nullptr}, {-1, nullptr}},
               QV_FRAMER(U2GS_RequestRechargeGift_Ret, { m.result = int8_t(code); }));
}

TEST_F(RewardHandlers, TheRechargeAnswerShowsItsTip)
{
    for (int code = 0; code <= 5; ++code) {
        clearTips();
        pk::U2GS_RequestRechargeGift_Ret r{};
        r.result = int8_t(code);
        deliver(QV_FRAME(U2GS_RequestRechargeGift_Ret, r));
        // The texts stand in a row in code order: code 0 shows 677 and code 5 shows 682.
        EXPECT_EQ(std::vector<std::string>{text(677 + code)}, tips()) << code;
    }
}

TEST_F(RewardHandlers, ThePrizeDrawCountsDownEightHoursFromTheLastFreeDraw)
{
    MFPrizeDrawCenter* draw = MFPrizeDrawCenter::ShareInstance();
    draw->Show(true, false);
    // Eight hours are 28800 s. With 28800 - 3725 s gone, 3725 s are left: 1 h, 2 min and 5 s,
    // written "1:2:5" without leading zeros. Past the due time the rest is held at zero and does
    // not turn negative.
    const struct {
        const char* what;
        int sinceLast;
        const char* shown;
    } cases[] = {
        {"3725 s left", 28800 - 3725, "1:2:5"},        {"all eight hours left", 0, "8:0:0"},
        {"one second left", 28799, "0:0:1"},           {"just due", 28800, "0:0:0"},
        {"more than eight hours ago", 40000, "0:0:0"},
    };
    for (const auto& c : cases) {
        Variant::instance().setPlayerVariant(49, now() - c.sinceLast);
        // The step is zero, so the text must come from variant 49 and the server clock, not from
        // time added up over frames.
        draw->UpdateTime(0.f);
        EXPECT_EQ(c.shown, draw->getLeftTimeText()) << c.what;
    }
}

TEST_F(RewardHandlers, ThePrizeDrawKeepsTheLastFifteenLinesNewestFirst)
{
    pk::GS2U_LotteryInfo info;
    info.text = "Rules";
    // Records go in oldest first, items 1001 to 1020 at 09:00:01 to 09:00:20. Fifteen are kept, so
    // 1001 to 1005 fall out, and the reversed list runs from 1020 down to 1006.
    for (int i = 1; i <= 20; ++i)
        info.own.push_back(pk::NetMyPlayerLotteryData{int16_t(1000 + i), int16_t(i), localSeconds(9, 0, i)});
    info.world.push_back(pk::NetWorldLotteryData{77, "Ann", 1001, 3, localSeconds(9, 30, 0)});
    deliver(QV_FRAME(GS2U_LotteryInfo, info));
    MFPrizeDrawCenter* draw = MFPrizeDrawCenter::ShareInstance();
    EXPECT_TRUE(draw->isInfoLoaded());
    EXPECT_EQ("Rules", draw->getRuleText());
    const auto& own = draw->getHistory(0);
    ASSERT_EQ(15u, own.size());
    EXPECT_EQ(1020, own.front().m_itemId) << "the last record on top";
    EXPECT_EQ(1006, own.back().m_itemId);
    EXPECT_NE(std::string::npos, own.front().m_msg.find(text(1606))) << "own lines name the player by text 1606";
    EXPECT_NE(std::string::npos, own.front().m_msg.find("[2026-06-10 09:00:20]"));
    EXPECT_NE(std::string::npos, own.front().m_msg.find("\xE5\x85\x83\xE5\xAE\x9D")) << "the currency in UTF-8";
    ASSERT_EQ(1u, draw->getHistory(1).size());
    EXPECT_NE(std::string::npos, draw->getHistory(1).front().m_msg.find("Ann"));

    // A check of 0 draws at once with the option off; 1 asks for the price first.
    sent();
    pk::GS2U_CheckLottery_Result check{};
    check.result = 0;
    deliver(QV_FRAME(GS2U_CheckLottery_Result, check));
    auto out = sentNow();
    ASSERT_EQ(1, count(out, pk::MSG_U2GS_LotteryRequest));
    EXPECT_EQ(0, out.back().field<int32_t>(0));
    // The earlier request was taken out by sentNow(), so a count of 0 after this answer speaks for
    // this answer alone.
    check.result = 1;
    deliver(QV_FRAME(GS2U_CheckLottery_Result, check));
    EXPECT_EQ(0, count(sentNow(), pk::MSG_U2GS_LotteryRequest)) << "the priced draw waits for the player's yes";

    // A prize: a line on top and the tip; a refusal only its tip.
    clearTips();
    pk::GS2U_MyLotteryResult won{};
    won.result = 0;
    won.itemDataId = 1001;
    won.value = 2;
    deliver(QV_FRAME(GS2U_MyLotteryResult, won));
    // The list was already full, so the new line on top pushes the oldest one off the end and the
    // size stays at 15.
    EXPECT_EQ(15u, draw->getHistory(0).size());
    EXPECT_EQ(1001, draw->getHistory(0).front().m_itemId);
    EXPECT_EQ(now(), draw->getHistory(0).front().m_time);
    ASSERT_EQ(1u, tips().size());
    // A find result of 0 means the tip begins with text 1606, not merely that it contains it.
    EXPECT_EQ(0u, tips()[0].find(text(1606)));
    // Refusals -1 to -3 map to texts 1609 to 1611, which is 1608 minus the code; the unknown code
    // 7 shows nothing.
    expectTips("draw", {{-1, "t1609"}, {-2, "t1610"}, {-3, "t1611"}, {7, nullptr}},
               QV_FRAMER(GS2U_MyLotteryResult, { m.result = code; }));
}

TEST_F(RewardHandlers, TheLotteryCountsDownToTheNextNoonAndClosesInTheLastMinute)
{
    OnlineLotteryUI* lottery = OnlineLotteryUI::shareInstance();
    // The target is the next noon, today's or tomorrow's: at 12:00:30 today's has passed, so
    // 23:59:30 remain, while at midnight 12 hours remain.
    const struct {
        int h, m, s;
        const char* shown;
    } cases[] = {
        {11, 59, 0, "0:1:0"},
        {12, 0, 30, "23:59:30"},
        {0, 0, 0, "12:0:0"},
        {11, 0, 1, "0:59:59"},
    };
    for (const auto& c : cases) {
        scene()->setServerTimeStamp(localSeconds(c.h, c.m, c.s));
        // Both calls are needed after the clock is moved, in this order, before the text is read.
        lottery->calculateTime();
        lottery->calculateLeftTime();
        EXPECT_EQ(c.shown, lottery->getTimeText()) << c.h << ":" << c.m << ":" << c.s;
    }
    // At 11:59:00, one counted second later enrolment closes.
    pk::GS2U_GambleInfoResult info{};
    // -1 stands for no own number, so this report by itself leaves the player not enrolled.
    info.number = -1;
    info.value2 = 9;
    info.value4 = -1;
    scene()->setServerTimeStamp(localSeconds(11, 59, 0));
    deliver(QV_FRAME(GS2U_GambleInfoResult, info));
    EXPECT_FALSE(lottery->isEnrolled());
    EXPECT_EQ(60, lottery->getLeftSeconds());
    // The accumulator is static and would carry a part of a second over from earlier updates, so
    // the first second could be counted too soon.
    OnlineLotteryUI::resetAccumulator();
    // Half-second steps that stop as soon as the count leaves 60, at most 1.5 s in all. That
    // allows for the second being counted at 1.0 s or just after it, yet never runs on to a second
    // count.
    for (int i = 0; i < 3 && lottery->getLeftSeconds() == 60; ++i)
        lottery->update(0.5f);
    EXPECT_EQ(59, lottery->getLeftSeconds());
    // The same flag serves for "has a number" and "enrolment closed", so it is true here although
    // the number is still -1.
    EXPECT_TRUE(lottery->isEnrolled()) << "closed for the last minute";
    EXPECT_EQ("0:0:59", lottery->getTimeText());
    // An own number enrols; -1 clears it again.
    info.number = 7;
    deliver(QV_FRAME(GS2U_GambleInfoResult, info));
    EXPECT_TRUE(lottery->isEnrolled());
    EXPECT_EQ("7", lottery->getOwnNumberText());
    info.number = -1;
    deliver(QV_FRAME(GS2U_GambleInfoResult, info));
    EXPECT_FALSE(lottery->isEnrolled());
}

TEST_F(RewardHandlers, TheMoneyTreeWaitsItsIntervalAndAddsOneIcon)
{
    CGoldTreeUI* tree = CGoldTreeUI::instance();
    // Builds a tree report whose last harvest lies sinceLast seconds before the set clock, with an
    // interval of 3600 s and ten harvests at most.
    auto info = [&](int planted, int count, int sinceLast) {
        pk::GS2U_playerGoldTreeInfo t{};
        t.planted = int8_t(planted);
        t.pickings = int8_t(count);
        t.waitStart = now() - sinceLast;
        t.wait = 3600;
        t.maxPickings = 10;
        t.amount = 1000;
        t.firstYield = 100;
        t.yieldStep = 20;
        return QV_FRAME(GS2U_playerGoldTreeInfo, t);
    };
    // Counts the tree's icons on the remind page, leaving out icons of other types.
    auto icons = [] {
        int n = 0;
        for (const IconData& icon : CIconRemindPage::instance()->getIcons())
            n += icon.type == Icon_GoldTree;
        return n;
    };
    const std::string h = text(109), m = text(110), s = text(1580);
    // A harvest is due when the tree is planted, fewer than ten harvests are made and 3600 s have
    // gone by. After 3000 s, 600 s remain, shown as 0 hours, 10 minutes, 0 seconds. The order of
    // the rows matters: the icon list lives on between them, so rows without an icon come first
    // and the last row relies on the icon already there.
    const struct {
        const char* what;
        int planted, count, sinceLast;
        bool due;
        std::string wait;
        int icons;
    } cases[] = {
        {"3000 s since the last harvest", 1, 2, 3000, false, "0" + h + "10" + m + "0" + s, 0},
        {"not planted", 0, 0, 99999, false, "0" + h + "0" + m + "0" + s, 0},
        {"all harvests made", 1, 10, 99999, false, "0" + h + "0" + m + "0" + s, 0},
        {"the interval gone by", 1, 2, 3600, true, "0" + h + "0" + m + "0" + s, 1},
        {"overdue: no negative parts", 1, 2, 3661, true, "0" + h + "0" + m + "0" + s, 1},
        {"a second report adds no second icon", 1, 3, 5000, true, "0" + h + "0" + m + "0" + s, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        deliver(info(c.planted, c.count, c.sinceLast));
        EXPECT_EQ(c.due, tree->isHarvestDue());
        // The wait text is compared only while a harvest is still to come or due; for an unplanted
        // or used-up tree the row's text is not looked at.
        if ((c.planted && c.count < 10) || c.due) {
            EXPECT_EQ(c.wait, tree->waitText());
        }
        EXPECT_EQ(c.icons, icons());
    }
    // Planting makes a harvest due at once; a harvest waits the interval again.
    pk::GS2U_resultPlantGoldTree planted{};
    planted.result = 1;
    deliver(QV_FRAME(GS2U_resultPlantGoldTree, planted));
    // The last report left three harvests, so 0 shows that planting starts the count again.
    EXPECT_EQ(0, tree->getHarvestCount());
    EXPECT_TRUE(tree->isHarvestDue());
    // Being due is not enough to be ready: the flag is set by the click on the tree and cleared by
    // the harvest's answer below.
    tree->OnChickTree();
    EXPECT_TRUE(tree->isHarvestReady());
    pk::GS2U_resultGetBindedGoldFromTree harvested{};
    harvested.result = 1;
    deliver(QV_FRAME(GS2U_resultGetBindedGoldFromTree, harvested));
    EXPECT_EQ(1, tree->getHarvestCount());
    EXPECT_FALSE(tree->isHarvestReady());
    // The harvest time becomes the server clock's present value, which is what starts the next
    // 3600 s wait.
    EXPECT_EQ(now(), tree->getLastHarvestTime());
    EXPECT_FALSE(tree->isHarvestDue());
    // The failure codes count down as the texts count up, 1840 minus the code: -1 gives 1841 and
    // -4 gives 1844. The unknown code 2 shows no tip.
    expectTips("harvest", {{-1, "t1841"}, {-4, "t1844"}, {2, nullptr}},
               QV_FRAMER(GS2U_resultGetBindedGoldFromTree, { m.result = int8_t(code); }));
}

TEST_F(RewardHandlers, CoinsDrawTheirSwingInRangeAndTurnAtTheirAngle)
{
    // Static, because the random source is a plain function pointer: a lambda that becomes one
    // cannot capture, but it can reach a static.
    static unsigned long long seed = 12345;
    GoldTreeGoldAnim::setRandom(+[]() -> long {
        // A linear congruential step. Unsigned arithmetic wraps at 64 bits by definition, so the
        // sequence is the same on every platform.
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // The upper 31 bits are used, as the low bits of such a generator repeat in short cycles.
        // The result is never negative and fits a 32-bit long.
        return long((seed >> 33) & 0x7fffffff);
    });
    // Fifty coins draw on from one running seed, so the range checks see many different values
    // instead of one lucky set.
    for (int round = 0; round < 50; ++round) {
        GoldTreeGoldAnim coin;
        coin.Init(nullptr);
        EXPECT_GE(coin.getTopSpeed(), 10.f);
        EXPECT_LE(coin.getTopSpeed(), 24.f);
        EXPECT_GE(coin.getBottomSpeed(), 5.f);
        EXPECT_LE(coin.getBottomSpeed(), 14.f);
        EXPECT_GE(coin.getMaxAngle(), 15.f);
        EXPECT_LE(coin.getMaxAngle(), 19.f);
        EXPECT_GE(coin.getTimeLeft(), 5.f);
        EXPECT_LE(coin.getTimeLeft(), 9.f);
        // Calm swings (new calm values every 5 to 9 seconds) stay within the
        // widest angle and one frame's step; fast ones within one fast step.
        const float dt = 1.f / 30.f;
        // 600 frames of 1/30 s make 20 s, long enough for the calm values, which last 9 s at most,
        // to be drawn anew at least twice.
        for (int i = 0; i < 600; ++i) {
            coin.Update(dt);
            // The turn is made after the angle is passed, so one step of overshoot is allowed: 19
            // + 24 / 30 = 19.8. The widest limits are used because a redraw may change the coin's
            // own during the loop.
            ASSERT_LE(std::fabs(coin.getRotation()), 19.f + 24.f * dt) << "frame " << i;
        }
        // Switches to the fast swing, which starts from a rotation of zero and lasts exactly one
        // second.
        coin.ResetRotData2();
        EXPECT_GE(coin.getTopSpeed(), 200.f);
        EXPECT_LE(coin.getTopSpeed(), 299.f);
        EXPECT_GE(coin.getBottomSpeed(), 150.f);
        EXPECT_LE(coin.getBottomSpeed(), 249.f);
        EXPECT_EQ(1.f, coin.getTimeLeft());
        EXPECT_EQ(0.f, coin.getRotation());
        // 29 frames are just short of that second, so the fast values still hold in every frame
        // checked and the coin's own angle can serve as the limit, plus at most 299 / 30, about
        // 9.97.
        for (int i = 0; i < 29; ++i) {
            coin.Update(dt);
            ASSERT_LE(std::fabs(coin.getRotation()), coin.getMaxAngle() + 299.f * dt) << "fast frame " << i;
        }
    }
    // The same random source gives the same coin.
    seed = 7;
    GoldTreeGoldAnim a;
    a.Init(nullptr);
    // The seed is set back because making the first coin has moved it on; without this the two
    // coins would differ.
    seed = 7;
    GoldTreeGoldAnim b;
    b.Init(nullptr);
    EXPECT_EQ(a.getTopSpeed(), b.getTopSpeed());
    EXPECT_EQ(a.getMaxAngle(), b.getMaxAngle());
}

TEST_F(RewardHandlers, PrayChecksTheCountTheLevelAndTheMoney)
{
    CPrayUI* pray = CPrayUI::instance();
    hero->setLevel(25);
    hero->setmoney(300);
    // The bound money stays at 200 for all the cases, since the loop changes only the level and
    // the other money. Both count towards the price of 600.
    hero->setmoneyBinded(200);
    // Each of the first three rows breaks one condition and meets the others, so its tip belongs
    // to that check alone. The last row has 400 + 200 = 600, exactly the price, which must be
    // enough.
    const struct {
        const char* what;
        int count, level, money;
        int tip;  // 0: none
        bool sends;
    } cases[] = {
        {"not enough money: 500 of 600", 0, 25, 300, 143, false},
        {"prayed already", 1, 25, 10000, 991, false},
        {"level too low", 0, 5, 10000, 942, false},
        {"everything met", 0, 25, 400, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Variant::instance().setPlayerVariant(26, c.count);
        hero->setLevel(c.level);
        hero->setmoney(c.money);
        clearTips();
        pray->deal_pray_click();
        // Despite its GS2U prefix this is the message the client sends on the click.
        EXPECT_EQ(c.sends ? 1 : 0, count(sentNow(), pk::MSG_GS2U_StartPray));
        EXPECT_EQ(c.tip ? std::vector<std::string>{text(c.tip)} : std::vector<std::string>{}, tips());
    }
    Variant::instance().setPlayerVariant(26, 1);
    // Kept in named strings because the table below holds bare pointers, which must stay valid
    // while expectTips reads them. Code 5, which has no text of its own, gets the general text
    // 419.
    const std::string refused = text(943), other = text(419);
    expectTips("pray", {{0, "Prayed today"}, {-3, refused.c_str()}, {5, other.c_str()}},
               QV_FRAMER(GS2U_StartPrayResult, { m.result = code; }));
}

TEST_F(RewardHandlers, TheSurveySendsEachAnswerAsTheOptionIndexMinusOne)
{
    hero->setLevel(10);
    // The level is set before the survey is dropped and fetched again, because the questions are
    // picked by the hero's level when it is set up.
    OnlineSurveyUI::instance()->uninit();
    OnlineSurveyUI* survey = OnlineSurveyUI::instance();
    EXPECT_EQ(2, survey->getQuestionCount()) << "the question above the hero's level is left out";
    EXPECT_EQ(1, survey->getCurrentId());
    clearTips();
    // Without a choice the survey stays on the same question, so the next click still answers
    // question 1.
    survey->nextSurvey();
    EXPECT_EQ(std::vector<std::string>{text(964)}, tips()) << "no option chosen";
    survey->selectButton(1);  // B
    survey->nextSurvey();
    EXPECT_EQ(2, survey->getCurrentId());
    survey->selectButton(0);  // A
    // Question 2 is the last one, so this call sends the collected answers instead of moving on.
    survey->nextSurvey();
    const auto out = sentNow();
    ASSERT_EQ(1, count(out, pk::MSG_U2GS_RESEARCH_QUESTION));
    pk::U2GS_RESEARCH_QUESTION sentSurvey;
    // The reader works on a pair of pointers into the message body, so out has to stay alive until
    // the answers are read.
    pk::Reader in(out.back().body.data(), out.back().body.data() + out.back().body.size());
    ASSERT_TRUE(pk::ReadU2GS_RESEARCH_QUESTION(in, sentSurvey));
    EXPECT_EQ(kHeroId, sentSurvey.heroId);
    ASSERT_EQ(2u, sentSurvey.answers.size());
    EXPECT_EQ(1, sentSurvey.answers[0].questionId);
    // B has index 1 and goes out as 0; A has index 0 and goes out as -1, so a negative answer is a
    // valid choice here.
    EXPECT_EQ(0, sentSurvey.answers[0].answer) << "B";
    EXPECT_EQ(2, sentSurvey.answers[1].questionId);
    EXPECT_EQ(-1, sentSurvey.answers[1].answer) << "A";
    // Accepted: the next survey is looked for by the variant as it then stands.
    Variant::instance().setPlayerVariant(30, 1);
    pk::U2GS_RESEARCH_QUESTION_RESULT accepted{};
    accepted.result = 0;
    deliver(QV_FRAME(U2GS_RESEARCH_QUESTION_RESULT, accepted));
    // The variant was raised to 1 before the answer came in, so the lookup finds the following
    // survey, with question 4 alone.
    EXPECT_EQ(1, survey->getQuestionCount());
    EXPECT_EQ(4, survey->getCurrentId());
}

// A level-up looks for the survey now due; the survey button shows it.
TEST_F(RewardHandlers, ALevelUpLooksForTheDueSurveyAndTheButtonShowsIt)
{
    hero->setLevel(10);
    OnlineSurveyUI::instance()->uninit();
    OnlineSurveyUI* survey = OnlineSurveyUI::instance();
    ASSERT_EQ(2, survey->getQuestionCount());
    ASSERT_EQ(1, survey->getCurrentId());
    // The first survey done elsewhere: the next one shows after the next level-up.
    Variant::instance().setPlayerVariant(30, 1);
    pk::PlayerPropertyChanged level;
    // Property 0 carries the level: after this change from the server the hero stands at 11.
    level.values.push_back(pk::PlayerPropertyChangeValue{0, 11});
    deliver(QV_FRAME(PlayerPropertyChanged, level));
    ASSERT_EQ(11, hero->getLevel());
    EXPECT_EQ(1, survey->getQuestionCount());
    EXPECT_EQ(4, survey->getCurrentId());

    EXPECT_FALSE(survey->isOpen());
    CGameMainUI::onSurveyClick(nullptr, nullptr);
    EXPECT_TRUE(survey->isOpen());
    // The survey is a singleton, so it is closed again and not left open for the next test.
    survey->close();
}

TEST_F(RewardHandlers, TheGrowUpRequestSendsItsUnsetFieldAsZero)
{
    CGrowUpUI::instance()->Open();
    const auto out = sentNow();
    ASSERT_EQ(1, count(out, pk::MSG_U2GS_GetGrowUpWayData));
    EXPECT_EQ(0, out.back().field<int32_t>(0));
    // Four bytes are the one int32 and nothing more, so the request is sent with its field
    // present, not left out.
    EXPECT_EQ(4u, out.back().body.size());
}

TEST_F(RewardHandlers, BadFramesAreDroppedWithALogLineAndTheConnectionStays)
{
    // Two good frames first set a known state, four harvests and one history line, so that
    // anything taken over from a bad frame would show as a change.
    pk::GS2U_playerGoldTreeInfo tree{};
    tree.planted = 1;
    tree.pickings = 4;
    tree.maxPickings = 10;
    deliver(QV_FRAME(GS2U_playerGoldTreeInfo, tree));
    pk::GS2U_LotteryInfo info;
    info.own.push_back(pk::NetMyPlayerLotteryData{1001, 1, 5});
    deliver(QV_FRAME(GS2U_LotteryInfo, info));
    const struct {
        const char* what;
        // The bodies contain zero bytes, so each string is given its length; otherwise it would
        // end at the first zero. Where letters such as "abc" follow an escape the literal is
        // split, since they are hex digits and would be read as part of the escape.
        std::string frame;
    } cases[] = {
        {"1331 cut short in its text", rawFrame(pk::MSG_GS2U_LotteryInfo, std::string("\x10\x00"
                                                                                      "abc",
                                                                                      5))},
        {"1331 with a count past the body", rawFrame(pk::MSG_GS2U_LotteryInfo, std::string("\x00\x00\x09\x00", 4))},
        {"1150 with a count past the body",
         rawFrame(pk::MSG_GS2U_ReturnGrowUpWayData,
                  std::string("\x09\x00\x01\x00\x00\x00\x01\x01\x00\x00\x00\x00", 12))},
        {"1150 cut short", rawFrame(pk::MSG_GS2U_ReturnGrowUpWayData, std::string("\x01", 1))},
        {"1432 cut short", rawFrame(pk::MSG_GS2U_playerGoldTreeInfo, std::string("\x01\x09\x00\x00\x00", 5))},
        {"1114 cut short in its name",
         rawFrame(pk::MSG_GS2U_GambleInfoResult, std::string("\x07\x00\x00\x00\x01\x00\x00\x00\x09\x00"
                                                             "ab",
                                                             12))},
        {"1114 without its last number", rawFrame(pk::MSG_GS2U_GambleInfoResult, std::string(10, '\0'))},
    };
    // A second apart: bad frames of one id within a second are folded into one line.
    static long long foldNow = 0;
    Log::GetInstance()->setFoldClock(+[]() -> long long { return foldNow; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Moves the clock past the folding window before each frame. Cases with the same id follow
        // one another, and without the step the second one's line would be folded away and the
        // count would not rise.
        foldNow += 2000;
        const int before = logCount("dropped: body of");
        deliver(c.frame);
        EXPECT_EQ(before + 1, logCount("dropped: body of"));
        // A dropped frame costs only itself: the link must stay up for the frames that follow.
        EXPECT_TRUE(g_Net.IsConnected());
        EXPECT_EQ(4, CGoldTreeUI::instance()->getHarvestCount()) << "nothing taken from a bad frame";
        EXPECT_EQ(1u, MFPrizeDrawCenter::ShareInstance()->getHistory(0).size());
    }
    // Puts the clock back for later tests. The loop uses EXPECT only, so a failed case does not
    // return before this line.
    Log::GetInstance()->setFoldClock(nullptr);
}

}  // namespace
