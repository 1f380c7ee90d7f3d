// The variant message as the player-module dispatcher delivers it: the store
// it fills and the reactions of the numbers the client acts on at once.

#include <gtest/gtest.h>

#include <vector>

#include "AppCoreTestSupport.h"
#include "app/Variant.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "protocol/MessageDispatch.h"
#include "protocol/pk_player_world.h"

using testsupport::CoreFixture;

namespace {

struct Record {
    int index;
    int value;
};

// Frames the message with the generated writer and hands it to the dispatcher.
void deliver(int kind, const std::vector<Record>& records)
{
    pk::GS2U_VariantDataSet msg;
    msg.set = static_cast<std::int8_t>(kind);
    for (const Record& r : records)
        msg.variants.push_back(pk::VariantData{static_cast<std::int16_t>(r.index), r.value});
    std::vector<char> bytes(2 + pk::SizeOfGS2U_VariantDataSet(msg));
    char* out = bytes.data();
    pk::Put(out, static_cast<std::uint16_t>(pk::MSG_GS2U_VariantDataSet));
    pk::WriteGS2U_VariantDataSet(out, msg);
    ASSERT_EQ(bytes.data() + bytes.size(), out);
    ASSERT_TRUE(DoMessage_player(bytes.data(), static_cast<int>(bytes.size())));
}

class VariantMessageTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        Variant::instance().Uninitialize();
    }
    void TearDown() override
    {
        Variant::instance().Uninitialize();
        CoreFixture::TearDown();
    }
    CHero* addHero()
    {
        CHero* hero = new CHero();
        GameScene::GetActorManager()->SetHero(hero);
        hero->release();
        return hero;
    }
    static int player(int n) { return Variant::instance().getPlayerVariant(n); }
    static int world(int n) { return Variant::instance().getWorldVariant(n); }
};

TEST_F(VariantMessageTest, PlayerVariantsAreStoredInListOrderAndOutOfRangeNumbersDropped)
{
    deliver(1, {{7, 1}, {8, 3}, {7, 2}, {0, 5}, {100, 5}, {-1, 5}, {32767, 5}, {99, 5}, {1, -9}});
    EXPECT_EQ(2, player(7)) << "the later record wins";
    EXPECT_EQ(3, player(8));
    EXPECT_EQ(5, player(99));
    EXPECT_EQ(-9, player(1)) << "records after dropped ones are still stored";
    EXPECT_EQ(0, player(0));
    EXPECT_EQ(0, player(100));
    for (int n = 0; n < Variant::COUNT; ++n)
        EXPECT_EQ(0, world(n)) << n;

    // A later message changes only the numbers it holds.
    deliver(1, {{8, 4}});
    EXPECT_EQ(2, player(7));
    EXPECT_EQ(4, player(8));
}

TEST_F(VariantMessageTest, WorldVariantsAreStoredWithoutReactions)
{
    CHero* hero = addHero();
    hero->setMasterTitle(2);
    scene->setServerTimeStamp(1000);
    deliver(2, {{22, 5000}, {33, 1}, {35, 1}, {41, 9000}, {48, 3}, {38, 1}, {0, 7}, {100, 7}, {4, 1}});
    EXPECT_EQ(5000, world(22));
    EXPECT_EQ(9000, world(41));
    EXPECT_EQ(1, world(38));
    EXPECT_EQ(1, world(4));
    EXPECT_EQ(0, world(0));
    EXPECT_EQ(1000.0, scene->getServerTimeStamp()) << "22 does not set the server clock";
    EXPECT_EQ(0, hero->getOneYearTitle()) << "41 does not touch the one-year title";
    EXPECT_EQ(2, hero->getMasterTitle()) << "the steps after a player list do not run";
    for (int n = 0; n < Variant::COUNT; ++n)
        EXPECT_EQ(0, player(n)) << n;
}

TEST_F(VariantMessageTest, UnknownKindsAreIgnored)
{
    CHero* hero = addHero();
    scene->setServerTimeStamp(1000);
    Variant::instance().setPlayerVariant(38, 1);
    for (int kind : {0, 3, -1, 127}) {
        deliver(kind, {{22, 5000}, {41, 9000}, {7, 7}});
        EXPECT_EQ(0, player(7)) << kind;
        EXPECT_EQ(0, world(7)) << kind;
        EXPECT_EQ(1000.0, scene->getServerTimeStamp()) << kind;
        EXPECT_EQ(0, hero->getOneYearTitle()) << kind;
        EXPECT_EQ(0, hero->getMasterTitle()) << kind << ": no steps after the list either";
    }
}

