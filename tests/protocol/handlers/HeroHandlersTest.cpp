// The hero's money, experience, properties and VIP record from frames sent
// by a loopback peer; platform calls that are missing never lose what the
// server sent.
#include <climits>

#include "common/tables/PlayerLevelEXPCfg.h"
#include "engine/AudioEngine.h"
#include "game/actor/CHero.h"
#include "gameui/bag/CItemGetUI.h"
#include "protocol/handlers/HandlerRules.h"
#include "protocol/handlers/HandlerTestSupport.h"
#include "protocol/pk_player_world.h"
#include "update/updateGlobal.h"

namespace {

using handlertest::HandlerWorld;

// The hero, the connection and the log come from HandlerWorld. This fixture adds builders for the
// three frames used here, each returning a string, so several frames can be joined with + and
// delivered in one go in a fixed order.
class HeroHandlers : public HandlerWorld {
protected:
    void SetUp() override
    {
        HandlerWorld::SetUp();
        // The number of levels gained is kept outside the fixture, so a count left by an earlier
        // test would otherwise enter the next experience gain.
        handlers::resetLevelsGained();
        ASSERT_TRUE(PlayerLevelEXPCfg::instance()->init("player_exp"));
    }
    void TearDown() override
    {
        // The platform id is held in two places, both outliving the test: the money test sets the
        // one in GameScene, the level test the one in updateGlobal. Both go back to 0 before the
        // world is torn down.
        GameScene::GetScene()->setPlatformID(0);
        updateGlobal::getInstance()->m_platformId = 0;
        HandlerWorld::TearDown();
    }
    // Counts the calls of a static Java method of C2Java answered by the host.
    int* countJava(const char* method, const char* signature)
    {
        // The handler stays registered after this call returns, so it counts into a heap integer
        // and not a local. The returned pointer is owned by counters and is valid as long as the
        // fixture lives.
        auto* count = new int(0);
        counters.emplace_back(count);
        bridge::registerHandler("com/velqomart/quorvel/C2Java", method, signature,
                                [count](const std::vector<bridge::Arg>&) -> bridge::Value {
                                    ++*count;
                                    return std::monostate{};
                                });
        return count;
    }
    std::string money(int kind, int amount)
    {
        pk::PlayerMoneyChanged msg{};
        // The cast keeps the sign, so -1 goes out as a signed byte and can be used to test a kind
        // below the range.
        msg.kind = int8_t(kind);
        msg.amount = amount;
        return QV_FRAME(PlayerMoneyChanged, msg);
    }
    // Entries go into the frame in the order given and duplicates are kept. Tests rely on both: a
    // level can precede other properties, and the same id can occur twice.
    std::string properties(std::vector<std::pair<int, int>> values)
    {
        pk::PlayerPropertyChanged msg;
        for (auto [id, value] : values)
            msg.values.push_back(pk::PlayerPropertyChangeValue{int8_t(id), value});
        return QV_FRAME(PlayerPropertyChanged, msg);
    }
    std::string experience(int exp)
    {
        pk::PlayerEXPChanged msg{};
        msg.exp = exp;
        return QV_FRAME(PlayerEXPChanged, msg);
    }

    // Holding pointers matters: when the vector grows, the pointers move but the integers stay
    // put, so addresses captured by earlier handlers remain valid.
    std::vector<std::unique_ptr<int>> counters;
};

}  // namespace

TEST_F(HeroHandlers, MoneyKindsStoreTheirBalanceAndGoldReportsOnlyItsRiseOnPlatform37)
{
    struct Case {
        int kind, start, amount, platform;
        // When false, no Java handler is registered for the row, so the call to postMoneyAdd finds
        // no method and no calls can be counted.
        bool javaAnswers;
        int expected, javaCalls;
        const char* log;  // a line the case writes, or null
    };
    const Case cases[] = {
        {0, 100, 250, 37, true, 250, 0, nullptr},
        {1, 10, 5, 0, true, 5, 0, nullptr},
        {2, 100, 150, 37, true, 150, 1, nullptr},
        {2, 150, 120, 37, true, 120, 0, nullptr},  // gold falling does not report
        {2, 100, 180, 0, true, 180, 0, nullptr},   // other platforms never report
        {2, 100, 300, 37, false, 300, 0, "postMoneyAdd: method not found, the server's values stay applied"},
        {3, 7, 9, 37, true, 9, 0, nullptr},
        {4, 0, 6480, 0, true, 6480, 0, nullptr},  // the recharge total
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " amount " << c.amount);
        // Handlers outlast a row. Without this, the row with javaAnswers false would still find
        // the postMoneyAdd registered by the rows before it.
        bridge::clearHandlers();
        int* calls = c.javaAnswers ? countJava("postMoneyAdd", "()V") : nullptr;
        GameScene::GetScene()->setPlatformID(c.platform);
        // Only the balance matching the row's kind gets the start value and the others are 0. For
        // kind 2 starting at 100, an amount of 150 is a rise and calls Java once; from 150 down to
        // 120 it does not.
        hero->setmoney(c.kind == 0 ? c.start : 0);
        hero->setmoneyBinded(c.kind == 1 ? c.start : 0);
        hero->setgold(c.kind == 2 ? c.start : 0);
        hero->setgoldBinded(c.kind == 3 ? c.start : 0);
        hero->setRechargeAmmount(0);
        // The log keeps lines from earlier rows, so the check is on the increase by one and not on
        // a total.
        const int logged = c.log ? logCount(c.log) : 0;
        deliver(money(c.kind, c.amount));
        // The position in this array is the money kind: 0 money, 1 bound money, 2 gold, 3 bound
        // gold, 4 the recharge total. Reordering the getters would compare the wrong balance.
        const int balances[5] = {hero->getmoney(), hero->getmoneyBinded(), hero->getgold(), hero->getgoldBinded(),
                                 hero->getRechargeAmmount()};
        EXPECT_EQ(c.expected, balances[c.kind]);
        if (calls) {
            EXPECT_EQ(c.javaCalls, *calls);
        }
        if (c.log) {
            EXPECT_EQ(logged + 1, logCount(c.log));
        }
    }
}

TEST_F(HeroHandlers, AMoneyKindOutOfRangeOnlyRefreshesTheBagAndIsLogged)
{
    hero->setmoney(10);
    hero->setgold(20);
    // Valid kinds run from 0 to 4, so 5 and -1 lie just outside each end. Both frames arrive
    // together, and the second log line shows that reading goes on after the first drop.
    deliver(money(5, 999) + money(-1, 999));
    EXPECT_EQ(10, hero->getmoney());
    EXPECT_EQ(20, hero->getgold());
    EXPECT_EQ(1, logCount("OnPlayerMoneyChanged kind[5] dropped"));
    EXPECT_EQ(1, logCount("OnPlayerMoneyChanged kind[-1] dropped"));
    EXPECT_TRUE(g_Net.IsConnected());
}

TEST_F(HeroHandlers, GainsAcrossLevelsCountEveryLevelPassed)
{
    struct Case {
        // level is the level already reached and levels is how many were gained to get there, so
        // the thresholds to add belong to the levels from level - levels up to level - 1.
        int oldExp, newExp, level, levels, gain;
    };
    // The fixture's table: level 10 needs 1000, 11 needs 2000, 12 needs 1200.
    const Case cases[] = {
        {900, 950, 10, 0, 50},
        {900, 50, 12, 2, 50 - 900 + 2000 + 1000},  // 10 -> 12: the worked example
        {900, 50, 11, 1, 50 - 900 + 1000},
        {500, 100, 10, 0, -400},       // no gain line for a fall
        {0, INT_MAX, 13, 3, INT_MAX},  // capped to 32 bits
    };
    // For 900 to 50 at level 12 after 2 levels, levels 10 and 11 add 1000 and 2000, which gives
    // 2150; the 1200 of level 12 itself is not counted. In the last row 1000 + 2000 + 1200 comes
    // on top of INT_MAX, so the sum needs more than 32 bits before it is capped.
    for (const Case& c : cases)
        EXPECT_EQ(c.gain, handlers::experienceGain(c.oldExp, c.newExp, c.level, c.levels))
            << c.oldExp << " -> " << c.newExp << " at " << c.level << " after " << c.levels;
}