TEST_F(VariantMessageTest, ServerClockAndOneYearTitleFollowTheRecordOrder)
{
    CHero* hero = addHero();
    struct Case {
        std::vector<Record> records;
        double clock;
        int title;
    };
    const Case cases[] = {
        // 41 before 22 compares with the clock before the message.
        {{{41, 1500}, {22, 2000}}, 2000, 1},
        // The same records the other way round compare with the new clock.
        {{{22, 2000}, {41, 1500}}, 2000, 0},
        // An expiry equal to the clock is not ahead.
        {{{22, 1500}, {41, 1500}}, 1500, 0},
        {{{22, 1500}, {41, 1501}}, 1500, 1},
        // Records after 41 are not seen by it.
        {{{41, 1500}, {22, 1200}, {41, 1100}}, 1200, 0},
    };
    for (const Case& c : cases) {
        scene->setServerTimeStamp(1000);
        hero->setOneYearTitle(-1);
        deliver(1, c.records);
        EXPECT_EQ(c.clock, scene->getServerTimeStamp()) << c.records.front().index;
        EXPECT_EQ(c.title, hero->getOneYearTitle()) << c.records.front().index << " then " << c.records[1].index;
    }
}

TEST_F(VariantMessageTest, OneYearTitleComparesTheClockCutTowardZero)
{
    CHero* hero = addHero();
    struct Case {
        int clock;
        float run;  // seconds the clock runs on with a frame
        int expiry;
        int title;
    };
    for (Case c : {Case{1500, 0.75f, 1500, 0}, Case{1499, 0.75f, 1500, 1},
                   // -0.5 is cut to 0, not rounded down to -1 nor compared as it is.
                   Case{-1, 0.5f, 0, 0}, Case{-1, 0.5f, 1, 1}}) {
        scene->setServerTimeStamp(c.clock);
        frame(c.run);
        ASSERT_DOUBLE_EQ(c.clock + c.run, scene->getServerTimeStamp());
        deliver(1, {{41, c.expiry}});
        EXPECT_EQ(c.title, hero->getOneYearTitle()) << c.clock << "+" << c.run << " vs " << c.expiry;
    }
}

TEST_F(VariantMessageTest, MasterTitleFollowsVariant38OfTheWholeStore)
{
    CHero* hero = addHero();
    struct Case {
        int variant;  // player variant 38 after the message
        int before;   // hero's master title before it
        int after;
    };
    for (Case c : {Case{1, 0, 1}, Case{2, 1, 2}, Case{0, 2, 0}, Case{-1, 2, 2}, Case{-100, 1, 1},
                   Case{258, 0, 2} /* signed 8 bits */, Case{255, 0, -1}}) {
        hero->setMasterTitle(static_cast<signed char>(c.before));
        deliver(1, {{38, c.variant}});
        EXPECT_EQ(c.after, hero->getMasterTitle()) << c.variant;
    }

    // The step sees the whole store: a message without 38 still applies the stored value,
    // and it runs after the list, so a later record of 38 counts.
    Variant::instance().setPlayerVariant(38, 2);
    hero->setMasterTitle(0);
    deliver(1, {{7, 1}});
    EXPECT_EQ(2, hero->getMasterTitle());
    deliver(1, {{38, 1}, {7, 2}, {38, 0}});
    EXPECT_EQ(0, hero->getMasterTitle());
}

TEST_F(VariantMessageTest, ReactionsNeedingTheHeroSkipWithoutIt)
{
    ASSERT_EQ(nullptr, game::hero());
    scene->setServerTimeStamp(1000);
    deliver(1, {{41, 9000}, {48, 3}, {38, 1}, {39, 123}, {40, 456}, {4, 2}, {5, 1}, {33, 1}, {35, 1}, {22, 2000}});
    EXPECT_EQ(9000, player(41));
    EXPECT_EQ(3, player(48));
    EXPECT_EQ(1, player(38));
    EXPECT_EQ(456, player(40));
    EXPECT_EQ(2000.0, scene->getServerTimeStamp()) << "the clock needs only the scene";

    // Once a hero exists, the stored values apply with the next message.
    CHero* hero = addHero();
    deliver(1, {{41, 9000}});
    EXPECT_EQ(1, hero->getMasterTitle());
    EXPECT_EQ(1, hero->getOneYearTitle());
}

TEST_F(VariantMessageTest, MissingRecordChangesNothing)
{
    pk::OnGS2U_VariantDataSet(nullptr);
    pk::GS2U_VariantDataSet empty;
    empty.set = 1;
    pk::OnGS2U_VariantDataSet(&empty);
    for (int n = 0; n < Variant::COUNT; ++n)
        EXPECT_EQ(0, player(n)) << n;
}

class VariantMessageWithoutSceneTest : public VariantMessageTest {
protected:
    void SetUp() override
    {
        startScene = false;
        VariantMessageTest::SetUp();
    }
};

TEST_F(VariantMessageWithoutSceneTest, PlayerVariantsAreStoredWithoutARootScene)
{
    ASSERT_EQ(nullptr, GameScene::GetScene());
    deliver(1, {{22, 2000}, {41, 9000}, {38, 1}, {7, 7}});
    EXPECT_EQ(2000, player(22));
    EXPECT_EQ(9000, player(41));
    EXPECT_EQ(7, player(7));
}

}  // namespace