TEST_F(HeroHandlers, ALevelChangeThenExperienceUsesAndClearsTheLevelsGained)
{
    // These two thresholds are what the gain below is built from; if the table changes, this fails
    // first and points at the cause.
    EXPECT_EQ(1000, PlayerLevelEXPCfg::instance()->getPlayerLevelEXP(10));
    EXPECT_EQ(2000, PlayerLevelEXPCfg::instance()->getPlayerLevelEXP(11));
    hero->setexp(900);
    deliver(properties({{0, 12}}));
    EXPECT_EQ(12, hero->getLevel());
    EXPECT_EQ(2, handlers::levelsGained());
    // The gain has to be worked out before the experience frame is delivered, because that frame
    // sets the levels gained back to 0.
    EXPECT_EQ(50 - 900 + 1000 + 2000, handlers::experienceGain(900, 50, 12, handlers::levelsGained()));
    deliver(experience(50));
    EXPECT_EQ(50, hero->getexp());
    EXPECT_EQ(0, handlers::levelsGained()) << "cleared by the experience change";
    // A lower level sets no levels gained.
    deliver(properties({{0, 11}}));
    EXPECT_EQ(11, hero->getLevel());
    EXPECT_EQ(0, handlers::levelsGained());
    deliver(experience(20));
    EXPECT_EQ(20, hero->getexp()) << "a fall is stored without a gain line";
}

TEST_F(HeroHandlers, EveryPropertyReachesItsSetterAndUnknownIdsAreSkippedWithALine)
{
    // Property 2, the maximum life, goes first with 5000, so it is well above the 1001 that
    // property 1 brings as life. The rest carry 1000 plus their id, so a value sent to the wrong
    // setter shows up. The level, property 0, is left out.
    std::vector<std::pair<int, int>> values{{2, 5000}};
    for (int id = 1; id <= 35; ++id)
        if (id != 2)
            values.push_back({id, 1000 + id});
    deliver(properties(values));
    struct Row {
        int id;
        int value;
    };
    // The getters run while this array is being built, so it has to come after the delivery.
    const Row rows[] = {
        {1, hero->getLife()},
        {3, hero->getPhysicAttack()},
        {4, hero->getMagicAttack()},
        {5, hero->getPhysicDefense()},
        {6, hero->getHit()},
        {7, hero->getCrit()},
        {8, hero->getBlock()},
        {9, hero->getTough()},
        {10, hero->getDodge()},
        {11, hero->getPierce()},
        {12, hero->getmoney()},
        {13, hero->getmoneyBinded()},
        {14, hero->getgold()},
        {15, hero->getgoldBinded()},
        {16, hero->getticket()},
        {17, hero->getguildContribute()},
        {18, hero->gethonor()},
        {19, hero->getcredit()},
        {20, hero->getMagicDefense()},
        {22, hero->getbloodpool()},
        {23, hero->getAttackSpeed()},
        {24, hero->getPetBoolPoll()},
        {28, hero->getLevelGiftStage()},
        {29, hero->getLoveValue()},
        {30, hero->getWingLevel()},
        {31, hero->getWingExp()},
        {32, hero->getFaction()},
        {33, hero->getshopPoint()},
    };
    for (const Row& row : rows)
        EXPECT_EQ(1000 + row.id, row.value) << "property " << row.id;
    EXPECT_EQ(5000, hero->getLifeMax());
    // These six ids have no setter. Together with the rows above and property 2 they account for
    // each id from 1 to 35, so a newly supported id must move from this list to the rows.
    for (int id : {21, 25, 26, 27, 34, 35})
        EXPECT_EQ(1, logCount("OnPlayerPropertyChanged property[" + std::to_string(id) + "] dropped")) << id;
    EXPECT_TRUE(g_Net.IsConnected());
}

TEST_F(HeroHandlers, TheLevelTwiceCelebratesTwiceAndTheFactionPicksTheNameColour)
{
    eng::RecordingAudioBackend audio;
    // The recording backend is a local object, so it is detached again straight after the
    // delivery, before the engine could use it past its lifetime.
    eng::AudioEngine::getInstance()->setBackend(&audio);
    deliver(properties({{0, 11}, {0, 12}}));
    eng::AudioEngine::getInstance()->setBackend(nullptr);
    const std::vector<std::string> chat = chatTexts();
    ASSERT_EQ(2u, chat.size());
    // The newest line comes first: the text reads as t240, the level 12, then t241, and the line
    // for level 11 follows it.
    EXPECT_EQ("t24012t241", chat[0]);
    EXPECT_EQ("t24011t241", chat[1]);
    int sounds = 0;
    // A comparison adds 1 or 0 to the count. The request must begin with playEffect and name the
    // level-up file, so other sounds are not counted.
    for (const std::string& request : audio.requests())
        sounds += request.find("playEffect") == 0 && request.find(" Music/Levelup.spd") != std::string::npos;
    EXPECT_EQ(2, sounds) << "the level-up sound each time";
    struct Case {
        int pkFlags;
        const char* colour;
    };
    for (const Case& c : {Case{3, "<O=1>Hero</O>"}, Case{0, "<O=10>Hero</O>"}}) {
        // The flags are set directly, then the faction is delivered, and only then is the composed
        // name read. With the faction at 0 in both rounds, the flags alone decide between colour 1
        // for 3 and colour 10 for 0.
        hero->setpkFlags(c.pkFlags);
        deliver(properties({{32, 0}}));
        EXPECT_EQ(0, hero->getFaction());
        EXPECT_NE(std::string::npos, hero->getComposedName().find(c.colour)) << hero->getComposedName();
    }
}

TEST_F(HeroHandlers, AMissingLevelMethodKeepsTheRestOfTheList)
{
    struct Case {
        int platform, level;
        const char* method;
    };
    // Each platform has its own call at its own level: 337 asks isTempUser at level 20 and 338
    // calls levelMark at level 10. No handler is registered for either here.
    for (const Case& c : {Case{337, 20, "isTempUser"}, Case{338, 10, "levelMark"}}) {
        SCOPED_TRACE(c.method);
        updateGlobal::getInstance()->m_platformId = c.platform;
        hero->setLevel(c.level - 1);
        hero->setgold(0);
        const std::string line = std::string(c.method) + ": method not found, the server's values stay applied";
        const int before = logCount(line);
        // The level stands first on purpose: its platform call fails before gold and attack are
        // reached, so their new values prove that the loop over the list went on.
        deliver(properties({{0, c.level}, {14, 777}, {3, 55}}));
        EXPECT_EQ(before + 1, logCount(line));
        EXPECT_EQ(c.level, hero->getLevel());
        EXPECT_EQ(777, hero->getgold()) << "the entries after the level are applied";
        EXPECT_EQ(55, hero->getPhysicAttack());
    }
}

TEST_F(HeroHandlers, VipInfoIsCopiedAndItsLevelCutToEightBits)
{
    pk::GS2U_VipInfo msg{};
    msg.vipLevel = 300;
    msg.timeLeft = 2;
    msg.expiry = 1700000000;
    msg.value4 = 4;
    deliver(QV_FRAME(GS2U_VipInfo, msg));
    EXPECT_EQ(300, hero->getVIPInfo().vipLevel);
    EXPECT_EQ(1700000000, hero->getVIPInfo().expireTime);
    EXPECT_EQ(4, hero->getVIPInfo().value4);
    // The record keeps the full 300, while the level getter gives the low eight bits: 300 - 256 =
    // 44.
    EXPECT_EQ(44, hero->getVIPLevel()) << "300 as a signed byte";
}

TEST_F(HeroHandlers, GainLinesShowRisesOfMoneyAndExperienceOnly)
{
    // The gain popup's layouts come with the sample resources.
    std::vector<std::string> paths = eng::FileUtils::getInstance()->getSearchPaths();
    paths.push_back(std::string(QV_RUN_RESOURCES) + "/");
    eng::FileUtils::getInstance()->setSearchPaths(paths);
    // The popup is a singleton, so it is emptied before the messages and again at the end; lines
    // from elsewhere would break the exact comparison.
    CItemGetUI::instance()->unInit();
    // A line without an element, or whose element lacks the label null2, is left out of the result
    // and not reported.
    auto lineTexts = [] {
        std::vector<std::string> out;
        for (const ItemMoveData& line : CItemGetUI::instance()->getLines())
            if (UI* label = line.element ? line.element->findUI("null2") : nullptr)
                out.push_back(label->getText());
        return out;
    };
    hero->setmoney(100);
    hero->setgold(50);
    hero->setexp(900);
    hero->setLevel(10);
    // The level must come before the experience, which takes its levels gained from it. Money
    // rises by 350 - 100 = 250, gold falls from 50 to 20, and experience gains 50 - 900 + 1000 +
    // 2000 = 2150.
    deliver(money(0, 350) + money(2, 20) + properties({{0, 12}}) + experience(50));
    EXPECT_EQ((std::vector<std::string>{"<O=18>t802+250</O>", "<O=4>t806+2150</O>"}), lineTexts())
        << "money +250, no line for the gold that fell, 2150 experience across two levels";
    CItemGetUI::instance()->unInit();
}
